#include "SoundStream.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace {

// What the desktop's sound settings show: the game's name and icon (the menu entry's).
constexpr char kName[] = "Zubbo";
constexpr char kId[] = "io.github.zubbo.Zubbo";
constexpr char kIcon[] = "zubbo";

// The server holds this much of what is written, ahead of what is heard: enough to ride out a
// busy moment of a nice thread, little enough that the first word is not held back by it.
constexpr int kBufferMilliseconds = 250;
// It starts to play once it holds this much, and plays the rest of a shorter text when told to.
constexpr int kStartMilliseconds = 30;

std::uint32_t BytesFor(int milliseconds, int rate) {
    return static_cast<std::uint32_t>(rate / 1000.0 * milliseconds) * sizeof(std::int16_t);
}

// Holds PulseAudio's lock for the connection: its own thread takes it only while it handles an
// event, which never waits on the server.
class Hold {
public:
    explicit Hold(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Hold() { pa_threaded_mainloop_unlock(loop_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

}  // namespace

SoundStream::SoundStream(std::function<void()> changed) : changed_(std::move(changed)) {}

SoundStream::~SoundStream() {
    Close();
}

bool SoundStream::Open(int rate) {
    Close();
    rate_ = rate;
    loop_ = pa_threaded_mainloop_new();
    if (loop_ == nullptr) {
        return false;
    }
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kName);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kId);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, kIcon);
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), kName, properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) {
        Close();
        return false;
    }
    pa_context_set_state_callback(context_, &SoundStream::OnContextState, this);
    SetState(State::Opening);
    // Never starts a sound server: where there is none, Zubbo is silent.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(loop_) < 0) {
        Close();
        SetState(State::Failed);
        return false;
    }
    return true;
}

// On PulseAudio's thread, with its lock held.
void SoundStream::OnContextState(pa_context* context, void* self) {
    auto* sound = static_cast<SoundStream*>(self);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            if (!sound->OpenStream()) {
                sound->SetState(State::Failed);
            }
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            sound->SetState(State::Failed);
            break;
        default:
            break;
    }
}

bool SoundStream::OpenStream() {
    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate_), 1};
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, kName);
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ICON_NAME, kIcon);
    stream_ = pa_stream_new_with_proplist(context_, kName, &format, nullptr, properties);
    pa_proplist_free(properties);
    if (stream_ == nullptr) {
        return false;
    }
    pa_stream_set_state_callback(stream_, &SoundStream::OnStreamState, this);
    pa_stream_set_write_callback(stream_, &SoundStream::OnRoom, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = BytesFor(kBufferMilliseconds, rate_);
    buffer.prebuf = BytesFor(kStartMilliseconds, rate_);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    return pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) == 0;
}

void SoundStream::OnStreamState(pa_stream* stream, void* self) {
    auto* sound = static_cast<SoundStream*>(self);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            sound->SetState(State::Ready);
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            sound->SetState(State::Failed);
            break;
        default:
            break;
    }
}

void SoundStream::OnRoom(pa_stream*, std::size_t, void* self) {
    static_cast<SoundStream*>(self)->changed_();
}

void SoundStream::SetState(State state) {
    // A failure stays until the stream is closed.
    if (state_ == State::Failed && state != State::Closed) {
        return;
    }
    state_ = state;
    changed_();
}

std::size_t SoundStream::Room() {
    if (state_ != State::Ready) {
        return 0;
    }
    Hold hold(loop_);
    if (flush_ != nullptr) {
        if (pa_operation_get_state(flush_) == PA_OPERATION_RUNNING) {
            return 0;
        }
        pa_operation_unref(flush_);
        flush_ = nullptr;
    }
    const std::size_t room = pa_stream_writable_size(stream_);
    return room == static_cast<std::size_t>(-1) ? 0 : room;
}

bool SoundStream::Write(const std::int16_t* samples, std::size_t count) {
    if (state_ != State::Ready) {
        return false;
    }
    Hold hold(loop_);
    return pa_stream_write(stream_, samples, count * sizeof(std::int16_t), nullptr, 0,
                           PA_SEEK_RELATIVE) == 0;
}

void SoundStream::Flush() {
    if (state_ != State::Ready) {
        return;
    }
    Hold hold(loop_);
    DropFlush();
    // Until the server has answered, nothing more is written: what reached it first would be
    // dropped with the rest.
    flush_ = pa_stream_flush(stream_, &SoundStream::OnFlushed, this);
}

void SoundStream::OnFlushed(pa_stream*, int, void* self) {
    static_cast<SoundStream*>(self)->changed_();
}

void SoundStream::DropFlush() {
    if (flush_ != nullptr) {
        pa_operation_cancel(flush_);
        pa_operation_unref(flush_);
        flush_ = nullptr;
    }
}

void SoundStream::StartPlaying() {
    if (state_ != State::Ready) {
        return;
    }
    Hold hold(loop_);
    // Not waited for: it only lets a short end play before the stream would start by itself.
    if (pa_operation* operation = pa_stream_trigger(stream_, nullptr, nullptr)) {
        pa_operation_unref(operation);
    }
}

void SoundStream::Close() {
    if (loop_ == nullptr) {
        state_ = State::Closed;
        return;
    }
    {
        Hold hold(loop_);
        // No call back into this object from here on; nothing here waits on the server.
        DropFlush();
        if (stream_ != nullptr) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_ != nullptr) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }
    // Its thread only ever waits in poll(), so it ends at once.
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    state_ = State::Closed;
}
