#pragma once

#include <QMetaObject>

#include "Speaker.h"

class ScreenReaderWatch;

// The game's voice in company: passes what the screens say on to the real
// speaker only while no screen reader runs, since a screen reader tells the
// child everything itself and two voices at once are heard as neither. A
// screen reader that starts silences the speech under way; one that stops
// leaves the voice to speak again from the next thing said.
class QuietForScreenReader : public Speaker {
public:
    explicit QuietForScreenReader(Speaker& speaker);
    ~QuietForScreenReader() override;

    // Follows the watch from now on, starting from what it says now, until
    // either is gone.
    void Follow(const ScreenReaderWatch& watch);

    void SetScreenReaderRuns(bool runs);

    void Say(const QObject* owner, const QStringList& lines) override;
    void Stop(const QObject* owner) override;

private:
    Speaker& speaker_;
    QMetaObject::Connection following_;
    bool screenReaderRuns_ = false;
    // The screen whose speech was passed on and not yet stopped, if any:
    // compared and handed back to the speaker, never followed.
    const QObject* speakingAbout_ = nullptr;
};
