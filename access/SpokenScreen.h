#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

class QWidget;

// A screen that can be read aloud.
class SpokenScreen {
public:
    virtual ~SpokenScreen() = default;

    // The texts on the screen that a child needs to hear, as they are shown,
    // in reading order: what Zubbo says when the screen opens. They are raw
    // screen texts; SpeechLines() and SpeechUtterance() (SpeechText.h) make
    // them ready to be spoken or read by a screen reader.
    virtual QStringList SpokenLines() const = 0;

    // What the pointer resting on one of the screen's controls says, as
    // shown: by default the control's one text (RestingText below).
    virtual QString TextUnderPointer(const QWidget* control) const;

    // Whether the screen says its lines again when it comes back on top,
    // once the screens over it have closed.
    virtual bool SpeaksAgainOnTop() const { return false; }
};

// What a screen reader announces when the window comes up: the very words
// that Zubbo says of it, however short its texts (a screen reader would pass
// over a lone "BENE" or a score), as the window's accessible description.
// Called once the screen has been filled, just before it is shown.
void Announce(QWidget* window, const SpokenScreen& screen);

// What the named controls of a screen show, in the order given. A control out
// of sight, or one that shows nothing, is left out.
QStringList ShownTexts(const QWidget* screen, std::initializer_list<const char*> controls);

// The question and review screens: the question, then each answer after the
// words that give its place.
QStringList SpokenQuestion(const QWidget* screen);

// The one text of a label or a button, as shown, for when the pointer rests
// on it; a button that shows only a sign gives its accessible name. Empty for
// anything else.
QString RestingText(const QWidget* control);
