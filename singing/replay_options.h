// The replay's options: how a take is counted in, accompanied, scored and shown, with the captions of every
// option the replay options screen shows and the ranges of its number fields. The options a lesson run shares
// with the exercise options are in replay_options_state.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "singing/replay_options_state.h"

enum CountOffTypeValue : int32_t {
  NoCountOff = 0,
  CountOffOn = 1,
  CountOffWithFirstNote = 2,
  CountOffWithRefNote = 3,
  CountOffWithRandomNote = 4,
};
inline constexpr int32_t CountOffTypeCount = 5;

enum BeatClickModeValue : int32_t {
  NoClicks = 0,
  BeatClicks = 1,
  HalfbeatClicks = 2,
  QuarterbeatClicks = 3,
  RhythmClick = 4,
  RhythmClickVoice = 5,
};
inline constexpr int32_t BeatClickModeCount = 6;

// The instrument of the melody (SongPartVoice) and of the count-off's note (AssistanceVoice).
enum ReplayVoiceValue : int32_t {
  NoReplayVoice = 0,
  FluteVoice = 1,
  MaleVoice = 2,
  SineVoice = 3,
  LimitedFluteVoice = 4,  // the flute from C2 to C6 only
};
inline constexpr int32_t SongPartVoiceRows = 4;  // the menu offers 0..3

inline constexpr int32_t ReferenceNoteModeCount = 6;
inline constexpr int32_t NoteTextModeCount = 6;

extern const char* const CountOffTypeNames[CountOffTypeCount];        // "NoCountOff" .. "withRandomNote"
extern const char* const BeatClickModeNames[BeatClickModeCount];      // "noClicks" .. "RhythmClickVoice"
extern const char* const ReferenceNoteModeNames[ReferenceNoteModeCount];  // "NoNote" .. "LastNoteOnly"
extern const char* const NoteTextModeNames[NoteTextModeCount];        // "Lyrics" .. "HalfStepChanges"

// --- kept for the program's life; the replay options set some of them per lesson ------------------------
extern int32_t ReferenceNoteMode;  // 0..5
extern uint8_t RhythmKick;         // the singer kicks at every note start
extern uint8_t BlindExercise;      // the sheet hides the notes
extern uint8_t WaitTilHit;         // the song waits until the singer hits each note
extern uint8_t RewindOnFailedPart; // the accompaniment's bookkeeping of parts not passed
extern int32_t CountOffClickMode;  // the count-off's click pattern; nothing offers a choice of it
extern int32_t BeatAccuracy;       // ms per onset point, -20..20
extern uint8_t PlayGuitarChords;   // the chord track sounds

// --- the number fields of the replay options ----------------------------------------------------------------
enum ReplayFieldEntry : int32_t {
  NoFieldEntry = 0,
  SongTempoEntry = 1,
  TranspositionEntry = 2,
  PitchSensitivityEntry = 3,
  BeatAccuracyEntry = 4,
};

// A field's accepted range, the value a text out of range (or no number) falls back to, and the text that an
// emptied field stands for.
struct ReplayFieldRule {
  int32_t entry;
  int32_t lowest, highest;
  int32_t fallback;
  const char* emptyText;
};
// The rule of an entry 1..4; another entry has none.
const ReplayFieldRule* replayFieldRuleOf(int32_t entry);

// What a finished field gives: its value and caption, and whether the value was reset to the fallback.
struct ReplayFieldOutcome {
  int32_t value;
  std::string caption;
  bool reset;
};
// Pure: the typed caption read as a whole number (an optional sign and decimal digits).
ReplayFieldOutcome readReplayField(const ReplayFieldRule& rule, std::string_view caption);
