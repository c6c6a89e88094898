#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <mutex>

#include "Speaker.h"

class QThread;
class SpeechWorker;

// The system's Italian voice, through Qt's speech over speech-dispatcher.
// Everything that touches the engine, from its set-up on, runs on a thread of
// its own: a speech server that is slow to answer, hangs or dies never holds
// up the game. Where there is no engine, voice or sound, it is silent.
//
// Nothing is set up until the first Say, which the screens make only after a
// screen has been painted; requests that pile up while the engine is busy are
// dropped for the latest.
class EngineSpeaker : public Speaker {
public:
    EngineSpeaker();
    ~EngineSpeaker() override;

    void Say(const QObject* owner, const QStringList& lines) override;
    void Stop(const QObject* owner) override;

    // What the engine thread takes next: the latest request only.
    struct Request {
        bool pending = false;
        bool stop = false;
        QString text;
    };

private:
    void Post(Request request);

    const QObject* speakingAbout_ = nullptr;  // compared, never followed
    std::shared_ptr<std::mutex> lock_;
    std::shared_ptr<Request> next_;
    QThread* thread_ = nullptr;
    SpeechWorker* worker_ = nullptr;
};
