#pragma once

#include <QStringList>
#include <memory>
#include <thread>

#include "Speaker.h"

struct SpeechRequests;

// Zubbo's own voice: espeak-ng in the program, played as a stream of the game's own on the
// desktop's sound server. Everything that touches the synthesiser or the sound server runs on a
// thread of its own, set up at the first request (which the screens make only after a screen has
// been painted): a sound server that is missing, has no device, hangs or dies leaves the game
// silent and otherwise unchanged, and the next request after such a failure connects afresh.
// Requests that pile up while the thread is busy are dropped for the latest; each one cuts what
// is being said at once.
class EngineSpeaker : public Speaker {
public:
    EngineSpeaker();
    ~EngineSpeaker() override;
    EngineSpeaker(const EngineSpeaker&) = delete;
    EngineSpeaker& operator=(const EngineSpeaker&) = delete;

    void Say(const QObject* owner, const QStringList& lines) override;
    void Stop(const QObject* owner) override;

private:
    // Lines to say, none to be silent.
    void Post(const QStringList& lines);

    const QObject* speakingAbout_ = nullptr;  // compared, never followed
    std::shared_ptr<SpeechRequests> requests_;
    std::thread thread_;
};
