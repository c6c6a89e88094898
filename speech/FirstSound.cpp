/*
 * Keeps the monotonic time and the calling thread's processor time of the first sound write, once
 * per process, for readers on any thread. The flag is stored only after both values are set, and
 * readers load it first.
 */
#include "FirstSound.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<bool> written{false};
std::atomic<std::int64_t> when{0};
std::atomic<std::int64_t> cpu{0};

std::int64_t Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // Seconds are scaled to nanoseconds, so 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

std::optional<FirstSound> FirstSoundWritten() {
    if (!written.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    return FirstSound{when.load(), cpu.load()};
}

void NoteSoundWritten() {
    if (written.load(std::memory_order_relaxed)) {
        return;
    }
    when = Nanoseconds(CLOCK_MONOTONIC);
    cpu = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
    written.store(true, std::memory_order_release);
}
