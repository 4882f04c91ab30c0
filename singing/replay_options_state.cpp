// The options a lesson run shares with the replay, and the lessons' settings they start from.
#include "singing/replay_options_state.h"

#include <iterator>

#include "notation/song_model.h"
#include "shell/halt.h"

// --- the lessons' settings ----------------------------------------------------------------------
const LessonSettingsRecord LessonSettings[LessonSettingsCount] = {
    {1, 4, 5, 1, 0, 0, 0, 1, 60, 0, 50, 12, {1, 0, 1, 1, 1, 1, 1}, 0, 0, 0, 0},  // 1 the introduction
    {2, 2, 0, 1, 0, 1, 0, 0, 35, 0, 70, 12, {1, 0, 1, 1, 1, 1, 1}, 0, 0, 0, 0},  // 2 "Select Notes"
    {2, 2, 0, 1, 0, 1, 0, 0, 35, 0, 70, 12, {1, 0, 1, 1, 1, 1, 1}, 0, 0, 0, 0},  // 3 the Pelmora Test
    {0, 2, 0, 1, 0, 0, 0, 1, 60, 0, 50, 12, {1, 0, 1, 1, 1, 1, 1}, 0, 0, 0, 0},  // 4
};
// The table must hold one record per lesson, because lessonSettingsOf reads it at lesson - 1 with
// no other check.
static_assert(std::size(LessonSettings) == LessonSettingsCount);

// Indexed by AssistanceVoice and by SongPartVoice; the replay options' song-part voice menu offers
// only its first four names.
const char* const AssistanceVoiceNames[AssistanceVoiceCount] = {"mute", "flute", "male", "sinus", "female"};
static_assert(std::size(AssistanceVoiceNames) == AssistanceVoiceCount);

uint8_t ShowExerciseOptions = 0;
uint8_t CustomOptionsMode = 0;
int32_t AssistanceVoice = 1;
int32_t CountOffType = 0;
int32_t PitchSensitivitySetting = 50;
int32_t ReplayDisplaySwitches[DisplaySwitchCount] = {1, 1, 1, 1, 1, 1, 1};
int32_t SongPartVoice = 1;
int32_t BeatClickMode = 3;
int32_t PlayAccompaniment = 1;

const LessonSettingsRecord& lessonSettingsOf(int32_t lesson) {
  // Lesson 1..4 maps to index 0..3, so lesson 3 reads LessonSettings[2]; 0 or 5 halts instead of
  // reading outside the table.
  if (lesson < 1 || lesson > LessonSettingsCount) haltWithStop(0, StopExerciseOptionsLesson);
  return LessonSettings[lesson - 1];
}

namespace {
constexpr int32_t IntroductionSettings = 1;

// A byte of the settings replaces only the lowest byte of its working value.
void setLowestByte(int32_t& value, uint8_t byte) {
  // The upper 24 bits survive, so a value of 0x201 given byte 0 becomes 0x200, which is still
  // nonzero.
  value = static_cast<int32_t>((static_cast<uint32_t>(value) & ~0xFFu) | byte);
}
}  // namespace

void copyLessonSettings(int32_t lesson) {
  const LessonSettingsRecord& record = lessonSettingsOf(lesson);
  AssistanceVoice = record.AssistanceVoice;
  CountOffType = record.CountOffType;
  if (lesson == IntroductionSettings) SongTempo = record.SongTempo;
  PitchSensitivitySetting = record.PitchSensitivitySetting;
  // Only the pitch-progression and scope switches come from the record; the other five keep their
  // working values.
  setLowestByte(ReplayDisplaySwitches[PitchProgressionSwitch], record.ReplayDisplaySwitches[PitchProgressionSwitch]);
  setLowestByte(ReplayDisplaySwitches[ScopeSwitch], record.ReplayDisplaySwitches[ScopeSwitch]);
  SongPartVoice = record.SongPartVoice;
  BeatClickMode = record.BeatClickMode;
  // Lesson 1 takes the tempo above but keeps the working accompaniment; lessons 2..4 take the
  // accompaniment but not the tempo.
  if (lesson != IntroductionSettings) setLowestByte(PlayAccompaniment, record.PlayAccompaniment);
}
