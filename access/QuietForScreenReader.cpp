/*
 * Passes speech to a real speaker unless a screen reader runs, remembering the owner of speech
 * passed on so that a screen reader that starts can stop it. Follow ties SetScreenReaderRuns to
 * the watch's change signal and applies the watch's present value at once.
 */
#include "QuietForScreenReader.h"

#include "ScreenReaderWatch.h"

QuietForScreenReader::QuietForScreenReader(Speaker& speaker) : speaker_(speaker) {}

// The connection's context is the watch, so this object's end cuts it here, or the watch would
// call into a destroyed object.
QuietForScreenReader::~QuietForScreenReader() {
    QObject::disconnect(following_);
}

void QuietForScreenReader::Follow(const ScreenReaderWatch& watch) {
    // A second Follow replaces the first watch rather than adding to it.
    QObject::disconnect(following_);
    following_ = QObject::connect(&watch, &ScreenReaderWatch::ScreenReaderChanged, &watch,
                                  [this](bool runs) { SetScreenReaderRuns(runs); });
    SetScreenReaderRuns(watch.ScreenReaderRuns());
}

void QuietForScreenReader::SetScreenReaderRuns(bool runs) {
    screenReaderRuns_ = runs;
    if (runs && speakingAbout_ != nullptr) {
        const QObject* owner = speakingAbout_;
        speakingAbout_ = nullptr;
        speaker_.Stop(owner);
    }
}

void QuietForScreenReader::Say(const QObject* owner, const QStringList& lines) {
    if (screenReaderRuns_) {
        return;
    }
    speakingAbout_ = owner;
    speaker_.Say(owner, lines);
}

void QuietForScreenReader::Stop(const QObject* owner) {
    if (owner == speakingAbout_) {
        speakingAbout_ = nullptr;
    }
    // Passed on even while a screen reader runs: stopping is never heard, and
    // the speaker is the judge of what it is saying.
    speaker_.Stop(owner);
}
