// The lesson loading screen (screen 11): loads the lesson named by CurrentLesson within one frame and
// moves on to the lesson's first screen. It has a display routine only and draws nothing.
#pragma once

#include "shell/screen_routines.h"

#include <cstdint>

// The singing replay's per-block reference values (BlockReferenceTime, BlockReferenceFrequency,
// BlockReferenceStaffHeight) are cleared at every lesson load, blocks 0..6462.
inline constexpr int32_t ClearedReferenceBlocks = 6463;

// The screen a lesson starts on once it is loaded: the introduction, the empty screen, or the
// exercise options (also for a number that names no lesson, whose set-up then halts).
int32_t firstScreenOfLesson(int32_t lesson);

void displayLessonLoading();
extern const ScreenRoutines LessonLoadingRoutines;  // bound to LessonLoadingScreen by the screen table
