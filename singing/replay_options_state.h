// The options a lesson run shares with the singing replay: the working options that the exercise options
// start from the lesson's settings and the replay screens read and change, and the table of those settings.
#pragma once

#include <cstdint>

// --- the lessons' settings ---------------------------------------------------------------------------------
inline constexpr int32_t LessonSettingsCount = 4;  // lessons 1..4
inline constexpr int32_t DisplaySwitchCount = 7;
enum DisplaySwitch : int32_t {
  PitchProgressionSwitch = 0,
  PitchEnvelopeSwitch = 1,
  AmplitudeProgressionSwitch = 2,
  OnBeatHintsSwitch = 3,
  CountingHintsSwitch = 4,
  ScopeSwitch = 5,
  TeacherFigureSwitch = 6,
};

// The settings a lesson starts with. The fields that nothing reads keep their places.
struct LessonSettingsRecord {
  int32_t ReferenceNoteMode;
  int32_t AssistanceVoice;
  int32_t unreadValue1;
  uint8_t RhythmKick;
  uint8_t BlindExercise;
  uint8_t unreadFlag;
  uint8_t replayToggle;  // read by the replay options
  int32_t CountOffType;
  int32_t SongTempo;
  int32_t unreadValue2;
  int32_t PitchSensitivitySetting;
  int32_t BeatAccuracy;
  uint8_t ReplayDisplaySwitches[DisplaySwitchCount];
  int32_t SongPartVoice;
  int32_t unreadValue3;
  int32_t BeatClickMode;
  uint8_t PlayAccompaniment;
};
extern const LessonSettingsRecord LessonSettings[LessonSettingsCount];
inline constexpr int32_t StopExerciseOptionsLesson = 7751;  // the settings of a lesson outside 1..4
// The record of lesson 1..4; another lesson halts with StopExerciseOptionsLesson.
const LessonSettingsRecord& lessonSettingsOf(int32_t lesson);

// --- the working options a lesson run shares with the replay: kept for the program's life ------------------
// The exercise options and the replay options show their pages instead of starting at once; the lesson
// choice's options toggle sets it.
extern uint8_t ShowExerciseOptions;
extern uint8_t CustomOptionsMode;        // nothing sets it; while set the exercise options draw their controls
inline constexpr int32_t AssistanceVoiceCount = 5;
extern const char* const AssistanceVoiceNames[AssistanceVoiceCount];  // "mute" .. "female"
extern int32_t AssistanceVoice;          // 0..4, starts 1
extern int32_t CountOffType;             // 0..4, starts 0
extern int32_t PitchSensitivitySetting;  // cents of a take's tolerance band, starts 50
extern int32_t ReplayDisplaySwitches[DisplaySwitchCount];  // 0 or 1, all start 1
extern int32_t SongPartVoice;            // 0 silent, 1 flute, 2 male, 3 sine, 4 flute C2..C6; starts 1
extern int32_t BeatClickMode;            // 0..5, starts 3
extern int32_t PlayAccompaniment;        // 0 or 1, starts 1
// Copies the lesson's set into the working options (lesson 1: its tempo, not its accompaniment;
// lessons 2..4 the other way round); bytes go into the lowest byte of the int32 values. The exercise
// options' set-up calls it for the lesson being started.
void copyLessonSettings(int32_t lesson);
