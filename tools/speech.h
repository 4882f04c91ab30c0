// Spoken words for the generator, by espeak-ng in synchronous mode. espeak-ng keeps global state, so a
// process speaks on one thread, one text after the other; the generator speaks in parallel in processes of
// its own (speech_workers.h).
#pragma once

#include <cstdint>
#include <string>

#include "tools/tone_synthesis.h"

enum class SpeakerVoice {
  Counter,  // the spoken counts: plain, quick, clear
  Teacher,  // the teacher's feedback: higher and livelier
};

// Starts espeak-ng on the first call; later calls do nothing. espeak-ng cannot be started again after
// it has been terminated, so it stays up for the rest of the process.
void openSpeech();
// The text spoken, at the clip rate, without the silence espeak-ng leaves around it; at the voice's own rate of
// words a minute, or at the one given.
Clip speakText(const std::string& text, SpeakerVoice voice, int32_t wordsPerMinute = 0);
// The same at the synthesiser's own rate of SpeechRate samples a second, for clips that need no more.
Clip speakTextAtSpeechRate(const std::string& text, SpeakerVoice voice, int32_t wordsPerMinute = 0);
inline constexpr int32_t SpeechRate = 22050;
// The voice's own rate of words a minute.
int32_t wordsPerMinuteOf(SpeakerVoice voice);
// espeak-ng's fastest rate.
inline constexpr int32_t FastestWordsPerMinute = 450;
