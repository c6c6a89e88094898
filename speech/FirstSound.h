#pragma once

#include <cstdint>
#include <optional>

// When this process first handed speech to the sound server, for the benchmark of the first
// word (bench/first_word.cpp): the monotonic clock then, and the processor time that the speech
// thread had spent until then, setting up included.
struct FirstSound {
    std::int64_t monotonicNanoseconds = 0;
    std::int64_t speechThreadCpuNanoseconds = 0;
};

std::optional<FirstSound> FirstSoundWritten();

// Called by the speech thread at each write; only the first one counts.
void NoteSoundWritten();
