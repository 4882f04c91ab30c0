// The steps the Pelmora Test's frames share, below both the state machine and its feedback: the frame's
// beginning and end, the focus, the target's tone, the change of state, and what the last frame showed.
#include <AL/al.h>
#include <GL/gl.h>

#include "notation/voice_notes.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/startup.h"
#include "shell/ui/toolkit.h"
#include "test/pelmora_test_frames.h"
#include "test/pelmora_test_screen.h"

namespace {
// What the steps keep between frames.
struct StepsState {
  ShownPage shown;  // the state and part of the page that the last frame drew
};
// The record starts zeroed, so until a state is noted, shownPelmoraTestPage reports state 0 and
// part 0.
StepsState Steps = {};
}  // namespace

void stopTestSource(int32_t n, int32_t stopNumber) {
  alSourceStop(SoundSources[n]);
  // alGetError also returns an error left pending by any earlier AL call, and such an error halts
  // the run here too.
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, stopNumber);
}

bool testActionPending() {
  return PelmoraTestVariables.PendingAction != 0 || PelmoraTestVariables.DeferredAction != 0;
}

void beginTestFrame() {
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

// Showing the frame comes first. The note wobble and the voice sequence advance only in question
// states. The frame clock ticks on every frame.
void endTestFrame(bool questionState) {
  showFrame();
  if (questionState) {
    advanceNoteWobble(NoteWobble.counter);
    stepVoiceSequence();
  }
  tickFrameClock(TestFrameClock);
}

void clearTestFocus() {
  // The previous widget's focus flag is cleared first, so two widgets never both carry focus.
  if (FocusedWidget != nullptr) FocusedWidget->focus = 0;
  FocusedWidget = nullptr;
}

void focusQuitButton() {
  clearTestFocus();
  TestQuitButton.focus = 1;
  FocusedWidget = &TestQuitButton;
}

void startVoice1Tone(double frequency, int32_t lengthMs) {
  setVoice1Tone(frequency, lengthMs);
  showAllVoiceNotes();
  startVoiceSequence(PlayVoice1, 0);
}

void advanceTestStep(uint8_t flag) {
  (void)flag;
  // The chime and spare sources are stopped whatever the step, before the switch runs.
  stopSource(SoundSources[ChimeSource]);
  stopSource(SoundSources[SpareSource]);
  switch (NextTestStep) {
    case ToAnswer:
      setFrameClock(TestFrameClock, 0);
      lessonprogress = GetExerciseAnswer;
      break;
    case ToPrepareExercise:
    case ToReference:
    case ToAnswerAfterCountIn: {
      // The step's value indexes this table directly. Entries 0 and 1 are padding, so only the
      // three steps handled by this case read a state from it.
      constexpr int32_t NextState[] = {0, 0, PrepareExercise, SoundReferenceA4, GetExerciseAnswer};
      stopSource(SoundSources[ChimeSource]);
      stopSource(SoundSources[ClipSource]);
      ExercisePrepared = 0;
      setFrameClock(TestFrameClock, 0);
      lessonprogress = NextState[NextTestStep];
      break;
    }
    case ToFeedback:
      stopSource(SoundSources[ChimeSource]);
      stopSource(SoundSources[ClipSource]);
      // The feedback restarts the frame schedule now, and its clock starts at FeedbackFirstFrame,
      // so the feedback page's frame tests count from there.
      restartFrameSchedule(ScheduleStart::Now);
      setFrameClock(TestFrameClock, FeedbackFirstFrame);
      lessonprogress = ExerciseFeedback;
      break;
    case ToLessonChoice:
      stopSource(SoundSources[ChimeSource]);
      stopSource(SoundSources[ClipSource]);
      stopTestSource(ClipSource, ClipSourceStop);
      endTestRun();
      clearTestFocus();
      // The next step and the state are reset here, so the next run of the screen starts from
      // preparation and then goes to the answer.
      NextTestStep = ToAnswer;
      setFrameClock(TestFrameClock, 0);
      ScreenNumber = LessonChoiceScreen;
      lessonprogress = Preparation;
      break;
    default:
      haltWithStop(NextTestStep, TestStepStop);
  }
}

// Noting a new state resets the part to 0. noteShownPart changes only the part, so it must come
// after the state is noted in the same frame.
void noteShownState(int32_t state) { Steps.shown = {state, 0}; }

void noteShownPart(int32_t part) { Steps.shown.part = part; }

ShownPage shownPelmoraTestPage() { return Steps.shown; }
