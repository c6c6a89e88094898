#include "EngineSpeaker.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "SoundStream.h"
#include "Synthesiser.h"
#include "ThreadsLeftBehind.h"

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the game asks of the speech thread, and what wakes that thread: the game's requests, the
// sound server's answers and the program's end.
struct SpeechRequests {
    std::mutex lock;
    std::condition_variable wake;
    // Under lock.
    bool pending = false;
    std::vector<std::string> lines;  // of the latest request; none: silence
    bool quit = false;
    bool finished = false;      // the thread has let go of everything
    std::uint64_t changes = 0;  // counts the sound server's answers
    // Counts the requests: speech that belongs to an older one stops.
    std::atomic<std::uint64_t> latest{0};

    void NoteChange() {
        {
            std::lock_guard<std::mutex> hold(lock);
            ++changes;
        }
        wake.notify_all();
    }

    bool Quitting() {
        std::lock_guard<std::mutex> hold(lock);
        return quit;
    }
};

namespace {

// The pause between two lines: each is heard as a sentence of its own.
constexpr int kPauseMilliseconds = 350;
// How long the server may take to accept the stream, and how long a stream may take no sound
// while it has some to play, before the connection counts as broken. Either way the speech of
// that request is dropped, and the next request connects afresh.
constexpr milliseconds kConnectBound{2000};
constexpr milliseconds kStallBound{2000};
// Between looks at the stream while it is full (the server's answers also wake the thread).
constexpr milliseconds kLookAgain{50};
// How long the program, once it ends, waits for the speech thread to let go. A thread that has
// not by then is left to end with the process (main() then skips the libraries' teardown).
constexpr milliseconds kLetGo{500};

// Speech waits for the game, never the other way round: the speech thread, and PulseAudio's
// thread that it starts, run this much nicer than the program.
constexpr int kNiceness = 10;

// Lives on the speech thread.
class Voice {
public:
    explicit Voice(std::shared_ptr<SpeechRequests> requests)
        : requests_(std::move(requests)),
          sound_([requests = requests_] { requests->NoteChange(); }) {}

    void Run() {
        // On Linux niceness belongs to each thread: this one only is made nicer. Already as nice
        // as can be, or not allowed: speech goes on as it is.
        if (nice(kNiceness) == -1) {
        }
        const bool canSpeak = synthesiser_.SetUp([this] { return requests_->Quitting(); });
        std::vector<std::string> lines;
        std::uint64_t request = 0;
        while (Take(lines, request)) {
            if (!canSpeak) {
                continue;  // silence: no engine or no Italian
            }
            if (lines.empty()) {
                sound_.Flush();
                continue;
            }
            if (!Connect() || request != requests_->latest) {
                continue;
            }
            sound_.Flush();
            Speak(lines, request);
            if (sound_.CurrentState() == SoundStream::State::Failed) {
                sound_.Close();
            }
        }
        sound_.Close();
    }

private:
    // Waits for the next request; false once the program ends.
    bool Take(std::vector<std::string>& lines, std::uint64_t& request) {
        std::unique_lock<std::mutex> hold(requests_->lock);
        requests_->wake.wait(hold, [this] { return requests_->pending || requests_->quit; });
        if (requests_->quit) {
            return false;
        }
        requests_->pending = false;
        lines = std::move(requests_->lines);
        request = requests_->latest;
        return true;
    }

    // Waits until the server answers, DEADLINE passes, the program ends or, with a REQUEST
    // given, a newer request comes; false if the program ends.
    bool WaitForChange(std::uint64_t seen, Clock::time_point deadline, std::uint64_t request = 0) {
        std::unique_lock<std::mutex> hold(requests_->lock);
        requests_->wake.wait_until(hold, deadline, [&] {
            return requests_->changes != seen || requests_->quit ||
                   (request != 0 && requests_->latest != request);
        });
        return !requests_->quit;
    }

    std::uint64_t Changes() {
        std::lock_guard<std::mutex> hold(requests_->lock);
        return requests_->changes;
    }

    // A stream ready to play, connecting afresh where there is none.
    bool Connect() {
        using State = SoundStream::State;
        if (sound_.CurrentState() == State::Ready) {
            return true;
        }
        if (!sound_.Open(synthesiser_.Rate())) {
            sound_.Close();
            return false;
        }
        const auto deadline = Clock::now() + kConnectBound;
        for (;;) {
            const std::uint64_t seen = Changes();
            const State state = sound_.CurrentState();
            if (state == State::Ready) {
                return true;
            }
            if (state != State::Opening || Clock::now() >= deadline ||
                !WaitForChange(seen, deadline)) {
                sound_.Close();
                return false;
            }
        }
    }

    void Speak(const std::vector<std::string>& lines, std::uint64_t request) {
        const std::vector<std::int16_t> pause(
            static_cast<std::size_t>(synthesiser_.Rate()) * kPauseMilliseconds / 1000, 0);
        const Synthesiser::Sink play = [&](const std::int16_t* samples, std::size_t count) {
            return Play(samples, count, request);
        };
        bool first = true;
        for (const std::string& line : lines) {
            if (!first && !Play(pause.data(), pause.size(), request)) {
                return;
            }
            first = false;
            if (!synthesiser_.Say(line, play)) {
                return;
            }
        }
        // The end of a short text may not fill what the stream waits for before it plays.
        sound_.StartPlaying();
    }

    // Hands samples to the stream as it takes them; false once the request is no longer the
    // latest, the program ends or the stream fails or stalls.
    bool Play(const std::int16_t* samples, std::size_t count, std::uint64_t request) {
        auto progress = Clock::now();
        while (count > 0) {
            const std::uint64_t seen = Changes();
            if (request != requests_->latest ||
                sound_.CurrentState() != SoundStream::State::Ready) {
                return false;
            }
            const std::size_t room = sound_.Room() / sizeof(std::int16_t);
            if (room > 0) {
                const std::size_t part = std::min(room, count);
                if (!sound_.Write(samples, part)) {
                    return false;
                }
                samples += part;
                count -= part;
                progress = Clock::now();
                continue;
            }
            if (Clock::now() - progress > kStallBound) {
                // The server takes nothing (stopped, or hung): as good as gone.
                sound_.Close();
                return false;
            }
            if (!WaitForChange(seen, Clock::now() + kLookAgain, request)) {
                return false;
            }
        }
        return true;
    }

    std::shared_ptr<SpeechRequests> requests_;
    Synthesiser synthesiser_;
    SoundStream sound_;
};

}  // namespace

EngineSpeaker::EngineSpeaker() : requests_(std::make_shared<SpeechRequests>()) {}

EngineSpeaker::~EngineSpeaker() {
    if (!thread_.joinable()) {
        return;
    }
    std::unique_lock<std::mutex> hold(requests_->lock);
    requests_->quit = true;
    requests_->wake.notify_all();
    if (requests_->wake.wait_for(hold, kLetGo, [this] { return requests_->finished; })) {
        hold.unlock();
        thread_.join();
        return;
    }
    hold.unlock();
    // Still busy past its own bounds (a loaded machine, a nice thread): the thread, and what it
    // holds, go with the process.
    thread_.detach();
    NoteThreadLeftBehind();
}

void EngineSpeaker::Say(const QObject* owner, const QStringList& lines) {
    speakingAbout_ = owner;
    Post(lines);
}

void EngineSpeaker::Stop(const QObject* owner) {
    if (owner == nullptr || owner != speakingAbout_) {
        return;
    }
    speakingAbout_ = nullptr;
    Post({});
}

void EngineSpeaker::Post(const QStringList& lines) {
    std::vector<std::string> text;
    text.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            text.push_back(line.toStdString());
        }
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([requests = requests_] {
                pthread_setname_np(pthread_self(), "speech");
                Voice(requests).Run();
                {
                    std::lock_guard<std::mutex> hold(requests->lock);
                    requests->finished = true;
                }
                requests->wake.notify_all();
            });
        } catch (const std::system_error&) {
            return;  // no thread to be had: silence
        }
    }
    {
        std::lock_guard<std::mutex> hold(requests_->lock);
        requests_->pending = true;
        requests_->lines = std::move(text);
        ++requests_->latest;
    }
    requests_->wake.notify_all();
}
