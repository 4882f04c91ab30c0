// Spoken words for the generator, by espeak-ng in synchronous mode. espeak-ng keeps global state, so
// all speaking happens on one thread, one word after the other.
#pragma once

#include <string>

#include "tools/tone_synthesis.h"

enum class SpeakerVoice {
  Counter,  // the spoken counts: plain, quick, clear
  Teacher,  // the teacher's feedback: higher and livelier
};

// Starts espeak-ng on the first call; later calls do nothing. espeak-ng cannot be started again after
// it has been terminated, so it stays up for the rest of the process.
void openSpeech();
// The text spoken, at the clip rate, without the silence espeak-ng leaves around it.
Clip speakText(const std::string& text, SpeakerVoice voice);
