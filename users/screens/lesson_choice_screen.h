// The lesson choice screen (screen 6): the Pelmora Test with its starting grid sensitivity and octave rows,
// the introduction, another user, or the end; it hands the test its settings and stores them for the user.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string_view>

#include "notation/lesson_loading.h"
#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t LessonChoiceWorkingPhase = 2;
inline constexpr int32_t LessonRowCount = 8;
inline constexpr int32_t OctaveRowCount = 4;
inline constexpr int32_t LessonTitleCount = 5;  // lessons 0..4
inline constexpr int32_t LastLessonPage = 15;
// The lessons that the lesson choice opens: 1 the introduction, 2 the note selection exercise, 3 the
// Pelmora Test. The rows after 3 name lessons without screens and do nothing.
inline constexpr int32_t FirstLessonWithScreen = 1;
inline constexpr int32_t LastLessonWithScreen = 3;

// Action codes; a row's code is its base plus its row number 1..8.
inline constexpr int32_t LessonRowCodeBase = 9;     // 10..17, Return only
inline constexpr int32_t IntroToggleCodeBase = 17;  // 18..25, posted by nothing
inline constexpr int32_t StatisticsCode = 26;       // posted by nothing
inline constexpr int32_t OptionsToggleCode = 29;    // posted by nothing
inline constexpr int32_t PreviousPageCode = 30;
inline constexpr int32_t NextPageCode = 31;
inline constexpr int32_t PreviousLessonCode = 32;   // posted by nothing
inline constexpr int32_t NextLessonCode = 33;       // posted by nothing
inline constexpr int32_t IntroductionCode = 36;
inline constexpr int32_t StartTestCode = 38;
inline constexpr int32_t LessonChoiceExitCode = 40;
inline constexpr int32_t ChangeUserCode = 41;
inline constexpr int32_t EasyTestCode = 48;
inline constexpr int32_t SensitivityMenuCode = 51;  // on the left press

inline constexpr int32_t SensitivityListOwner = 1;

inline constexpr int32_t StopLessonPage = 6517;         // a lesson page outside 1..15 at the entry step
inline constexpr int32_t StopStartingSensitivity = 6518;  // a stored starting sensitivity outside 1..12

// The Pelmora Test's options as this screen hands them on; no control changes them.
struct TestOptionsRecord {
  uint8_t DistanceTest;
  uint8_t IdentifyGridDistance;
  uint8_t ShowGridPosition;
  uint8_t EqualTemperedCenter;
  int32_t FixedNote;
};

struct LessonChoiceWidgetRecords {
  Widget lessonRows[LessonRowCount];  // never drawn; Return only
  Widget introToggles[LessonRowCount];  // never drawn
  Widget previousPage;                // never drawn; Return only
  Widget nextPage;                    // never drawn; Return only
  Widget startTest;
  Widget optionsToggle;               // never drawn
  Widget easyTest;
  Widget sensitivityMenu;
  Widget introduction;
  Widget exit;
  Widget changeUser;
};

// --- kept for the program's life ------------------------------------------------------------------
extern ScreenVariables LessonChoiceVariables;
extern LessonChoiceWidgetRecords LessonChoiceWidgets;
extern const char* const LessonTitles[LessonTitleCount];

// --- reloaded for every chosen user, kept between visits -------------------------------------------
extern int32_t LessonPage;                 // 1 in practice
extern int32_t FirstLessonOfPage;
extern int32_t ChosenStartingSensitivity;  // 1..12, shown in the sensitivity menu
extern uint8_t OctaveFlags[OctaveRowCount];  // f1 (C2-C3, the lowest) .. f4 (C5-C6); non-zero: selected
extern uint8_t RowSkipIntro[LessonRowCount];
extern TestOptionsRecord ChosenTestOptions;

// Pure: the lesson whose title row r (1..8) shows, and its title ("" beyond the table).
int32_t lessonOfRowCaption(int32_t firstLessonOfPage, int32_t row);
const char* lessonTitle(int32_t lesson);
// Pure: the user's name as the header shows it: the characters that stand before "Tessitura:", a blank apart.
std::string_view headerUserName(std::string_view name);
// Pure: OctaveMask from the four flags, bit 3 the lowest row.
int32_t octaveMaskOf(const uint8_t (&flags)[OctaveRowCount]);
// Pure: the shades over the octave picture's rows whose flag is 0, relative to the picture's origin.
ShapeList octaveShadeShapes(const uint8_t (&flags)[OctaveRowCount]);

// Prepares the screen for CurrentUser: its lesson, its stored octave rows and starting sensitivity.
void enterLessonChoice();
void drawOctaveSelectionPicture(int32_t x, int32_t y);

void handleLessonChoiceSpecialKey(int key, int x, int y);
void handleLessonChoiceMouse(int button, int state, int x, int y);
void drawLessonChoiceButtons();
void runLessonChoiceAction();
void displayLessonChoice();
extern const ScreenRoutines LessonChoiceRoutines;  // bound to LessonChoiceScreen by the screen table
