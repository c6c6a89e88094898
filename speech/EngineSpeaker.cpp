#include "EngineSpeaker.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include "ThreadsLeftBehind.h"

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// speech-dispatcher's engine, Italian.
const QString kEngine = QStringLiteral("speechd");
const QLocale kItalian(QLocale::Italian, QLocale::Italy);

// A little slower than the default, so that a child can follow.
constexpr double kRate = -0.2;
// espeak-ng's "Marco" variant: a male voice pitched higher than the usual
// (100 to 152 Hz against 82 to 118) with a lively intonation, raised a little
// more: a small, cheerful man, as a gnome would sound.
const QString kVoice = QStringLiteral("marco");
constexpr double kPitch = 0.1;

// How long the program, once it ends, waits for the engine to let go. A server
// that hangs holds its thread for good; the thread is then left to end with
// the process.
constexpr int kLetGoMilliseconds = 300;

// Speech waits for the game, never the other way round: the engine's thread
// runs this much nicer than the program, and so does a speech server that its
// client library starts from there, with the synthesisers that the server
// starts in turn (a process takes the niceness of the thread that starts it).
// A server that is already running is left as it is.
constexpr int kNiceness = 10;

void YieldToTheGame() {
#ifdef Q_OS_LINUX
    // On Linux niceness belongs to each thread: this one only is made nicer,
    // by so much more than the program (at most to the nicest there is).
    if (nice(kNiceness) == -1) {
        // Already as nice as can be, or not allowed: speech goes on as it is.
    }
#endif
}

}  // namespace

// Lives on the engine thread: makes the engine at its first request and hands
// it the latest request each time it is woken.
class SpeechWorker : public QObject {
public:
    SpeechWorker(std::shared_ptr<std::mutex> lock, std::shared_ptr<EngineSpeaker::Request> next)
        : lock_(std::move(lock)), next_(std::move(next)) {}

    void Wake() {
        EngineSpeaker::Request request;
        {
            std::lock_guard<std::mutex> hold(*lock_);
            request = *next_;
            *next_ = {};
        }
        if (!request.pending || !SetUp()) {
            return;
        }
        // Whatever is being said now gives way, even in the "speaking" state
        // that a missing sound server leaves for good.
        engine_->stop();
        if (!request.stop) {
            engine_->say(request.text);
        }
    }

private:
    bool SetUp() {
        if (engine_ == nullptr && !triedEngine_) {
            triedEngine_ = true;
            YieldToTheGame();
            if (QTextToSpeech::availableEngines().contains(kEngine)) {
                engine_ = new QTextToSpeech(kEngine, this);
                if (!Tune()) {
                    // No Italian voice: Italian read in another language's
                    // voice is no help to a child. Silence instead.
                    delete engine_;
                    engine_ = nullptr;
                }
            }
        }
        return engine_ != nullptr && engine_->state() != QTextToSpeech::Error;
    }

    // False if the engine cannot speak Italian.
    bool Tune() {
        if (engine_->state() == QTextToSpeech::Error) {
            return true;  // SetUp finds the error
        }
        engine_->setLocale(kItalian);
        // An engine without the language keeps the one it had.
        if (engine_->locale().language() != QLocale::Italian) {
            return false;
        }
        const QList<QVoice> voices = engine_->availableVoices();
        for (const QVoice& voice : voices) {
            if (voice.name().contains(kVoice, Qt::CaseInsensitive)) {
                engine_->setVoice(voice);
                break;
            }
        }
        engine_->setRate(kRate);
        engine_->setPitch(kPitch);
        return true;
    }

    std::shared_ptr<std::mutex> lock_;
    std::shared_ptr<EngineSpeaker::Request> next_;
    QTextToSpeech* engine_ = nullptr;
    bool triedEngine_ = false;
};

EngineSpeaker::EngineSpeaker()
    : lock_(std::make_shared<std::mutex>()), next_(std::make_shared<Request>()) {}

EngineSpeaker::~EngineSpeaker() {
    if (thread_ == nullptr) {
        return;
    }
    Post({true, true, {}});
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(kLetGoMilliseconds))) {
        delete thread_;
        return;
    }
    // The engine is stuck in a call to its server: the thread, and what it
    // holds, go with the process.
    NoteThreadLeftBehind();
}

void EngineSpeaker::Say(const QObject* owner, const QStringList& lines) {
    speakingAbout_ = owner;
    Post({true, false, lines.join(u' ')});
}

void EngineSpeaker::Stop(const QObject* owner) {
    if (owner == nullptr || owner != speakingAbout_) {
        return;
    }
    speakingAbout_ = nullptr;
    Post({true, true, {}});
}

void EngineSpeaker::Post(Request request) {
    if (thread_ == nullptr) {
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("speech"));
        worker_ = new SpeechWorker(lock_, next_);
        worker_->moveToThread(thread_);
        // The engine goes with its worker, on its own thread.
        QObject::connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_->start(QThread::LowPriority);
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(*lock_);
        // One wake-up is enough for any number of requests: only the latest counts.
        wake = !next_->pending;
        *next_ = std::move(request);
    }
    if (wake) {
        QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->Wake(); });
    }
}
