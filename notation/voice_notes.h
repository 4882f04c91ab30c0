// The four voice notes of the grand staff and the voice sequencer that sounds them, one step per frame.
#pragma once

#include <AL/al.h>

#include <cstdint>

#include "shell/media/sound_engine.h"

// --- voices -----------------------------------------------------------------------------------------
inline constexpr int32_t VoiceCount = 4;              // voices and queue slots are numbered 1..4
inline constexpr int32_t VoiceNoteX = 332;            // every voice stands at this x
inline constexpr int32_t VoiceNoteYOffset = 270;      // y = spelled StaffPosition + 270
inline constexpr int32_t VoiceFullGain = 100;         // percent
inline constexpr int32_t VoicePanWidth = 96;          // pixels from x 332 that pan a voice fully aside
inline constexpr int32_t FirstVoiceSource = 8;        // voice v sounds through SoundSources[v + 7]
inline constexpr int32_t VoiceToneSoundBase = 375;    // VoicePreparedSound of voice v's own tone: 375 + v
inline constexpr double TonePairAFrequency = -8.0;    // this frequency sounds TonePairA; other negatives B
inline constexpr SourcePosition VoiceSourcePosition = {0.0f, 1.5f, 1.0f};

// What a voice's recording is: the sound kinds of VoiceNote.soundKind.
enum VoiceSoundKind : int32_t {
  SilentVoice = 0,
  FluteVoice = 1,
  SineRecordingVoice = 2,
  MaleVoice = 7,
};

// The recordings cover C2..C6.
inline constexpr int32_t LowestVoiceKey = 3;
inline constexpr int32_t HighestVoiceKey = 51;

// Stop numbers of the voices.
inline constexpr int32_t StopFluteKey = 18001;
inline constexpr int32_t StopSineKey = 18002;
inline constexpr int32_t StopMaleKey = 18003;
inline constexpr int32_t StopVoiceState35 = 18004;
inline constexpr int32_t StopVoiceNumber = 18005;  // a voice or queue slot outside 1..4

struct VoiceNote {
  int32_t voice;          // 1..4; in a queue slot, the voice the slot plays
  int32_t x;              // window pixels
  int32_t y;              // spelled StaffPosition + 270
  int32_t noteIndex;
  int32_t flatPosition;   // above staffPosition: spelled with a flat (nothing writes it)
  int32_t staffPosition;  // chromatic; the sound is chosen from it
  int32_t dotKind;        // the dot the staff draws beside the note (nothing writes it)
  int32_t gain;           // percent
  SourcePosition sourcePosition;
  int32_t soundKind;      // VoiceSoundKind
  uint8_t included;       // takes part in the chord and one-after-another sequences
  uint8_t sounding;       // from prepareVoiceSound until stopVoiceNotes
  double frequency;       // 0 the recording, above 0 a sine, -8.0 TonePairA, other negatives TonePairB
  int32_t lengthMs;       // of a synthesised sine
  int32_t shown;          // shown as sounding; voice 1's makes the staff note tremble
};

struct TonePairSettings {
  double firstFrequency;
  double secondFrequency;
  int32_t firstMs;
  int32_t secondMs;
  int32_t gapMs;
};

struct NoteWobbleRecord {
  int32_t counter;  // 0..9
  int32_t dx;       // pixel offset of a shown voice 1
  int32_t dy;
};

// --- sequencer states ------------------------------------------------------------------------------
enum VoiceSequenceStateValue : int32_t {
  SequenceIdle = 0,
  SequenceStop = 1,
  WaitThenVoice1 = 2,
  WaitThenSlot2Alone = 3,
  WaitThenSlot3Alone = 4,
  WaitThenSlot4Alone = 5,
  PlayVoice1 = 6,           // voice 1 alone for 40 frames: every tone of the Pelmora Test
  PlayVoice1Held = 7,       // voice 1 alone for SingleVoiceHold frames
  PlaySlot2Alone = 8,
  PlaySlot3Alone = 9,
  PlaySlot4Alone = 10,
  PlayChord = 11,
  ArpeggioSlot1 = 12,
  WaitThenChord = 13,
  WaitThenArpeggio = 14,
  ArpeggioSlot2 = 15,
  ArpeggioSlot3 = 16,
  ArpeggioSlot4 = 17,
  ArpeggioEnd = 18,
  HoldThenStop = 19,
  TimedWait = 20,
  TimedSlot1 = 21,
  TimedGap1 = 22,
  TimedSlot2 = 23,
  TimedGap2 = 24,
  TimedSlot3 = 25,
  TimedGap3 = 26,
  TimedSlot4 = 27,
  TimedGap4 = 28,
  TimedPairWait = 29,
  TimedChord = 30,
  TimedPair12 = 31,
  TimedPairGap = 32,
  TimedPair34 = 33,
  TimedPairEnd = 34,
  ForbiddenSequenceState = 35,
};
inline constexpr int32_t SequenceWaitFrames = 20;   // the wait states
inline constexpr int32_t VoiceHoldFrames = 40;      // one voice alone: 1857.6 ms
inline constexpr int32_t ChordHoldFrames = 80;
inline constexpr int32_t VoiceStepCount = 9;        // p0..p8 of a timed sequence

// The audio operations the voices use; the program runs on the sound engine's, tests may record them.
struct VoicePorts {
  void (*stop)(ALuint source);
  void (*place)(ALuint source, ALuint buffer, int32_t gainPercent, int32_t xPercent, int32_t distanceClass,
                SourcePosition& position);
  int32_t (*makeSine)(ALuint source, int32_t durationMs, ALuint buffer, double frequency);
  int32_t (*makeTwoTones)(ALuint source, int32_t firstMs, int32_t secondMs, double firstFrequency,
                          double secondFrequency, int32_t gapMs, ALuint buffer);
  void (*play)(ALuint source);
};
extern VoicePorts VoiceAudio;

// --- kept for the program's life ---------------------------------------------------------------------
// Voice v at [v - 1]; use voiceNote / queuedVoiceNote for numbered access.
extern VoiceNote VoiceNotes[VoiceCount];
extern VoiceNote QueuedVoiceNotes[VoiceCount];
extern int32_t VoicePreparedSound[VoiceCount];  // SoundNumber, 279 silence, or 375 + v for the voice's tone
extern int32_t VoiceStartedSound[VoiceCount];   // what was started; 0 nothing
extern int32_t VoiceSequenceState;
extern int32_t VoiceSequenceCountdown;          // frames until the next step
extern int32_t VoiceSequenceHold;               // frames of state 19
extern int32_t SingleVoiceHold;                 // frames of state 7; nothing sets it
extern int32_t VoiceStepFrames[VoiceStepCount]; // p0..p8
extern int32_t VoiceSequenceLength;             // voices of a timed sequence
extern int32_t QueuedVoiceCount;
extern TonePairSettings TonePairA;               // nothing writes the pairs
extern TonePairSettings TonePairB;
extern NoteWobbleRecord NoteWobble;

// Voice or slot 1..4; another number halts with StopVoiceNumber.
VoiceNote& voiceNote(int32_t voice);
VoiceNote& queuedVoiceNote(int32_t slot);
// The source and tone buffer of voice 1..4.
ALuint voiceSource(int32_t voice);
ALuint voiceToneBuffer(int32_t voice);

// --- sound numbers (pure) ------------------------------------------------------------------------------
int32_t fluteSoundOfKey(int32_t noteIndex);
int32_t sineSoundOfKey(int32_t noteIndex);
int32_t maleVoiceSoundOfKey(bool flat, int32_t noteIndex);
bool voiceSpelledFlat(VoiceNote note);

// --- set-up ---------------------------------------------------------------------------------------------
void initVoiceNotes();
// Voice 1 a flute note on k, copied into queue slot 1.
void setSingleVoiceNote(int32_t noteIndex);
// Voices 1..4 on k, k + 4, k + 7, k + 10, none included; the queue is left alone.
void setChordVoiceNotes(int32_t noteIndex);
// Voice 1 a sine of frequency Hz for lengthMs, copied into slot 1, and the queue counted: how every
// tone of the Pelmora Test is set before it is started.
void setVoice1Tone(double frequency, int32_t lengthMs);

// --- the sequencer ---------------------------------------------------------------------------------------
void startVoiceSequence(int32_t state, int32_t holdFrames);
void startTimedVoiceSequence(int32_t state, int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5,
                             int32_t p6, int32_t p7, int32_t p8, int32_t length);
void countQueuedVoices();
// One frame: the state's step when the countdown is 0, then the countdown falls while not idle.
void stepVoiceSequence();
// Silences and hides every voice and resets the sequencer.
void stopVoiceNotes();
void showVoiceNote(int32_t voice);
void showAllVoiceNotes();
void hideAllVoiceNotes();
void advanceNoteWobble(int32_t& counter);

// --- sounding ------------------------------------------------------------------------------------------------
void prepareVoiceSound(int32_t voice, int32_t distanceClass);
void loadVoiceRecording(int32_t voice, int32_t distanceClass);
void loadVoiceSine(int32_t voice, int32_t distanceClass);
void loadVoiceTonePairA(int32_t voice, int32_t distanceClass);
void loadVoiceTonePairB(int32_t voice, int32_t distanceClass);
void playVoiceSources(bool voice1, bool voice2, bool voice3, bool voice4);
void startQueuedVoices(int32_t mode);
