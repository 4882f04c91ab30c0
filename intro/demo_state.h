// State of the introduction's mock-up of the Pelmora Test: the inputs of its demonstrated grid and the
// values of the demonstrated question, written by the topic scripts and the demonstrated test screen.
#pragma once

#include <cstdint>

#include "shell/pointer_record.h"

// --- the introduction instance's inputs of the grid engine -------------------------------------
extern int32_t DemoGridSensitivity;    // 1..12
extern int32_t DemoTestedPosition;     // the tested area (the right answer), 1 for none
extern int32_t DemoReferencePosition;  // the reference area, 1 for none
extern int32_t DemoPitchShiftMode;     // 0..4, 2 meaning no shift
extern uint8_t DemoDistanceTest;       // the demonstrated answers are on the distance bar
extern int32_t DemoQuestionsLeft;      // the "Notes To Do" box
extern int32_t DemoAllowedErrors;      // the "Allowed Errors" box
extern PointerRecord DemoBarPointer;   // x and y stay 0; the flag is only ever cleared

// --- the demonstrated question (phase, pointer and timing are in grid_render_binding.h) ----------
extern int32_t DemoSavedSensitivity;   // the sensitivity kept while an area of another one is drawn
extern int32_t DemoAnswerArea;         // the demonstrated answer, 1 after a time-out
extern uint8_t DemoAddDistance;        // the add-distance exercise: the bar's frame is red
extern int32_t DemoPreviousPhase;      // DemoPhase before this frame's update (screen 4 with its clock)
extern int32_t DemoQuestionFrames;     // frames since the tone started
extern int32_t DemoQuestionStart;      // elapsed ms at the tone's start
extern int32_t DemoAnswerStamp;        // elapsed ms of the answer
extern int32_t DemoAnswerTime;         // ms shown after the answer, 6000 after a time-out
extern int32_t DemoAnswerFrames;       // frames from the question's start to the answer
extern int32_t DemoAnswerCount;        // answers given in the mock-up; every tenth shows the statistic
extern uint8_t DemoGridPointerInside;  // the demonstrated pointer is over the grid ..
extern int32_t DemoGridPointerState;   // .. in this WidgetState (0, 1 over, 2 pressed, 4 released)
extern uint8_t DemoBarPointerInside;   // the same over the distance bar; the lesson never sets it
extern int32_t DemoBarPointerState;
extern int32_t DemoDistancePoint;      // the DistancePoint of the demonstrated answer
extern int32_t DemoExpectedPoint;      // the DistancePoint of the right answer
extern double DemoToneFrequency;       // Hz of the tone last queued
