// The sound bank: every recorded sound in its OpenAL buffer by SoundNumber, the shared sources and tone buffers.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "shell/media/sound_names.h"

inline constexpr int32_t SoundSourceCount = 12;
inline constexpr int32_t ToneBufferCount = 4;  // one per staff voice

// The steps of loadSoundBankStep, one per loading frame.
inline constexpr int32_t FirstSoundBankStep = 320;
inline constexpr int32_t NameSoundBankStep = 321;
inline constexpr int32_t LastSoundBankStep = 357;

// A step that loads the sounds first..last, halting with stopNumber when a load reports no success.
struct SoundLoadStep {
  int32_t step;
  int32_t firstSound;
  int32_t lastSound;
  int32_t stopNumber;
};
inline constexpr SoundLoadStep SoundLoadSteps[] = {
    {322, 1, 6, 5503},        // flute
    {323, 7, 12, 5504},       // flute
    {324, 13, 18, 5505},      // flute
    {325, 19, 24, 5506},      // flute
    {326, 25, 30, 5507},      // flute
    {327, 31, 36, 5508},      // flute
    {328, 37, 42, 5509},      // flute
    {329, 43, 61, 5510},      // flute
    {330, 62, 67, 5511},      // male voice
    {331, 68, 73, 5512},      // male voice
    {332, 74, 79, 5513},      // male voice
    {333, 80, 85, 5514},      // male voice
    {334, 86, 91, 5515},      // male voice
    {335, 92, 97, 5516},      // male voice
    {336, 98, 103, 5517},     // male voice
    {337, 104, 110, 5518},    // male voice
    {338, 111, 116, 5519},    // sine
    {339, 117, 122, 5520},    // sine
    {340, 123, 128, 5521},    // sine
    {341, 129, 134, 5522},    // sine
    {342, 135, 140, 5523},    // sine
    {343, 141, 146, 5524},    // sine
    {344, 147, 152, 5525},    // sine
    {345, 153, 159, 5526},    // sine
    {346, 160, 169, 5527},    // chords
    {347, 170, 179, 5528},    // chords
    {348, 180, 184, 5529},    // chords
    {349, 185, 194, 5530},    // chords
    {350, 195, 204, 5531},    // chords
    {351, 205, 214, 5532},    // chords
    {352, 215, 219, 5533},    // chords
    {353, 220, 247, 5534},    // clicks and spoken counts (WAV)
    {354, 248, 253, 5535},    // the teacher's feedback
    {355, 258, 278, 5536},    // male voice under flat names, the falling sine
    {356, 279, 279, 5536},    // silence (WAV)
};
static_assert(std::size(SoundLoadSteps) == 35);

// --- kept for the program's life, filled by the loading steps ----------------------------------
extern std::string SoundNames[SoundNumberCount];  // full paths; "" where there is no file
extern ALuint SoundBuffers[SoundNumberCount];
extern ALuint SoundSources[SoundSourceCount];
extern ALuint ToneBuffers[ToneBufferCount];

// One loading step, 320..357 in this order: buffers and sources, names, the sounds, the sources'
// reset and the tone buffers. Another step number halts with 5538. A step loads its WAV sounds (short clicks,
// counts and the silence) into their buffers and checks its Ogg sounds' files as their decoder opens them,
// halting as a failed load would; an Ogg sound's samples go into its buffer when it is first played, so that
// the bank holds only what the screens play.
void loadSoundBankStep(int32_t step);
// The buffer of sound n, its samples in it (decoded here the first time, which halts on a fault of the file as
// the Ogg loader does); every play of a bank sound takes its buffer from here. A number outside 1..279 halts.
ALuint soundBuffer(int32_t n);
