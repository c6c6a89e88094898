#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// Zubbo's voice, synthesised in the program by espeak-ng: Italian, in the "Marco" variant, a
// little slower than espeak-ng's usual and pitched a little higher. espeak-ng keeps one engine
// per process: a Synthesiser that is set up holds it until its end, and is used from one thread.
class Synthesiser {
public:
    // Takes each piece of sound as it is made (mono, 16 bits, at Rate()); false stops the text.
    using Sink = std::function<bool(const std::int16_t* samples, std::size_t count)>;

    Synthesiser() = default;
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    // Loads the engine and the voice, once another Synthesiser has let go of the engine: false
    // where espeak-ng's data or its Italian is missing, or if GIVEN_UP says so while it waits.
    bool SetUp(const std::function<bool()>& givenUp);
    int Rate() const { return rate_; }

    // Synthesises TEXT (UTF-8) as one sentence, handing its sound to SINK as it comes, and
    // returns once it is all made: false if the sink stopped it, or it could not be made.
    bool Say(const std::string& text, const Sink& sink);

private:
    std::unique_lock<std::timed_mutex> engine_;
    int rate_ = 0;
};
