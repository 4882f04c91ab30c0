// The four players of the replay engine and the sounds they start.
#include "singing/replay_sounds.h"

#include <iterator>

#include "notation/chord_labels.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/globals.h"
#include "shell/media/sound_names.h"
#include "singing/capture_step.h"
#include "singing/replay_options.h"
#include "singing/replay_ports.h"
#include "singing/replay_state.h"

namespace {
// --- the melody's instruments -----------------------------------------------------------------------------
struct Instrument {
  // Only the first row with a matching voice is consulted, so each voice needs its own row.
  int32_t voice;
  int32_t lowestNote, highestNote;  // NoteIndex
  // Sounds run one per NoteIndex from here: noteIndex lowestNote + k plays firstSound + k.
  int32_t firstSound;               // SoundNumber of the lowest note
};
// The limited flute shares the flute's first sound and low end, so its notes play the flute's own
// sounds; only its top stops at 51 instead of 63.
constexpr Instrument Instruments[] = {
    {FluteVoice, 3, 63, FirstFluteSound},         // C2..D7
    {MaleVoice, 3, 51, FirstMaleSound},           // C2..C6
    {SineVoice, 3, 51, FirstSineSound},           // C2..C6
    {LimitedFluteVoice, 3, 51, FirstFluteSound},  // the flute from C2 to C6
};
static_assert(std::size(Instruments) == 4);

// The returned gain is a ReplayGain; -1 tells the callers to record the sound but start nothing.
int32_t accentGain(char accent) {
  switch (accent) {
    case PlainAccent:
      return HalfGainPlay;
    case LoudAccent:
      return AccentedGain;
    case SoftAccent:
      return QuarterGainPlay;
    default:
      return -1;  // an accent that plays nothing
  }
}

// --- the count marks ---------------------------------------------------------------------------------------
// Modes as bits: bit m for BeatClickMode m.
constexpr uint32_t modeBits(std::initializer_list<int32_t> modes) {
  // For example, modeBits({2, 3}) sets bits 2 and 3, giving 12.
  uint32_t bits = 0;
  for (int32_t m : modes) bits |= 1u << m;
  return bits;
}
struct MarkSoundRow {
  int32_t kind;
  uint32_t alwaysModes;  // the mark sounds in these modes
  uint32_t onsetModes;   // ... and in these where it starts a note
  int32_t spokenSound;   // RhythmClickVoice; the beat speaks its number instead
  int32_t clickSound;    // every other mode
};
// No row has bit 0 set, so click mode 0 sounds no mark. Example: '+' always sounds in modes 2 and
// 3, and in modes 4 and 5 only on a mark that starts a note. The beat's spoken sound is 0 here
// because countMarkSoundOf takes it from beatInBar instead.
constexpr MarkSoundRow MarkSounds[] = {
    {BeatNumberMark, modeBits({1, 2, 3, 4, 5}), 0, 0, 220},         // beat
    {AndMark, modeBits({2, 3}), modeBits({4, 5}), 244, 222},        // '+'
    {EeMark, modeBits({3}), modeBits({4, 5}), 243, 221},            // 'e'
    {AhMark, modeBits({3}), modeBits({4, 5}), 245, 223},            // 'a'
    {TripletMiddleMark, modeBits({2, 3, 4, 5}), 0, 246, 224},       // 't'
    {TripletLastMark, modeBits({2, 3, 4, 5}), 0, 247, 225},         // 'l'
};
static_assert(std::size(MarkSounds) == 6);

// The count-off's steps: a quarter of a beat each, the beat, 'e', '+' and 'a'.
constexpr int32_t StepsPerBeat = 4;
// A step's position in its beat is step % StepsPerBeat; step 6, for example, is the '+' of the
// second beat.
enum CountOffStep : int32_t { BeatStep = 0, EeStep = 1, AndStep = 2, AhStep = 3 };
// With beat 1 this gives 226, the same sound as FirstSpokenBeatSound.
constexpr int32_t FirstSpokenCountOffSound = 225;  // + the beat 1..16
constexpr int32_t EeClickSound = 221, AndClickSound = 222, AhClickSound = 223;

// Clearing ClickSounding keeps it 0 whenever the click source has been stopped; with nothing
// sounding, the stop call is skipped.
void stopClick() {
  if (ClickSounding == 0) return;
  ReplayIo->stopSource(ClickSourceEntry);
  ClickSounding = 0;
}

// Returns 0 for a step that stays silent in CountOffClickMode; the beat step always sounds. A
// negative step leaves a negative remainder and falls to 0.
int32_t countOffStepSound(int32_t step) {
  switch (step % StepsPerBeat) {
    case BeatStep:
      if (CountOffClickMode != RhythmClickVoice) return BeatClickSound;
      // CountOffBeat counts from 1 here: beat 3 speaks sound 228, and any beat past 16 gets the
      // one sound for counts beyond.
      return CountOffBeat <= SpokenBeatCount ? FirstSpokenCountOffSound + CountOffBeat : SpokenCountBeyondSound;
    case EeStep:
      return CountOffClickMode == QuarterbeatClicks ? EeClickSound : 0;
    case AndStep:
      return CountOffClickMode == HalfbeatClicks || CountOffClickMode == QuarterbeatClicks ? AndClickSound : 0;
    case AhStep:
      return CountOffClickMode == QuarterbeatClicks ? AhClickSound : 0;
    default:
      return 0;
  }
}

// The end of a record's span on the song's shifted clock.
int32_t endOf(const SongNote& record) { return record.startMs + record.durationMs + SongTimeOffset; }
// A note tied on from the one before continues that sound rather than starting its own.
bool isTiedOn(const SongNote& note) { return note.tieMark == TiedBothSides || note.tieMark == TieEnds; }
}  // namespace

// --- sounds ----------------------------------------------------------------------------------------------
void playCountSound(int32_t n) {
  // ClickSounding takes n even when n is 0, and then nothing plays.
  ClickSounding = n;
  if (n != 0) ReplayIo->playSound(ClickSourceEntry, n, PlainGain);
}

// Example: FluteVoice with noteIndex 10 gives FirstFluteSound + 7; with noteIndex 64 it gives 0,
// as does a voice with no row.
int32_t melodySoundOf(int32_t voice, int32_t noteIndex) {
  for (const Instrument& instrument : Instruments) {
    if (instrument.voice != voice) continue;
    // An out-of-range note ends the search at its voice's row, with no other row tried.
    if (noteIndex < instrument.lowestNote || noteIndex > instrument.highestNote) return 0;
    return instrument.firstSound + noteIndex - instrument.lowestNote;
  }
  return 0;
}

void playMelodyNoteInVoice(int32_t voice, int32_t noteIndex, char accent) {
  const int32_t sound = melodySoundOf(voice, noteIndex);
  if (sound == 0) return;
  // The sound is recorded before the gain is checked, so an accent that plays nothing still leaves
  // MelodySounding set.
  MelodySounding = sound;
  const int32_t gain = accentGain(accent);
  if (gain >= 0) ReplayIo->playSound(MelodySourceEntry, sound, gain);
}

void playChordCode(int32_t code, char accent) {
  // The sound bank holds recordings of the basic chords only.
  const bool recorded = code >= FirstBasicChordCode && code <= LastBasicChordCode;
  // ChordSounding takes a recorded code even when the accent gives no gain.
  ChordSounding = recorded ? code : 0;
  const int32_t gain = accentGain(accent);
  if (recorded && gain >= 0) ReplayIo->playSound(ChordSourceEntry, code, gain);
}

// --- pure ----------------------------------------------------------------------------------------------------
int32_t countOffStepTime(int32_t step) {
  // Without a beat unit, no division is done and the step is placed past any take.
  if (BeatUnit <= 0) return NoEventDeadline;
  // The long double keeps step * MsPerBeat from overflowing int32. Example: step 3 with MsPerBeat
  // 500 and BeatUnit 4 gives 375 ms.
  return platform::roundHalfEven32(static_cast<long double>(step) * MsPerBeat / BeatUnit);
}

// Example: with four beats per bar, beat 4 goes to 1 and beat 0, the value before the count-off,
// goes to 1.
int32_t nextCountOffBeat(int32_t beat, int32_t beatsPerBar) {
  if (beatsPerBar <= 0) return beat + 1;
  return beat % beatsPerBar + 1;
}

CountMarkSound countMarkSoundOf(int32_t kind, int32_t clickMode, int32_t beatInBar, bool startsNote, bool startsRest) {
  // Rejecting the mode first keeps the shift 1u << clickMode inside the bit range.
  if (clickMode < 0 || clickMode >= BeatClickModeCount) return {0, PlainGain};
  const uint32_t mode = 1u << clickMode;
  for (const MarkSoundRow& row : MarkSounds) {
    if (row.kind != kind) continue;
    // A mark sounds if its mode is in alwaysModes, or if the mode is in onsetModes and the mark
    // starts a note; '+' in mode 4 sounds only at a note's start.
    if ((row.alwaysModes & mode) == 0 && !((row.onsetModes & mode) != 0 && startsNote)) return {0, PlainGain};
    if (kind != BeatNumberMark) return {clickMode == RhythmClickVoice ? row.spokenSound : row.clickSound, PlainGain};
    // beatInBar counts from 0 here, so beat 0 speaks "1" (226), and any beat from 16 up gets the
    // sound for counts beyond.
    const int32_t spoken = beatInBar >= 0 && beatInBar < SpokenBeatCount ? FirstSpokenBeatSound + beatInBar
                                                                         : SpokenCountBeyondSound;
    // A beat is dropped to a quarter gain unless a sung note, not a rest, starts on it.
    const int32_t gain = startsNote && !startsRest ? PlainGain : QuarterGainPlay;
    return {clickMode == RhythmClickVoice ? spoken : row.clickSound, gain};
  }
  return {0, PlainGain};
}

// --- the players -----------------------------------------------------------------------------------------
void playCountOffClick(int32_t t, int32_t& step) {
  // One step is played per call, however late t is. On a beat step, CountOffBeat moves on before
  // the sound is chosen, so the first beat from 0 speaks "1".
  if (t >= EventDeadlines[ClickDeadline]) {
    stopClick();
    if (step % StepsPerBeat == BeatStep) CountOffBeat = nextCountOffBeat(CountOffBeat, BeatsPerBar);
    const int32_t sound = countOffStepSound(step);
    if (sound != 0) playCountSound(sound);
    EventDeadlines[ClickDeadline] = countOffStepTime(step + 1);
    step += 1;
  }
  // The melody and chord wakes stay out of the count-off.
  const int32_t later = EventDeadlines[ClickDeadline] >= NoEventDeadline - SheetViewSpan
                            ? NoEventDeadline
                            : EventDeadlines[ClickDeadline] + SheetViewSpan;
  // `later` stays at NoEventDeadline once the click has run out, instead of going past it;
  // otherwise the melody and chord wake SheetViewSpan after the next click.
  EventDeadlines[MelodyDeadline] = EventDeadlines[ChordDeadline] = later;
}

void playCountMarks(int32_t t, int32_t& mark) {
  // An index outside the list ends the click player's wakes.
  if (mark < 0 || mark >= CountMarkCount) {
    EventDeadlines[ClickDeadline] = NoEventDeadline;
    return;
  }
  CountMark& m = CountMarks[mark];
  const int32_t due = m.startMs + SongTimeOffset;
  // A mark is stamped with its due time, not t, and the last click is stopped before the mark's
  // own sound starts.
  if (m.playedAtMs == NotPlayedYet && due <= t) {
    m.playedAtMs = due;
    stopClick();
    // A mark with no note, or one past the closing rest, counts as not a rest.
    const bool rest = m.noteIndex >= 0 && m.noteIndex <= SongNoteCount && SongNotes[m.noteIndex].letter == RestLetter;
    const CountMarkSound sound = countMarkSoundOf(m.kind, BeatClickMode, m.beatInBar, m.onsetHere != 0, rest);
    if (sound.soundNumber != 0) {
      ClickSounding = sound.soundNumber;
      ReplayIo->playSound(ClickSourceEntry, sound.soundNumber, sound.gain);
    }
    mark += 1;
  } else if (m.playedAtMs != NotPlayedYet) {
    m.playedAtMs = due;
  }
  // The next wake is the next mark's due time on the shifted clock.
  EventDeadlines[ClickDeadline] =
      mark < CountMarkCount ? CountMarks[mark].startMs + SongTimeOffset : NoEventDeadline;
}

// The closing rest is the last record the melody reaches: it silences the last note.
void playMelodyNote(int32_t t, int32_t& note) {
  // Index SongNoteCount is allowed; it holds the closing rest.
  if (note < 0 || note > SongNoteCount) {
    EventDeadlines[MelodyDeadline] = NoEventDeadline;
    return;
  }
  SongNote& n = SongNotes[note];
  // For note 0 the note before is note 0 itself.
  const SongNote& previous = SongNotes[note > 0 ? note - 1 : 0];
  const int32_t due = n.startMs + SongTimeOffset;
  if (n.waitMarkMs == NoWaitMark && due <= t) {
    n.waitMarkMs = due;
    const bool accentChanged = note > 0 && n.decoration != previous.decoration;
    // A tied note starts its own sound only if its decoration differs from the note before; a tie
    // from ' ' to 'L', for example, restarts the sound.
    const bool startsSound = !isTiedOn(n) || accentChanged;
    // The old sound is stopped only when a new one starts, so an untied rest silences the last
    // note and plays nothing.
    if (MelodySounding != 0 && startsSound) {
      ReplayIo->stopSource(MelodySourceEntry);
      MelodySounding = 0;
    }
    if (n.letter != RestLetter && startsSound) playMelodyNoteInVoice(SongPartVoice, n.noteIndex, n.decoration);
    // After a start, the next wake is the end of the note just started.
    EventDeadlines[MelodyDeadline] = endOf(n);
    note += 1;
    return;
  }
  if (n.waitMarkMs != NoWaitMark) n.waitMarkMs = due;
  // Until the note is due, the wake is at the end of the note before, which is this note's start
  // when the two meet.
  EventDeadlines[MelodyDeadline] = endOf(previous);
}

void playChord(int32_t t, int32_t& chord) {
  // Unlike the melody, the chord list admits no record at index SongChordCount.
  if (chord < 0 || chord >= SongChordCount) {
    EventDeadlines[ChordDeadline] = NoEventDeadline;
    return;
  }
  SongNote& h = SongChords[chord];
  const int32_t due = h.startMs + SongTimeOffset;
  if (h.waitMarkMs == NoWaitMark && due <= t) {
    h.waitMarkMs = due;
    // A chord record without text, or with guitar chords off, is still stamped and passed, but
    // sounds nothing and leaves any earlier chord sounding.
    if (!h.chordText.empty() && PlayGuitarChords) {
      if (ChordSounding != 0) {
        ReplayIo->stopSource(ChordSourceEntry);
        ChordSounding = 0;
      }
      playChordCode(h.chordCode, h.decoration);
    }
    EventDeadlines[ChordDeadline] = endOf(h);
    chord += 1;
    return;
  }
  // Until the chord is due, the wake is at the end of the chord before it.
  EventDeadlines[ChordDeadline] = endOf(SongChords[chord > 0 ? chord - 1 : 0]);
}

// --- releasing the engine's sounds ---------------------------------------------------------------------------
void releaseReplayAudio() {
  ReplayIo->pauseTake();
  ReplayIo->pauseSource(AccompanimentSourceEntry);
  // Each source is paired with its sounding number, so one loop stops only the sources that sound
  // and zeroes their numbers.
  struct Sounding {
    int32_t entry;
    int32_t* number;
  };
  const Sounding engine[] = {{MelodySourceEntry, &MelodySounding}, {ChordSourceEntry, &ChordSounding},
                             {ClickSourceEntry, &ClickSounding}};
  for (const Sounding& s : engine) {
    if (*s.number == 0) continue;
    ReplayIo->stopSource(s.entry);
    *s.number = 0;
  }
  CaptureDeviceCalls.stop();
}
