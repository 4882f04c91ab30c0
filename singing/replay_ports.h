// What the replay does to OpenAL: the engine's sounds on the sound bank's sources, the accompaniment source,
// and the take's own source and buffer. One binding record: OpenAL in the program, a recorder in the tests.
#pragma once

#include <cstdint>

// The gain a sound starts at, by the routine of the sound engine that starts it.
enum ReplayGain : int32_t {
  PlainGain = 0,     // playSound, 1.0
  HalfGainPlay = 1,  // playSoundHalfGain, 0.5
  AccentedGain = 2,  // playSoundAccented, 1.0
  QuarterGainPlay = 3,  // playSoundQuarterGain, 0.25
};

struct ReplayPorts {
  // --- the sound bank's sources, by their SoundSources entry ---
  void (*playSound)(int32_t entry, int32_t soundNumber, int32_t gain);  // SoundBuffers[soundNumber]
  void (*stopSource)(int32_t entry);   // no error check
  void (*pauseSource)(int32_t entry);  // error read and ignored
  void (*playSourceFrom)(int32_t entry, int32_t sampleOffset);  // offset set, then played; errors ignored
  // --- the take's source: one source and two buffers, made once ---
  void (*makeTakeSource)();
  // Stops the source and detaches its buffer (an error halts with 9262), fills the first buffer with the
  // samples and attaches it.
  void (*uploadTake)(const int16_t* samples, int32_t count);
  void (*playTakeFrom)(int32_t sampleOffset);
  void (*pauseTake)();
  void (*deleteTakeSource)();
  // --- the sound bank's sources and buffers, deleted ---
  void (*deleteSoundBank)();
};

extern const ReplayPorts OpenAlReplayPorts;

// --- kept for the program's life: the ports the replay works through -------------------------------------
extern const ReplayPorts* ReplayIo;
