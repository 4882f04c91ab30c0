// Spoken words for the generator, by flite with its cmu_us_slt voice. flite draws the noise of its excitation
// from the C library's rand(), whose state belongs to the whole process: a process speaks one text at a time
// and seeds rand() before each, so that a text comes out the same whatever was spoken before it; the
// generator speaks in parallel in processes of its own (speech_workers.h).
#pragma once

#include <cstdint>
#include <string>

#include "tools/tone_synthesis.h"

enum class SpeakerVoice {
  Counter,  // the spoken counts: quicker and lower than the teacher
  Teacher,  // the teacher's feedback and narration: the voice's own pace and pitch
};

// Starts flite and its voice on the first call; later calls do nothing.
void openSpeech();
// The text spoken at the synthesiser's own rate of SpeechRate samples a second: the silence before the voice
// left out, and after it SpeechEndFadeSeconds that fall to silence, so that no clip stops while the voice
// still sounds. durationStretch scales the voice's own pace (below 1 faster, above slower); 0 takes it as
// the voice has it.
Clip speakTextAtSpeechRate(const std::string& text, SpeakerVoice voice, double durationStretch = 0.0);
// The same at the clip rate.
Clip speakText(const std::string& text, SpeakerVoice voice, double durationStretch = 0.0);
inline constexpr int32_t SpeechRate = 16000;  // the cmu_us_slt voice's
inline constexpr double SpeechEndFadeSeconds = 0.02;
// The voice's own duration stretch.
double durationStretchOf(SpeakerVoice voice);
