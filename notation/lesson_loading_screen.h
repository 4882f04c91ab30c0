// The lesson loading screen (screen 11): loads the lesson named by CurrentLesson within one frame and
// moves on to the lesson's first screen. It draws nothing; its set-up starts a lesson.
#pragma once

#include "shell/screen_routines.h"

#include <cstdint>

// The singing replay's per-block reference values (BlockReferenceTime, BlockReferenceFrequency,
// BlockReferenceStaffHeight) are cleared at every lesson load, blocks 0..6462.
inline constexpr int32_t ClearedReferenceBlocks = 6463;

// The screen a lesson starts on once it is loaded: the introduction, the empty screen, or the
// exercise options (also for a number that names no lesson, whose set-up then halts).
int32_t firstScreenOfLesson(int32_t lesson);

// A lesson starts (the lesson choice sets this screen up as it hands over): the exercise screens are set up
// afresh, the pause and then the options with the lesson's settings, whatever the lesson.
void setupLessonLoading();
void displayLessonLoading();
extern const ScreenRoutines LessonLoadingRoutines;  // bound to LessonLoadingScreen by the screen table
