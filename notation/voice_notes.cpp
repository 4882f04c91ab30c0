// The four voice notes of the grand staff and the voice sequencer that sounds them, one step per frame.
#include "notation/voice_notes.h"

#include <iterator>

#include "notation/pitch_arithmetic.h"
#include "platform/rounding.h"
#include "shell/halt.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_names.h"

// Drives the four grand-staff voices from per-frame steps: setters fill VoiceNotes (and the queue
// in QueuedVoiceNotes), a start call picks a sequencer state, and stepVoiceSequence runs that
// state once its frame countdown reaches zero. A playing state stops every voice, prepares and
// shows the voices it wants, starts them and names the next state with its wait. Preparing chooses
// a recording, a sine or a tone pair from the note's frequency. VoicePreparedSound notes what each
// source holds and VoiceStartedSound what was started, so stopping touches only started sources.
// Every sound call goes through the VoiceAudio function table.
VoicePorts VoiceAudio = {stopSource, placeSource, makeSineTone, makeTwoTones, playSource};

VoiceNote VoiceNotes[VoiceCount] = {};
VoiceNote QueuedVoiceNotes[VoiceCount] = {};
// Sound number loaded into each voice's source by the last prepare; 0 means none, and
// VoiceStartedSound copies it when the source is played.
int32_t VoicePreparedSound[VoiceCount] = {};
int32_t VoiceStartedSound[VoiceCount] = {};
int32_t VoiceSequenceState = SequenceIdle;
int32_t VoiceSequenceCountdown = 0;
// Frames the HoldThenStop state waits before stopping.
int32_t VoiceSequenceHold = 0;
// Frames PlayVoice1Held keeps voice 1 sounding.
int32_t SingleVoiceHold = 0;
// Timed sequences read these as: p[0] the lead wait, p[2s-1] the hold of slot s, p[2s] the gap
// after it; the pair chain uses p[1]..p[4].
int32_t VoiceStepFrames[VoiceStepCount] = {};
// Number of voices a timed sequence plays; 0 stops right after the lead wait.
int32_t VoiceSequenceLength = 0;
// Highest included slot number rather than a count: slots 1 and 3 included give 3.
int32_t QueuedVoiceCount = 0;
TonePairSettings TonePairA = {};
TonePairSettings TonePairB = {};
// Holds the dx, dy offset advanceNoteWobble last wrote and the counter that stopVoiceNotes resets.
NoteWobbleRecord NoteWobble = {};

namespace {
// Root, major third, fifth and minor seventh: the half-steps of voices 1..4 above the chord's note.
constexpr int32_t ChordSteps[VoiceCount] = {0, 4, 7, 10};
// The spelling of the staff's voices: the sharp spelling of C major.
constexpr int32_t VoiceSpellingKey = 0;

// The flat-named male recordings 258..277 stand for these black keys, in this order.
constexpr int32_t FlatMaleKeys[] = {4, 6, 9, 11, 13, 16, 18, 21, 23, 25, 28, 30, 33, 35, 37, 40, 42, 45, 47, 49};
// Keeps one table entry per recording numbered from FirstFlatMaleSound up to FallingSineSound.
static_assert(std::size(FlatMaleKeys) == FallingSineSound - FirstFlatMaleSound);

// One frame of circling: the offset for counter values 0..9.
struct WobbleOffset {
  int32_t dx, dy;
};
// Counter 0 gives no offset, 1..8 step in turn through the eight neighbouring offsets, and 9
// repeats the offset of 1 before the counter wraps to 0.
constexpr WobbleOffset WobbleOffsets[] = {
    {0, 0},    // 0
    {1, 0},    // 1
    {1, 1},    // 2
    {0, 1},    // 3
    {-1, 1},   // 4
    {-1, 0},   // 5
    {-1, -1},  // 6
    {0, -1},   // 7
    {1, -1},   // 8
    {1, 0},    // 9
};
constexpr int32_t WobbleCounterEnd = 9;
// The table must cover every counter value 0..9 that advanceNoteWobble indexes.
static_assert(std::size(WobbleOffsets) == WobbleCounterEnd + 1);

// NoSound also serves as the empty value of VoicePreparedSound and VoiceStartedSound.
constexpr int32_t NoSound = 0;
constexpr int32_t NearestClass = 1;  // one voice alone
constexpr int32_t PairClass = 2;     // the voices of a pair

// Voice numbers and slot numbers are both 1-based.
bool isVoiceNumber(int32_t v) { return v >= 1 && v <= VoiceCount; }

// A black key's y is the white key below it, from the sharp spelling in key 0; the accidental is
// discarded, and included, soundKind and frequency are left for the caller.
void setVoicePitch(VoiceNote& note, int32_t voice, int32_t k) {
  note.voice = voice;
  note.x = VoiceNoteX;
  note.noteIndex = k;
  note.staffPosition = keyToStaffPosition(k);
  note.gain = VoiceFullGain;
  note.sourcePosition = VoiceSourcePosition;
  char accidental = ' ';
  note.y = spellStaffPosition(note.staffPosition, VoiceSpellingKey, accidental) + VoiceNoteYOffset;
}

// The x offset from VoiceNoteX as a percentage of VoicePanWidth, rounded half to even; a voice
// still at VoiceNoteX pans 0, and half the width pans 50.
int32_t panPercent(const VoiceNote& note) {
  return platform::roundHalfEven32(static_cast<long double>(note.x - VoiceNoteX) / VoicePanWidth * 100.0L);
}

// voiceNote halts on a voice outside 1..4 before anything reaches the audio port.
void placeVoice(int32_t v, ALuint buffer, int32_t distanceClass) {
  VoiceNote& note = voiceNote(v);
  VoiceAudio.place(voiceSource(v), buffer, note.gain, panPercent(note), distanceClass, note.sourcePosition);
}

// The voice's own silence recording, for a sine asked of a silent voice.
void loadVoiceSilence(int32_t v, int32_t distanceClass) {
  VoicePreparedSound[v - 1] = SilenceSound;
  VoiceAudio.stop(voiceSource(v));
  placeVoice(v, soundBuffer(SilenceSound), distanceClass);
}

// Only these kinds get a generated tone; any other kind leaves the source and its prepared sound
// as they were.
bool synthesisedKind(int32_t kind) { return kind == FluteVoice || kind == SineRecordingVoice || kind == MaleVoice; }

void loadVoiceTonePair(int32_t v, int32_t distanceClass, const TonePairSettings& pair) {
  const VoiceNote& note = voiceNote(v);
  if (note.soundKind == SilentVoice) {
    loadVoiceSilence(v, distanceClass);
    return;
  }
  if (!synthesisedKind(note.soundKind)) return;
  // VoiceToneSoundBase + v marks the voice's own generated buffer, apart from bank recordings.
  VoicePreparedSound[v - 1] = VoiceToneSoundBase + v;
  VoiceAudio.stop(voiceSource(v));
  VoiceAudio.makeTwoTones(voiceSource(v), pair.firstMs, pair.secondMs, pair.firstFrequency, pair.secondFrequency,
                          pair.gapMs, voiceToneBuffer(v));
  placeVoice(v, voiceToneBuffer(v), distanceClass);
}

// --- step parts ---------------------------------------------------------------------------------------
// Starts the voice named by `record` through slot 1, which is put back afterwards.
void startThroughSlot1(const VoiceNote& record) {
  const VoiceNote saved = QueuedVoiceNotes[0];
  QueuedVoiceNotes[0] = record;
  startQueuedVoices(1);
  QueuedVoiceNotes[0] = saved;
}

void playVoiceAlone(const VoiceNote& record) {
  prepareVoiceSound(record.voice, NearestClass);
  showVoiceNote(record.voice);
  startThroughSlot1(record);
}

// An excluded slot is neither prepared nor shown; every caller runs stopVoiceNotes first, which
// clears sounding, so startThroughSlot1 leaves that voice silent.
void playSlot(int32_t slot) {
  const VoiceNote record = queuedVoiceNote(slot);
  if (record.included) {
    prepareVoiceSound(record.voice, NearestClass);
    showVoiceNote(record.voice);
  }
  startThroughSlot1(record);
}

void playChord() {
  int32_t n = 0;
  for (const VoiceNote& slot : QueuedVoiceNotes) n += slot.included ? 1 : 0;
  for (const VoiceNote& slot : QueuedVoiceNotes) {
    if (!slot.included) continue;
    // The number of included slots serves as the distance class, so a three-voice chord is placed
    // with class 3.
    prepareVoiceSound(slot.voice, n);
    showVoiceNote(slot.voice);
  }
  startQueuedVoices(n);
}

void playPairOfSlots12() {
  for (int32_t slot = 1; slot <= 2; ++slot) {
    const VoiceNote& record = queuedVoiceNote(slot);
    if (!record.included) continue;
    prepareVoiceSound(record.voice, PairClass);
    showVoiceNote(record.voice);
  }
  startQueuedVoices(2);
}

// Voices 3 and 4 are taken directly, whatever the queue holds, and started without the queue's
// sounding check.
void playVoices34() {
  for (int32_t v = 3; v <= 4; ++v) {
    prepareVoiceSound(v, PairClass);
    showVoiceNote(v);
  }
  playVoiceSources(false, false, true, true);
}

// Sets the state to run and the frames to wait before it runs.
void next(int32_t state, int32_t countdown) {
  VoiceSequenceState = state;
  VoiceSequenceCountdown = countdown;
}

// The next state of a timed sequence after a gap: the end once `voices` voices have played.
int32_t afterGap(int32_t voices, int32_t following) {
  return VoiceSequenceLength == voices ? SequenceStop : following;
}

// stopVoiceNotes sets the state to Idle and the countdown to 0, so in every playing state next()
// has to follow it or the sequence ends.
void performSequenceStep() {
  const int32_t* p = VoiceStepFrames;
  switch (VoiceSequenceState) {
    case SequenceIdle:
      break;
    // stopVoiceNotes leaves the state Idle, which ends the sequence.
    case SequenceStop:
    case ArpeggioEnd:
      stopVoiceNotes();
      break;
    // Wait states only arm their play state; its sound starts SequenceWaitFrames later.
    case WaitThenVoice1:
      next(PlayVoice1, SequenceWaitFrames);
      break;
    case WaitThenSlot2Alone:
      next(PlaySlot2Alone, SequenceWaitFrames);
      break;
    case WaitThenSlot3Alone:
      next(PlaySlot3Alone, SequenceWaitFrames);
      break;
    case WaitThenSlot4Alone:
      next(PlaySlot4Alone, SequenceWaitFrames);
      break;
    case PlayVoice1:
    case PlayVoice1Held: {
      // Voice 1 plays from VoiceNotes[0] rather than the queue, held VoiceHoldFrames or, for the
      // held variant, SingleVoiceHold.
      const int32_t hold = VoiceSequenceState == PlayVoice1 ? VoiceHoldFrames : SingleVoiceHold;
      stopVoiceNotes();
      playVoiceAlone(VoiceNotes[0]);
      next(SequenceStop, hold);
      break;
    }
    case PlaySlot2Alone:
    case PlaySlot3Alone:
    case PlaySlot4Alone: {
      // The arithmetic takes PlaySlot3Alone and PlaySlot4Alone to follow PlaySlot2Alone by one
      // each.
      const int32_t slot = VoiceSequenceState - PlaySlot2Alone + 2;
      stopVoiceNotes();
      playVoiceAlone(queuedVoiceNote(slot));
      next(SequenceStop, VoiceHoldFrames);
      break;
    }
    case PlayChord:
      stopVoiceNotes();
      playChord();
      next(SequenceStop, ChordHoldFrames);
      break;
    case ArpeggioSlot1:
    case ArpeggioSlot2:
    case ArpeggioSlot3:
    case ArpeggioSlot4: {
      const int32_t slot = VoiceSequenceState == ArpeggioSlot1 ? 1 : VoiceSequenceState - ArpeggioSlot2 + 2;
      const int32_t following = slot == 1 ? ArpeggioSlot2 : slot == 4 ? SequenceIdle : VoiceSequenceState + 1;
      stopVoiceNotes();
      playSlot(slot);
      // The arpeggio ends after the highest included slot: with QueuedVoiceCount 3, slots 1..3
      // play and the state after slot 3 is ArpeggioEnd.
      next(QueuedVoiceCount == slot ? ArpeggioEnd : following, VoiceHoldFrames);
      break;
    }
    case WaitThenChord:
      next(PlayChord, SequenceWaitFrames);
      break;
    case WaitThenArpeggio:
      next(ArpeggioSlot1, SequenceWaitFrames);
      break;
    case HoldThenStop:
      next(SequenceStop, VoiceSequenceHold);
      break;
    case TimedWait:
      // A length of 0 stops after the lead wait p[0].
      next(VoiceSequenceLength == 0 ? SequenceStop : TimedSlot1, p[0]);
      break;
    case TimedSlot1:
    case TimedSlot2:
    case TimedSlot3:
    case TimedSlot4: {
      // Slot and gap states alternate, so TimedSlot3 lies four above TimedSlot1: slot 3 holds
      // p[5], then TimedGap3 waits p[6].
      const int32_t slot = (VoiceSequenceState - TimedSlot1) / 2 + 1;
      stopVoiceNotes();
      playSlot(slot);
      next(TimedGap1 + 2 * (slot - 1), p[2 * slot - 1]);
      break;
    }
    case TimedGap1:
    case TimedGap2:
    case TimedGap3:
    case TimedGap4: {
      const int32_t slot = (VoiceSequenceState - TimedGap1) / 2 + 1;
      // After the fourth voice a longer sequence plays the fourth again.
      const int32_t following = slot == 4 ? TimedSlot4 : TimedSlot1 + 2 * slot;
      stopVoiceNotes();
      // With length 2 the chain runs slot 1 for p[1], gap for p[2], slot 2 for p[3], gap for p[4],
      // then stops; afterGap at gap 4 compares with 4, so a length above 4 keeps alternating slot
      // 4 and gap 4.
      next(afterGap(slot, following), p[2 * slot]);
      break;
    }
    case TimedPairWait:
      // TimedPairWait leads to TimedChord, held p[1]; no state here leads to TimedPair12, whose
      // chain runs p[1] pair, p[2] gap (stopping there for length 1), p[3] pair, p[4] end.
      next(VoiceSequenceLength == 0 ? SequenceStop : TimedChord, p[0]);
      break;
    case TimedChord:
      stopVoiceNotes();
      playChord();
      next(SequenceStop, p[1]);
      break;
    case TimedPair12:
      stopVoiceNotes();
      playPairOfSlots12();
      next(TimedPairGap, p[1]);
      break;
    case TimedPairGap:
      stopVoiceNotes();
      next(afterGap(1, TimedPair34), p[2]);
      break;
    case TimedPair34:
      stopVoiceNotes();
      playVoices34();
      next(TimedPairEnd, p[3]);
      break;
    case TimedPairEnd:
      stopVoiceNotes();
      next(SequenceStop, p[4]);
      break;
    case ForbiddenSequenceState:
      haltWithStop(0, StopVoiceState35);
    default:
      // Any other state performs no step.
      break;
  }
}
}  // namespace

VoiceNote& voiceNote(int32_t voice) {
  if (!isVoiceNumber(voice)) haltWithStop(voice, StopVoiceNumber);
  return VoiceNotes[voice - 1];
}

VoiceNote& queuedVoiceNote(int32_t slot) {
  if (!isVoiceNumber(slot)) haltWithStop(slot, StopVoiceNumber);
  return QueuedVoiceNotes[slot - 1];
}

ALuint voiceSource(int32_t voice) {
  if (!isVoiceNumber(voice)) haltWithStop(voice, StopVoiceNumber);
  // Voice 1 uses SoundSources[FirstVoiceSource], the rest follow in order.
  return SoundSources[voice + FirstVoiceSource - 1];
}

ALuint voiceToneBuffer(int32_t voice) {
  if (!isVoiceNumber(voice)) haltWithStop(voice, StopVoiceNumber);
  return ToneBuffers[voice - 1];
}

// --- sound numbers -------------------------------------------------------------------------------------
int32_t fluteSoundOfKey(int32_t noteIndex) {
  if (noteIndex < LowestVoiceKey || noteIndex > HighestVoiceKey) haltWithStop(noteIndex, StopFluteKey);
  // One recording per key from LowestVoiceKey up; unlike the sine and male versions, the halt
  // passes the key itself.
  return noteIndex - LowestVoiceKey + FirstFluteSound;
}

int32_t sineSoundOfKey(int32_t noteIndex) {
  if (noteIndex < LowestVoiceKey || noteIndex > HighestVoiceKey) haltWithStop(0, StopSineKey);
  return noteIndex - LowestVoiceKey + FirstSineSound;
}

int32_t maleVoiceSoundOfKey(bool flat, int32_t noteIndex) {
  if (noteIndex < LowestVoiceKey || noteIndex > HighestVoiceKey) haltWithStop(0, StopMaleKey);
  if (flat) {
    // A key found in FlatMaleKeys gets its flat-named recording; any other key, or a sharp
    // spelling, gets the plain recording by offset.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(FlatMaleKeys)); ++i) {
      if (FlatMaleKeys[i] == noteIndex) return FirstFlatMaleSound + i;
    }
  }
  return noteIndex - LowestVoiceKey + FirstMaleSound;
}

bool voiceSpelledFlat(VoiceNote note) { return note.flatPosition > note.staffPosition; }

// --- set-up ---------------------------------------------------------------------------------------------
void initVoiceNotes() {
  // Only staffPosition and frequency are cleared; frequency 0 makes prepareVoiceSound pick a
  // recording.
  for (VoiceNote& note : VoiceNotes) {
    note.staffPosition = 0;
    note.frequency = 0.0;
  }
}

// Voice 1 becomes an included flute recording and is copied into slot 1; QueuedVoiceCount is not
// recounted here.
void setSingleVoiceNote(int32_t noteIndex) {
  VoiceNote& note = VoiceNotes[0];
  setVoicePitch(note, 1, noteIndex);
  note.included = 1;
  note.soundKind = FluteVoice;
  note.frequency = 0.0;
  QueuedVoiceNotes[0] = note;
}

void setChordVoiceNotes(int32_t noteIndex) {
  for (int32_t v = 1; v <= VoiceCount; ++v) {
    VoiceNote& note = VoiceNotes[v - 1];
    // Voices take root, +4, +7, +10: note 20 gives 20, 24, 27, 30; inclusions are cleared and the
    // queue and soundKind are left as they were.
    setVoicePitch(note, v, noteIndex + ChordSteps[v - 1]);
    note.included = 0;
    note.frequency = 0.0;
  }
}

// A positive frequency makes preparation generate a sine lasting lengthMs; slot 1 gets the copy
// and the queue is recounted.
void setVoice1Tone(double frequency, int32_t lengthMs) {
  VoiceNote& note = VoiceNotes[0];
  note.soundKind = SineRecordingVoice;
  note.frequency = frequency;
  note.lengthMs = lengthMs;
  QueuedVoiceNotes[0] = note;
  countQueuedVoices();
}

// --- the sequencer -------------------------------------------------------------------------------------------
void startVoiceSequence(int32_t state, int32_t holdFrames) {
  VoiceSequenceState = state;
  VoiceSequenceHold = holdFrames;
  // A zero countdown makes the next stepVoiceSequence run the state at once; holdFrames is read
  // only by HoldThenStop.
  VoiceSequenceCountdown = 0;
}

void startTimedVoiceSequence(int32_t state, int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5,
                             int32_t p6, int32_t p7, int32_t p8, int32_t length) {
  VoiceSequenceState = state;
  const int32_t steps[VoiceStepCount] = {p0, p1, p2, p3, p4, p5, p6, p7, p8};
  for (int32_t i = 0; i < VoiceStepCount; ++i) VoiceStepFrames[i] = steps[i];
  VoiceSequenceLength = length;
  VoiceSequenceCountdown = 0;
}

void countQueuedVoices() {
  QueuedVoiceCount = 0;
  for (int32_t slot = 1; slot <= VoiceCount; ++slot) {
    // Ends at 0 when no slot is included.
    if (QueuedVoiceNotes[slot - 1].included) QueuedVoiceCount = slot;
  }
}

void stepVoiceSequence() {
  // A wait of N set during a step is decremented in the same call, so the state runs on the Nth
  // following frame; waits of 0 and 1 both run on the next frame, and an idle state is never
  // decremented.
  if (VoiceSequenceCountdown == 0) performSequenceStep();
  if (VoiceSequenceState != SequenceIdle && VoiceSequenceCountdown > 0) VoiceSequenceCountdown -= 1;
}

void stopVoiceNotes() {
  for (int32_t v = 1; v <= VoiceCount; ++v) {
    // Only sources started since the last stop are stopped; merely prepared sources keep their
    // buffer.
    if (VoiceStartedSound[v - 1] != NoSound) {
      VoiceAudio.stop(voiceSource(v));
      VoiceStartedSound[v - 1] = NoSound;
    }
    VoiceNotes[v - 1].shown = 0;
  }
  NoteWobble.counter = 0;
  VoiceSequenceState = SequenceIdle;
  VoiceSequenceCountdown = 0;
  for (VoiceNote& note : VoiceNotes) note.sounding = 0;
}

void showVoiceNote(int32_t voice) {
  // An invalid voice is ignored here rather than halting.
  if (isVoiceNumber(voice)) VoiceNotes[voice - 1].shown = 1;
}

void showAllVoiceNotes() {
  for (VoiceNote& note : VoiceNotes) note.shown = 1;
}

void hideAllVoiceNotes() {
  for (VoiceNote& note : VoiceNotes) note.shown = 0;
}

void advanceNoteWobble(int32_t& counter) {
  // Example: counter 9 writes (1, 0) and wraps to 0; a counter outside 0..9 leaves the offset
  // unchanged and still counts up.
  if (counter >= 0 && counter <= WobbleCounterEnd) {
    NoteWobble.dx = WobbleOffsets[counter].dx;
    NoteWobble.dy = WobbleOffsets[counter].dy;
  }
  counter = counter == WobbleCounterEnd ? 0 : counter + 1;
}

// --- sounding ----------------------------------------------------------------------------------------------------
void prepareVoiceSound(int32_t voice, int32_t distanceClass) {
  // Ignores an invalid voice; otherwise stops what the voice started and marks it sounding.
  if (!isVoiceNumber(voice)) return;
  if (VoiceStartedSound[voice - 1] != NoSound) {
    VoiceAudio.stop(voiceSource(voice));
    VoiceStartedSound[voice - 1] = NoSound;
  }
  VoiceNote& note = VoiceNotes[voice - 1];
  note.sounding = 1;
  // Frequency 0 picks a recording, a positive value a sine, TonePairAFrequency tone pair A, and
  // any other value, negative or NaN, tone pair B.
  if (note.frequency == 0.0) {
    loadVoiceRecording(voice, distanceClass);
  } else if (note.frequency > 0.0) {
    loadVoiceSine(voice, distanceClass);
  } else if (note.frequency == TonePairAFrequency) {
    loadVoiceTonePairA(voice, distanceClass);
  } else {
    loadVoiceTonePairB(voice, distanceClass);
  }
}

void loadVoiceRecording(int32_t voice, int32_t distanceClass) {
  const VoiceNote& note = voiceNote(voice);
  // The key comes from staffPosition, not noteIndex, and a key outside the voice range halts in
  // the sound-number function.
  const int32_t key = staffPositionToKey(note.staffPosition);
  int32_t sound = NoSound;
  switch (note.soundKind) {
    case SilentVoice:
      sound = SilenceSound;
      break;
    case FluteVoice:
      sound = fluteSoundOfKey(key);
      break;
    case SineRecordingVoice:
      sound = sineSoundOfKey(key);
      break;
    case MaleVoice:
      sound = maleVoiceSoundOfKey(voiceSpelledFlat(note), key);
      break;
    default:
      // Another kind has no recording: the source is neither stopped nor loaded.
      return;
  }
  VoicePreparedSound[voice - 1] = sound;
  VoiceAudio.stop(voiceSource(voice));
  placeVoice(voice, soundBuffer(sound), distanceClass);
}

void loadVoiceSine(int32_t voice, int32_t distanceClass) {
  const VoiceNote& note = voiceNote(voice);
  if (note.soundKind == SilentVoice) {
    loadVoiceSilence(voice, distanceClass);
    return;
  }
  if (!synthesisedKind(note.soundKind)) return;
  VoicePreparedSound[voice - 1] = VoiceToneSoundBase + voice;
  VoiceAudio.stop(voiceSource(voice));
  // The sine of lengthMs at the note's frequency goes into the voice's tone buffer before that
  // buffer is placed.
  VoiceAudio.makeSine(voiceSource(voice), note.lengthMs, voiceToneBuffer(voice), note.frequency);
  placeVoice(voice, voiceToneBuffer(voice), distanceClass);
}

void loadVoiceTonePairA(int32_t voice, int32_t distanceClass) {
  voiceNote(voice);
  loadVoiceTonePair(voice, distanceClass, TonePairA);
}

void loadVoiceTonePairB(int32_t voice, int32_t distanceClass) {
  voiceNote(voice);
  loadVoiceTonePair(voice, distanceClass, TonePairB);
}

void playVoiceSources(bool voice1, bool voice2, bool voice3, bool voice4) {
  const bool flags[VoiceCount] = {voice1, voice2, voice3, voice4};
  for (int32_t v = 1; v <= VoiceCount; ++v) {
    // All flagged voices are marked started before any of them plays, and none is checked for
    // sounding.
    if (flags[v - 1]) VoiceStartedSound[v - 1] = VoicePreparedSound[v - 1];
  }
  for (int32_t v = 1; v <= VoiceCount; ++v) {
    if (flags[v - 1]) VoiceAudio.play(voiceSource(v));
  }
}

void startQueuedVoices(int32_t mode) {
  // mode is the number of leading slots to start; values outside 1..4 do nothing.
  if (mode < 1 || mode > VoiceCount) return;
  bool start[VoiceCount] = {};
  for (int32_t slot = 1; slot <= mode; ++slot) {
    const int32_t v = QueuedVoiceNotes[slot - 1].voice;
    // A slot naming an invalid voice or one not prepared since the last stop is skipped, and two
    // slots naming one voice start it once.
    if (!isVoiceNumber(v) || !VoiceNotes[v - 1].sounding) continue;
    VoiceStartedSound[v - 1] = VoicePreparedSound[v - 1];
    start[v - 1] = true;
  }
  for (int32_t v = 1; v <= VoiceCount; ++v) {
    if (start[v - 1]) VoiceAudio.play(voiceSource(v));
  }
}
