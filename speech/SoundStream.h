#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

struct pa_context;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

// One playback stream on the desktop's sound server (PulseAudio, or PipeWire serving its
// protocol), listed in the desktop's sound settings as "Zubbo" with the game's icon, so that it
// can be turned down or muted there alone. Mono 16-bit samples at one rate.
//
// PulseAudio's client library runs the connection on a thread of its own; this class only asks
// it for room and hands it samples, and never waits on the server: each call returns at once,
// whatever the server does (gone, hung, stopped). `changed` is called from that thread whenever
// the stream gets room to write or the connection changes state; it must return at once.
// Used from one thread.
class SoundStream {
public:
    enum class State { Closed, Opening, Ready, Failed };

    explicit SoundStream(std::function<void()> changed);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Starts to connect and open the stream: false if that cannot even start. The state then
    // becomes Ready or Failed later (never spawns a sound server).
    bool Open(int rate);
    State CurrentState() const { return state_; }

    // Bytes the stream takes now without growing its buffer: none while a flush is under way.
    std::size_t Room();
    // False if the stream is not ready.
    bool Write(const std::int16_t* samples, std::size_t count);
    // Drops what was written and not yet played; what is written next waits for the server's
    // answer (Room() stays 0, and `changed` is called when it comes).
    void Flush();
    // Plays what is buffered, even less than the stream waits for before it starts.
    void StartPlaying();
    // Disconnects and frees everything; safe in every state.
    void Close();

private:
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnRoom(pa_stream* stream, std::size_t bytes, void* self);
    void SetState(State state);
    bool OpenStream();
    static void OnFlushed(pa_stream* stream, int success, void* self);
    void DropFlush();

    std::function<void()> changed_;
    std::atomic<State> state_{State::Closed};
    int rate_ = 0;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_operation* flush_ = nullptr;  // a flush that the server has not answered yet
};
