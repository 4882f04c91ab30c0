// The exercise pause screen: two buttons whose codes nothing carries out, and the playback resets.
#include "test/exercise_pause_screen.h"

#include <AL/al.h>

#include <iterator>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_set.h"
#include "shell/ui/widgets.h"
#include "test/note_pictures.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
constexpr int32_t ButtonY0 = 40, ButtonY1 = 60;
constexpr int32_t PauseX0 = 700, PauseX1 = 785;
constexpr int32_t StopX0 = 640, StopX1 = 689;
// Phase 9 stops the sources of the replay's sounds and deletes the sound bank's buffers before 279.
constexpr int32_t FirstStoppedSource = 2, LastStoppedSource = 7;
constexpr int32_t ReleasedSoundBuffers = 279;
static_assert(ReleasedSoundBuffers <= SoundNumberCount);
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ExercisePauseWidgetRecords ExercisePauseWidgets = {};
int32_t ExercisePausePhase = PauseIdle;
int32_t ExercisePausePendingAction = 0;
int32_t ExercisePauseDeferredAction = 0;
int32_t ExercisePauseFont = CaptionFont;
uint8_t ExercisePauseHeld = 0;
ALuint PauseSources[PauseAudioNameCount] = {};
ALuint PauseBuffers[PauseAudioNameCount] = {};

namespace {
ExercisePauseWidgetRecords& W = ExercisePauseWidgets;

// "Stop" is tried before "Pause".
const WidgetBinding Buttons[] = {
    {&W.stop, StopCode, "Release Button to quit exercise", "Click to finish exercise"},
    {&W.pause, PauseCode, "Release Button to continue exercise", "Click to continue exercise"},
};
constexpr int32_t ButtonCount = 2;
static_assert(std::size(Buttons) == ButtonCount);
constexpr int32_t StopButton = 0;

bool pointerPhase(int32_t phase) { return phase >= PauseIdle && phase <= PauseLastPointerPhase; }
bool keyPhase(int32_t phase) { return phase >= PauseFirstKeyPhase && phase <= PauseLastKeyPhase; }
// The screen has no field to type into.
bool noFieldKey(int32_t, uint8_t) { return false; }

void showQuitHint(uint8_t key) {
  if (key == KeyReturn) {
    setAlert("Click \"Quit\"", "to end exercise", "");
  } else {
    setAlert("Click \"Quit\" or hit <Return>", "to end exercise", "");
  }
  AlertKind = 0;
}

// The pointer acts in phases 0..6, keys only in 3..5; every alert kind is dismissed with 0.
const ScreenWidgetSet PointerSet = {Buttons, ButtonCount, &ExercisePausePhase, pointerPhase,
                                    &ExercisePausePendingAction, &ExercisePauseDeferredAction,
                                    StopButton, nullptr, nullptr, showQuitHint, 0, 0};
const ScreenWidgetSet KeySet = {Buttons, ButtonCount, &ExercisePausePhase, keyPhase,
                                &ExercisePausePendingAction, &ExercisePauseDeferredAction,
                                StopButton, nullptr, noFieldKey, showQuitHint, 0, 0};

// Keys go to the key set, the pointer to the pointer set.
const ScreenWidgetSet& setFor(ScreenEvent event) {
  return event == ScreenEvent::Key || event == ScreenEvent::SpecialKey ? KeySet : PointerSet;
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------
void setupExercisePause() {
  ExercisePausePhase = PauseIdle;
  createWidget(0, W.pause, KindPushButton, PauseX0, PauseX1, ButtonY0, ButtonY1, StateNormal, 1, "Pause", nullptr);
  createWidget(0, W.stop, KindPushButton, StopX0, StopX1, ButtonY0, ButtonY1, StateNormal, 1, "Stop", &W.pause);
  ExercisePauseFont = CaptionFont;
  loadAllNoteImages();
}

// --- input handlers -------------------------------------------------------------------------------
void handleExercisePauseKey(unsigned char key, int x, int y) {
  // An alert goes with Return or Escape in every phase the pointer acts in, as a left release would.
  if (alertShowing()) {
    if (key == KeyReturn || key == KeyEscape) handleWidgetSetMouse(PointerSet, LeftButton, ButtonUp, 0, 0);
    return;
  }
  handleWidgetSetKey(KeySet, key, x, y);
}

// --- display routine ------------------------------------------------------------------------------
namespace {
// The take in the recording stays as it is.
void resetPlaybackState() {
  resetSongPosition();
  resetTakeStart(-1);
  DelayRequest.flag = 0;
  ExercisePauseHeld = 0;
}

// No error query follows these calls.
void releaseAudio() {
  for (int32_t s = FirstStoppedSource; s <= LastStoppedSource; ++s) stopSource(SoundSources[s]);
  alDeleteSources(SoundSourceCount, SoundSources);
  alDeleteBuffers(ReleasedSoundBuffers, SoundBuffers);
  for (ALuint source : PauseSources) stopSource(source);
  alDeleteSources(PauseAudioNameCount, PauseSources);
  alDeleteBuffers(PauseAudioNameCount, PauseBuffers);
}
}  // namespace

bool exercisePauseFrameRuns(int32_t phase, uint8_t deadlineWake, uint8_t delayRequested, uint8_t held) {
  if (!deadlineWake || delayRequested) return true;
  return phase == PauseDeadlinePhase && !held;
}

void displayExercisePause() {
  if (!exercisePauseFrameRuns(ExercisePausePhase, DeadlineWake, DelayRequest.flag, ExercisePauseHeld)) return;
  switch (ExercisePausePhase) {
    case PauseResetPlayback:
      resetPlaybackState();
      break;
    case PauseReleaseAudio:
      releaseAudio();
      break;
    default:
      // The other phases of 0..6 do nothing.
      if (ExercisePausePhase < PauseIdle || ExercisePausePhase > PauseLastPointerPhase) {
        haltWithStop(0, StopExercisePausePhase);
      }
      break;
  }
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines ExercisePauseRoutines = {
    .display = displayExercisePause, .key = handleExercisePauseKey, .setup = setupExercisePause,
    .widgetSetFor = setFor};
