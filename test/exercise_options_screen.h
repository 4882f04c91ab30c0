// The exercise options screen (screen 12): the lesson's settings copied into the working options, and
// either the exercise at once or the page of note pictures with "Go", "Exit" and "Overview".
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/screen_routines.h"
#include "shell/ui/toolkit_state.h"

// --- the page -----------------------------------------------------------------------------------
enum ExerciseOptionsPhaseValue : int32_t {
  OptionsFirstFrame = 0,
  OptionsPage = 1,
  OptionsSoundNote = 2,  // entered by nothing
  OptionsShowNote = 3,
  OptionsHoldNote = 4,
  OptionsQuiet = 5,
};
// Action codes of the page besides the toolkit's.
inline constexpr int32_t GoCode = 27;
inline constexpr int32_t AlertKind1Code = 37;  // alert answers, which this page ignores
inline constexpr int32_t AlertKind2Code = 38;
inline constexpr int32_t AlertKind3Code = 39;
inline constexpr int32_t ExitProgramCode = 50;
inline constexpr int32_t OpenVoiceListCode = 54;
inline constexpr int32_t OverviewCode = 59;
inline constexpr int32_t VoiceListOwner = 3;
inline constexpr int32_t VoiceListRows = 4;  // "female" is filled but lies beyond the count

inline constexpr int32_t AcceptMinimumEntry = 1;
inline constexpr int32_t RandomPickEntry = 2;

inline constexpr int32_t NotePictureToggleCount = 52;  // C2..C6 and the repeated C3, C4, C5
inline constexpr int32_t SelectedNoteSlots = 18;       // slots 1..18
inline constexpr int32_t EmptySlotNote = 74;

inline constexpr int32_t StopStartExerciseLesson = 7752;    // startExercise with a lesson outside 2..4

struct ExerciseOptionsWidgetRecords {
  Widget go;
  Widget voiceMenu;
  Widget customToggle;
  Widget acceptMinimum;
  Widget randomPick;
  Widget pitchToggle;
  Widget amplitudeToggle;
  Widget scopeToggle;
  Widget spareToggle;
  Widget notePictures[NotePictureToggleCount];
  Widget exit;
  Widget overview;
};

// --- kept for the program's life ------------------------------------------------------------------
extern ExerciseOptionsWidgetRecords ExerciseOptionsWidgets;
extern int32_t ExerciseOptionsPhase;
extern int32_t ExerciseOptionsFrame;
extern int32_t ExerciseOptionsFont;
extern int32_t ExerciseOptionsPendingAction;
extern int32_t ExerciseOptionsDeferredAction;
extern uint8_t SpareOptionSwitch;   // nothing sets it
extern uint8_t NotePickFlags[NotePictureToggleCount];  // nothing sets them
extern int32_t SelectedNotes[SelectedNoteSlots + 1];   // slots 1..18; nothing writes them
extern int32_t SelectedNoteCount;
extern int32_t ShownNote;           // the note phases 2..4 show
extern int32_t AcceptMinimum;       // 30..200, default 72
extern int32_t RandomPick;          // 1..200, default 10

// Pure: where note picture i (0..51, creation order) lies, and which note it shows (NoteIndex 3..51).
struct NotePicturePlace {
  int32_t x0, x1, y0, y1;
  int32_t noteIndex;
};
NotePicturePlace notePicturePlace(int32_t picture);
// Pure: the lower left corner of selected-notes slot 1..18.
struct SlotOrigin {
  int32_t x, y;
};
SlotOrigin selectedNoteSlotOrigin(int32_t slot);

void setupExerciseOptions();
void startExercise();
void runExerciseOptionsAction();
void drawExerciseOptionsButtons();
void drawExerciseOptionsPicture();
void drawSelectedNotePicture(int32_t noteIndex, int32_t slot);
void displayExerciseOptions();
extern const ScreenRoutines ExerciseOptionsRoutines;  // bound to ExerciseOptionsScreen by the screen table
