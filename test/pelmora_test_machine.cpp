// The Pelmora Test's state machine: preparation, the reference of a block, the count-in, the answer window
// and the hand-over to the score overview; the steps its frames share with the feedback are in
// pelmora_test_steps.cpp.
//
// One question, frame by frame (t is TestFrameClock):
//   SoundReferenceA4   t 0 the reference tone starts, t 40 it stops, t 60 on to prepareExercise
//                      (within a block the state passes, and the frame draws prepareExercise's t 0)
//   prepareExercise    t 0 the target is taken and its tone prepared, "Ready" "Set" "Go!", t 24 on
//   GetExerciseAnswer  t 0..10 a release is dropped, t 11 the tone starts, t 54 it stops,
//                      a release up to t 139 answers, t 140 times out
#include <AL/al.h>

#include "grid/model/area_frequency.h"
#include "grid/model/area_label.h"
#include "grid/model/distance_answer.h"
#include "grid/model/distance_bar.h"
#include "grid/model/grid_layout.h"
#include "grid/model/grid_tables.h"
#include "notation/exercise_parts.h"
#include "notation/pitch_arithmetic.h"
#include "notation/voice_notes.h"
#include "shell/dispatcher.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/clip_batch.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/startup.h"
#include "shell/ui/toolkit.h"
#include "singing/replay_state.h"
#include "test/answer_statistics.h"
#include "test/exercise_pause_screen.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/pelmora_test_frames.h"
#include "test/pelmora_test_screen.h"
#include "users/store/user_data.h"

namespace {
// --- preparation: the frames that do work ---
constexpr int32_t StartRunFrame = 0;
constexpr int32_t ClearStatisticsFrame = 2;
constexpr int32_t LoadPicturesFrame = 3;
constexpr int32_t LoadClipsFrame = 20;
constexpr int32_t SkipToEndFrame = 21;
constexpr int32_t PreparedFrame = 40;

// --- the reference page ---
constexpr int32_t ReferenceToneFrames = 40;
constexpr int32_t ReferencePageFrames = 60;
constexpr int32_t ChordRootNote = 27;  // C4: the voices stand on C4 and the notes above it

constexpr char LoadingPicturesHint[] = "Please wait - loading animation images";
constexpr char LoadingSoundsHint[] = "Please wait - loading animation sounds";

// The machine's own bookkeeping beside its named state.
struct MachineState {
  int32_t initialisationWaitFrames;  // frames waitInitialisation has waited
};
MachineState Machine = {};

// --- preparation (state 0) -------------------------------------------------------------------------------
// The chime and the noise: decoded on workers from the first run's first frame, loaded by its clip frame,
// reused by every later run. A run left before its clip frame leaves them decoded for the next.
ClipBatch TestClipDecoding;

void startTestClipDecoding() {
  if (TestClipsLoaded || !TestClipDecoding.clips.empty()) return;
  std::vector<std::string> paths;
  for (int32_t i = 0; i < TestClipCount; ++i) {
    TestClipNames[i] = SoundsFolder + TestClipFiles[i];
    paths.push_back(TestClipNames[i]);
  }
  startClipBatch(TestClipDecoding, paths);
}

void startRun() {
  NextTestStep = ToAnswer;
  resetTestRun(CurrentLesson);
  // An action left over is the run before's: Return on "Quit" between its last feedback frame and the
  // statistics state would otherwise end this run at its next frame.
  PelmoraTestVariables.PendingAction = ActionNone;
  PelmoraTestVariables.DeferredAction = ActionNone;
  restartFrameSchedule(ScheduleStart::Now);
  resetTakeStart(0);
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  setAlert("", LoadingPicturesHint, "");
  stopTestSource(ClipSource, PreparationSourceStop);
  // The pictures that frame 3 loads and the clips of the clip frame are made ready meanwhile.
  prepareTestPictures();
  prepareGridIcons();
  startTestClipDecoding();
}

void loadTestClips() {
  if (TestClipsLoaded) return;
  alGenBuffers(TestClipBufferCount, TestClipBuffers);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, ClipBuffersStop);
  startTestClipDecoding();
  finishClipBatch(TestClipDecoding);
  for (int32_t i = 0; i < TestClipCount; ++i) {
    if (loadDecodedClip(TestClipDecoding.clips[i], TestClipBuffers[i]) != 1) haltWithStopText(0, ClipLoadStop, TestClipNames[i]);
  }
  TestClipDecoding.clips.clear();  // OpenAL holds the samples now
  TestClipsLoaded = 1;
}

void finishPreparation() {
  // The count restarts with the origin: the loading's frames have raised it, and the next wait would be
  // as many periods long.
  restartFrameSchedule(ScheduleStart::Now);
  const ExercisePart& part = ExerciseParts[0];
  CurrentPartRange = {part.firstNote, part.lastNote};
  CurrentPartReferencePitches = {part.referencePitch, part.randomReferencePitch};
  CurrentPartMode = part.partMode;
  // Identifying the grid distance is answered on the distance bar, whose band takes the pointer from here on.
  if (IdentifyGridDistance) DistanceTest = 1;
  stopTestSource(ClipSource, InitialisedSourceStop);
  setAlert("", "", "");
  lessonprogress = WaitInitialisation;
  focusQuitButton();
}

void runPreparationStep(int32_t frame) {
  switch (frame) {
    case StartRunFrame:
      startRun();
      break;
    case ClearStatisticsFrame:
      clearGridStatistics(OctaveMask);
      break;
    case LoadPicturesFrame:
      // Both picture sets load here, under the loading hint, and not in a frame of a question.
      loadTestPictures();
      loadGridIcons();
      setFrameClock(TestFrameClock, LoadClipsFrame);
      break;
    case LoadClipsFrame:
      loadTestClips();
      setAlert("", LoadingPicturesHint, LoadingSoundsHint);
      break;
    case SkipToEndFrame:
      setFrameClock(TestFrameClock, PreparedFrame);
      break;
    case PreparedFrame:
      finishPreparation();
      break;
    default:
      // Every other frame only draws.
      break;
  }
}

void runPreparationFrame() {
  setChordVoiceNotes(ChordRootNote);
  const int32_t frame = TestFrameClock.value;
  if (frame != StartRunFrame && testActionPending()) {
    runPelmoraTestAction();
    return;
  }
  beginTestFrame();
  drawPreparationHead(frame);
  runPreparationStep(frame);
  drawPreparationTail(frame);
  endTestFrame(false);
}

// --- waitInitialisation (state 1) --------------------------------------------------------------------------
void runWaitInitialisationFrame() {
  Machine.initialisationWaitFrames += 1;
  if (TimerInterval < CaughtUpInterval && Machine.initialisationWaitFrames < InitialisationWaitLimit) return;
  Machine.initialisationWaitFrames = 0;
  resetSongPosition();
  // Set here, not with the run's other values: until now the grid's band for the pointer (wider at 8) is the
  // one of the run before, and it decides whether a pointer resting since the preparation is on the grid.
  TestGridSensitivity = StartingGridSensitivity;
  DelayRequest.flag = 0;
  NextTestStep = ToReference;
  advanceTestStep(0);
  runEnteredStateFrame();
}

// --- SoundReferenceA4 (state 4) -------------------------------------------------------------------------------
void takeEqualReference() {
  std::string noteName, centsText;
  getAreaLabel(ExerciseGrid, static_cast<GridArea>(CurrentTarget), noteName, centsText);
  CurrentTarget = equalReferenceArea(CurrentTarget, centsText);
  getAreaLabel(ExerciseGrid, static_cast<GridArea>(CurrentTarget), noteName, centsText);
  const int32_t noteIndex = parseNoteName(noteName);
  if (noteIndex < GridLowestNote || noteIndex > GridHighestNote) haltWithStop(0, ReferenceStop);
  ReferenceHalfStepArea = halfStepAreaOfNote(noteIndex);
}

void selectReference() {
  const bool blockStart = NoOfExercisesToDo % TargetBlockSize == 0;
  switch (chooseReference(blockStart, EqualTemperedCenter != 0, FixedNote)) {
    case KeepCurrentTarget:
      break;
    case StandardReference: {
      const ReferenceAreas& areas = referenceAreasOf(TestGridSensitivity);
      CurrentTarget = areas.standard;
      ReferenceHalfStepArea = areas.standardHalfStep;
      break;
    }
    case FixedReference: {
      const int32_t i = fixedReferenceIndex(FixedNote);
      CurrentTarget = referenceAreasOf(TestGridSensitivity).fixed[i];
      ReferenceHalfStepArea = halfStepAreaOfNote(FixedReferenceNotes[i]);
      break;
    }
    case EqualReference:
      takeEqualReference();
      break;
    default:
      haltWithStop(0, ReferenceStop);
  }
}

void startReferenceTone() {
  stopVoiceNotes();
  selectReference();
  getAreaLabel(ExerciseGrid, static_cast<GridArea>(CurrentTarget), ReferenceNoteName, ReferenceCentsText);
  hideAllVoiceNotes();
  setChordVoiceNotes(ChordRootNote);
  ToneFrequency = getAreaFrequency(ExerciseGrid, static_cast<GridArea>(CurrentTarget));
  startVoice1Tone(ToneFrequency, TargetToneMs);
}

void leaveReference() {
  setFrameClock(TestFrameClock, 0);
  NextTestStep = ToPrepareExercise;
  advanceTestStep(0);
}

void runReferenceFrame() {
  PitchShiftMode = NoPitchShift;
  if (NoOfExercisesToDo % TargetBlockSize != 0 && !EqualTemperedCenter) {
    leaveReference();
    runEnteredStateFrame();
    return;
  }
  const int32_t frame = TestFrameClock.value;
  if (frame == 0) startReferenceTone();
  if (testActionPending()) {
    runPelmoraTestAction();
    return;
  }
  beginTestFrame();
  drawReferencePage(frame);
  if (frame == ReferenceToneFrames) stopVoiceNotes();
  if (frame >= ReferencePageFrames) leaveReference();
  endTestFrame(true);
}

// --- prepareExercise (state 3) -------------------------------------------------------------------------------------
void prepareQuestion() {
  stopVoiceNotes();
  ToneFrames = 0;
  if (TargetBatch.index == TargetBlockSize) {
    buildTargetBatch(TargetBatch, TestGridSensitivity, OctaveMask);
    TargetBatch.index = 1;
  } else {
    TargetBatch.index += 1;
  }
  PreviousTarget = CurrentTarget;
  CurrentTarget = TargetBatch.positions[TargetBatch.index - 1];
  DistancePoint expected = ExpectedPoint;
  distancePointToArea(ExerciseGrid, TestGridSensitivity, static_cast<GridArea>(PreviousTarget),
                      distancePointRange(TestGridSensitivity).centre, expected);
  ExpectedPoint = expected;
  hideAllVoiceNotes();
  setChordVoiceNotes(ChordRootNote);
  PitchShiftMode = NoPitchShift;
  ToneFrequency = getAreaFrequency(ExerciseGrid, static_cast<GridArea>(CurrentTarget));
  setVoice1Tone(ToneFrequency, TargetToneMs);
  TestPhase = BeforeAnswerWindow;
  TimeoutFlag = 0;
  AnswerArea = NoArea;
  ExercisePrepared = 1;
}

void runPrepareExerciseFrame() {
  if (!ExercisePrepared) prepareQuestion();
  if (testActionPending()) {
    runPelmoraTestAction();
    return;
  }
  const int32_t frame = TestFrameClock.value;
  beginTestFrame();
  drawGetReadyPage(frame);
  if (frame >= CountInFrames) {
    // A press or release made before the question is not its answer.
    if (GridPointer.inside) GridPointerState = PointerResting;
    if (BarPointer.inside) BarPointerState = PointerResting;
    setFrameClock(TestFrameClock, 0);
    NextTestStep = ToAnswerAfterCountIn;
    advanceTestStep(0);
  }
  endTestFrame(true);
}

// --- GetExerciseAnswer (state 5) ----------------------------------------------------------------------------------------
void dropRelease() {
  AnswerTimeStamp = 0;
  AnswerControl = NoAnswerControl;
}

void timeOut(int32_t frame) {
  restartFrameSchedule(ScheduleStart::LastDisplay);
  TimeoutFlag = 1;
  AnswerArea = NoArea;
  AnswerTimeStamp = AnswerStartTime + TimeoutResponseMs;
  AnswerControl = NoAnswerControl;
  LastResponseTime = TimeoutResponseMs;
  AnswerFrame = frame;
  setFrameClock(TestFrameClock, FeedbackFirstFrame);
  lessonprogress = ExerciseFeedback;
}

void runAnswerPhase(int32_t frame) {
  const bool entered = TestPhase != PreviousTestPhase;
  switch (TestPhase) {
    case GetReadyPhase:
      dropRelease();
      break;
    case TonePhase:
      if (entered) {
        showAllVoiceNotes();
        startVoiceSequence(PlayVoice1, 0);
        AnswerStartTime = TimerPorts.now();
        dropRelease();
        ToneFrames = -1;
      }
      ToneFrames += 1;
      break;
    case ExtraTimePhase:
      if (entered) stopVoiceNotes();
      ToneFrames += 1;
      break;
    case TimeoutPhase:
      timeOut(frame);
      break;
    default:
      haltWithStop(TestPhase, UnknownProgressStop);
  }
}

// The area a distance-bar point names relative to the previous target, moved into the target's octave.
int32_t areaOfBarPoint(int32_t point) {
  if (point == NoDistancePoint) return NoArea;
  DistancePoint expected = ExpectedPoint;
  const GridArea laidOff = distancePointToArea(ExerciseGrid, TestGridSensitivity, static_cast<GridArea>(PreviousTarget),
                                               point, expected);
  ExpectedPoint = expected;
  return static_cast<int32_t>(shiftAreaByOctaves(ExerciseGrid, TestGridSensitivity, point, laidOff,
                                                 static_cast<GridArea>(PreviousTarget),
                                                 static_cast<GridArea>(CurrentTarget)));
}

// The candidate answer under the pointer, recomputed every frame.
void trackAnswerPointer() {
  if (GridPointer.inside) {
    HoverFillKind = hoverFillOfState(GridPointerState, HoverFillKind);
    AnswerArea = static_cast<int32_t>(hitTestGrid(TestGridSensitivity, GridPointer));
  }
  if (DistanceTest && BarPointer.inside) {
    HoverFillKind = hoverFillOfState(BarPointerState, HoverFillKind);
    HoveredPoint = hitTestDistanceBar(ExerciseGrid, TestGridSensitivity);
    if (HoveredPoint != NoDistancePoint) AnswerArea = areaOfBarPoint(HoveredPoint);
  }
}

// An answer is the area (or point) of its release, taken at the next frame, wherever the pointer went since.
void takeAnswer(int32_t frame) {
  if (TimeoutFlag || AnswerTimeStamp == 0) return;
  switch (AnswerControl) {
    case GridControl:
      AnswerArea = ReleasedArea;
      GridPointerState = PointerNone;
      break;
    case BarControl:
      HoveredPoint = ReleasedPoint;
      AnswerArea = areaOfBarPoint(HoveredPoint);
      BarPointerState = PointerNone;
      break;
    default:
      return;
  }
  AnswerFrame = frame;
  setFrameClock(TestFrameClock, FeedbackFirstFrame);
  lessonprogress = ExerciseFeedback;
}

void runAnswerFrame() {
  if (testActionPending()) {
    runPelmoraTestAction();
    // A quit has left the question: this frame is the action's.
    if (lessonprogress != GetExerciseAnswer) return;
  }
  const int32_t frame = TestFrameClock.value;
  PreviousTestPhase = TestPhase;
  TestPhase = answerPhaseOfFrame(frame);
  runAnswerPhase(frame);
  noteShownPart(TestPhase);
  beginTestFrame();
  drawAnswerPage(frame);
  trackAnswerPointer();
  drawAnswerPointer();
  drawTextCursor();
  showFrame();
  advanceNoteWobble(NoteWobble.counter);
  stepVoiceSequence();
  takeAnswer(frame);
  if (StopRequest) {
    AnswerTimeStamp = TimerPorts.now();
    setFrameClock(TestFrameClock, FeedbackEndFrame);
    lessonprogress = ExerciseFeedback;
  }
  tickFrameClock(TestFrameClock);
}

// --- statistics (state 7) and finish (state 10) ---------------------------------------------------------------------------
void runStatisticsFrame() {
  stopVoiceNotes();
  restartFrameSchedule(ScheduleStart::LastDisplay);
  for (VoiceNote& note : VoiceNotes) note.frequency = 0.0;
  endTestRun();
  clearTestFocus();
  lessonprogress = Preparation;
  ScreenNumber = ScoreOverviewScreen;
}

void runFinishFrame() {
  constexpr int32_t FirstOtherSource = 2, LastOtherSource = 7;
  for (int32_t n = FirstOtherSource; n <= LastOtherSource; ++n) alSourceStop(SoundSources[n]);
  alDeleteSources(SoundSourceCount, SoundSources);
  alDeleteBuffers(SoundNumberCount, SoundBuffers);
}
}  // namespace

void runEnteredStateFrame() {
  noteShownState(lessonprogress);
  const std::string_view name = testProgressName(lessonprogress);
  if (name.empty()) {
    LessonProgressName = std::to_string(lessonprogress) + "unknown lessonprogress";
    haltWithStop(0, UnknownProgressStop);
  }
  LessonProgressName.assign(name.substr(0, LessonProgressNameCapacity));
  switch (lessonprogress) {
    case Preparation:
      runPreparationFrame();
      break;
    case WaitInitialisation:
      runWaitInitialisationFrame();
      break;
    case Welcome:
      haltWithStop(0, WelcomeStop);
    case PrepareExercise:
      runPrepareExerciseFrame();
      break;
    case SoundReferenceA4:
      runReferenceFrame();
      break;
    case GetExerciseAnswer:
      runAnswerFrame();
      break;
    case ExerciseFeedback:
      runFeedbackFrame();
      break;
    case TestStatistics:
      runStatisticsFrame();
      break;
    case TestFinish:
      runFinishFrame();
      break;
    default:
      haltWithStop(0, UnknownProgressStop);
  }
}

void displayPelmoraTest() { runEnteredStateFrame(); }

// The screen's display, five handlers and shown page, which the screen table binds to its number.
const ScreenRoutines PelmoraTestRoutines = {
    displayPelmoraTest, handlePelmoraTestKey, handlePelmoraTestSpecialKey, handlePelmoraTestMouse,
    handlePelmoraTestMotion, handlePelmoraTestPassiveMotion, shownPelmoraTestPage};
