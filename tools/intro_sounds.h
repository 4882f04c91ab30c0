// The introduction's sounds: the loading music, the mouse click and the teacher's questioning hum, and the
// narration clips' files.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/instrument_renderer.h"
#include "tools/sound_plan.h"
#include "tools/tone_synthesis.h"

// Adds the introduction's files: the music (SoundKind::IntroductionSong), the click and the hum
// (SoundKind::IntroductionClip, the value being the clip number) and the narration clips 4..287: spoken
// (SoundKind::Narration) where a topic's script cues the clip, else the bank's short silence (SoundKind::Silence);
// clips 1 and 3 are the Pelmora Test's.
void appendIntroductionSounds(std::vector<SoundFilePlan>& plans);
// "For He's a Jolly Good Fellow" (traditional) on the piano with a violin melody, like the loading songs.
Clip introductionSongClip(InstrumentRenderer& renderer);
// Clip 2 (the mouse click) or 288 (the hum).
Clip introductionClip(int32_t clip);
// A narration clip at the synthesiser's rate (SpeechRate): the teacher speaks the bubble of the row that cues
// it, at the voice's own pace or, where that would outlast the clip's slot, only as much faster as the slot
// needs (up to 1.6 times); needs openSpeech.
Clip narrationClip(int32_t clip);
// Pure: whether a narration clip of that length ends before the narration is next stopped.
bool narrationFitsSlot(int32_t clip, const Clip& spoken);
