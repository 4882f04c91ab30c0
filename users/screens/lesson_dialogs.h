// The three lesson dialogs: lesson overview (screen 14), exercise info (15) and listen sample (16).
// Each shows the user, tessitura and lesson with one or two buttons that restart the dialog itself.
#pragma once

#include <AL/al.h>

#include <cstdint>

#include "notation/lesson_loading.h"  // the lessons' names the dialogs show
#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"

inline constexpr int32_t DialogWorkingPhase = 1;
inline constexpr int32_t ChangeLessonCode = 26;  // "ChangeLesson" on the overview; not posted by Return

inline constexpr int32_t ListenSampleLength = 3000;  // ms
inline constexpr int32_t ListenSampleBufferCount = 3;
// The listen-sample counter runs while it is below (3000 + 20000) ms in frames: 0..495.
inline constexpr long double ListenSampleCycleMs = 20000.0L;
// The exercise-info counter runs 0..111.
inline constexpr int32_t ExerciseInfoCycleFrames = 112;

inline constexpr int32_t StopListenSampleBuffers = 8505;  // OpenAL reports an error after the entry's buffers
inline constexpr int32_t StopListenSampleRewind = 8501;   // OpenAL reports an error after "Close" rewound source 1
inline constexpr int32_t StopListenSampleField = 8510;    // codes 3 or 4 with a field being edited

// Pure: the counters after a drawn frame.
int32_t nextExerciseInfoCounter(int32_t counter);
int32_t nextListenSampleCounter(int32_t counter);

// --- kept for the program's life ------------------------------------------------------------------
struct LessonOverviewWidgetRecords {
  Widget start;
  Widget changeLesson;
};
extern ScreenVariables LessonOverviewVariables;
extern LessonOverviewWidgetRecords LessonOverviewWidgets;
extern ScreenVariables ExerciseInfoVariables;
extern Widget ExerciseInfoCloseButton;
extern ScreenVariables ListenSampleVariables;
extern Widget ListenSampleCloseButton;
extern ALuint ListenSampleBuffers[ListenSampleBufferCount];  // made at every entry; nothing fills them

void setupLessonOverview();
void drawLessonOverviewButtons();
void runLessonOverviewAction();
void displayLessonOverview();
extern const ScreenRoutines LessonOverviewRoutines;  // bound to LessonOverviewScreen by the screen table

void setupExerciseInfo();
void drawExerciseInfoButtons();
void runExerciseInfoAction();
void displayExerciseInfo();
extern const ScreenRoutines ExerciseInfoRoutines;  // bound to ExerciseInfoScreen by the screen table

void setupListenSample();
void drawListenSampleButtons();
void runListenSampleAction();
void displayListenSample();
extern const ScreenRoutines ListenSampleRoutines;  // bound to ListenSampleScreen by the screen table
