// Inside the Pelmora Test screen: the steps its frames share, the feedback state's frame and the pages drawn.
#pragma once

#include <cstdint>

#include "test/pelmora_test_logic.h"

// NextTestStep: what advanceTestStep does next.
enum TestStep : int32_t {
  ToAnswer = 1,
  ToPrepareExercise = 2,
  ToReference = 3,
  ToAnswerAfterCountIn = 4,
  ToFeedback = 5,
  ToLessonChoice = 6,
};

// --- the state machine (pelmora_test_machine.cpp) ------------------------------------------------------------
// The frame of the state in lessonprogress. A state that passes without drawing (waitInitialisation once the
// timer has caught up, the reference within a block) runs it for the state it enters, so that the frame is
// not lost: the next question's "Get Ready" follows the feedback's last frame at the next tick.
void runEnteredStateFrame();

// --- frame steps (pelmora_test_steps.cpp): shared by the machine and the feedback, calling neither ----------
bool testActionPending();
// The colour buffer cleared, the depth test on with GL_LESS.
void beginTestFrame();
// Flush and swap; in the question states the note wobbles and the voices step; the clock ticks.
void endTestFrame(bool questionState);
void clearTestFocus();
void focusQuitButton();
// Voice 1 set to a sine of frequency Hz for lengthMs and started alone.
void startVoice1Tone(double frequency, int32_t lengthMs);
// Stops SoundSources entry n; an OpenAL error halts with stopNumber.
void stopTestSource(int32_t n, int32_t stopNumber);
// The chime and the spare source stopped, then the step in NextTestStep: the answer, the next question or
// reference, the feedback, or the way back to the lesson choice at the run's end.
void advanceTestStep(uint8_t flag);
// What the frame being drawn shows, for the rig's report: its state (as the frame starts), then its part.
void noteShownState(int32_t state);
void noteShownPart(int32_t part);

// --- the feedback (state 6, pelmora_test_feedback.cpp) -------------------------------------------------------
void runFeedbackFrame();

// --- pages -----------------------------------------------------------------------------------------------------
void drawPreparationHead(int32_t frame);
void drawPreparationTail(int32_t frame);
void drawReferencePage(int32_t frame);
void drawGetReadyPage(int32_t frame);
void drawAnswerPage(int32_t frame);
// The area or distance point under the pointer, as trackAnswerPointer left them.
void drawAnswerPointer();
// Returns the feedback line it drew.
FeedbackLine drawFeedbackPage(int32_t frame, FeedbackOutcome outcome, bool blockEnd);
