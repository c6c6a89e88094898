#pragma once

#include <QStringList>

class QObject;

// Where the screens' voice goes: a speech engine in the game, a recorder in
// tests. Lines come ready to be spoken (SpeechLines) and are said as one
// utterance. Neither call may wait on the engine.
class Speaker {
public:
    virtual ~Speaker() = default;

    // Says the lines about the screen owner, in place of whatever is being
    // said, about this screen or another.
    virtual void Say(const QObject* owner, const QStringList& lines) = 0;

    // Stops what is being said about owner. Speech about another screen goes
    // on; with nothing being said about owner, nothing happens.
    virtual void Stop(const QObject* owner) = 0;
};
