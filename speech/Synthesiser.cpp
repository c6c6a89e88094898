#include "Synthesiser.h"

#include <espeak-ng/speak_lib.h>

#include <chrono>

namespace {

// The voice that speech-dispatcher gave the game before it spoke by itself, in espeak-ng's own
// terms: Italian, the "Marco" variant (a male voice pitched higher than the usual, 100 to 152 Hz
// against 82 to 118, with a lively intonation): a small, cheerful man, as a gnome would sound.
constexpr char kVoice[] = "it+Marco";
constexpr char kLanguage[] = "it";
// speech-dispatcher's rate -20 (a little slower than its normal 170 words a minute, towards its
// slowest, 80, so that children follow), pitch +10 (a tenth of the way from espeak-ng's middle,
// 50, to its top) and volume 100 (its default, which it hands on as espeak-ng's 200).
constexpr int kWordsPerMinute = 152;
constexpr int kPitch = 55;
constexpr int kVolume = 200;

// Sound comes in pieces of this length, each handed on as soon as it is made.
constexpr int kPieceMilliseconds = 40;

// The engine of the process, taken by one Synthesiser at a time.
std::timed_mutex engineInUse;

// Its sample rate, once set up: espeak-ng's engine is made at the first use and kept to the end
// of the process, since espeak-ng 1.51's espeak_Terminate can wait for good on a thread of its
// own. Without its data espeak-ng would end the whole program; this way it only fails.
int EngineRate() {
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMilliseconds, nullptr,
                                              espeakINITIALIZE_DONT_EXIT);
    return rate;
}

// Where the text being synthesised on this thread sends its sound.
thread_local const Synthesiser::Sink* currentSink = nullptr;

int OnSound(short* samples, int count, espeak_EVENT*) {
    if (samples == nullptr || count <= 0 || currentSink == nullptr) {
        return 0;
    }
    return (*currentSink)(samples, static_cast<std::size_t>(count)) ? 0 : 1;
}

}  // namespace

Synthesiser::~Synthesiser() = default;

bool Synthesiser::SetUp(const std::function<bool()>& givenUp) {
    if (rate_ > 0) {
        return true;
    }
    engine_ = std::unique_lock<std::timed_mutex>(engineInUse, std::defer_lock);
    while (!engine_.try_lock_for(std::chrono::milliseconds(100))) {
        if (givenUp()) {
            return false;
        }
    }
    const int rate = EngineRate();
    if (rate <= 0) {
        engine_.unlock();
        return false;
    }
    rate_ = rate;
    espeak_SetSynthCallback(&OnSound);
    // Italian read in another language's voice is no help to a child: without Italian, silence.
    if (espeak_SetVoiceByName(kVoice) != EE_OK && espeak_SetVoiceByName(kLanguage) != EE_OK) {
        rate_ = 0;
        engine_.unlock();
        return false;
    }
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, kPitch, 0);
    espeak_SetParameter(espeakVOLUME, kVolume, 0);
    return true;
}

bool Synthesiser::Say(const std::string& text, const Sink& sink) {
    if (rate_ <= 0) {
        return false;
    }
    bool stopped = false;
    const Sink watched = [&](const std::int16_t* samples, std::size_t count) {
        stopped = !sink(samples, count);
        return !stopped;
    };
    currentSink = &watched;
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    currentSink = nullptr;
    return result == EE_OK && !stopped;
}
