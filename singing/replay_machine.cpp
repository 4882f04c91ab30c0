// The replay screen's state machine: preparation, the wait for the timer, the count-off, the played blocks,
// the frozen replay with its seek, and the resume.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "notation/exercise_parts.h"
#include "notation/pitch_arithmetic.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/text_entry.h"
#include "singing/analysis_window.h"
#include "singing/beat_marker.h"
#include "singing/block_analysis.h"
#include "singing/capture_step.h"
#include "singing/pitch_detector.h"
#include "singing/recording.h"
#include "singing/replay_controls.h"
#include "singing/replay_options.h"
#include "singing/replay_ports.h"
#include "singing/replay_scoring.h"
#include "singing/replay_screen.h"
#include "singing/replay_sheet.h"
#include "singing/replay_sounds.h"
#include "singing/replay_take.h"
#include "singing/rescoring.h"
#include "singing/sheet_shift.h"
#include "test/test_state.h"

// --- constants ---------------------------------------------------------------------------------------------
namespace {
struct StateName {
  int32_t state;
  const char* name;
};
constexpr StateName StateNames[] = {
    {ReplayPreparation, "preparation"},
    {PrepareBarCountOff, "prepareBarCountOff"},
    {BarCountOff, "BarCountOff"},
    {ReplayAnimation1, "animation1"},
    {ReplayExercisePart1, "ExercisePart1"},
    {WaitReplayInitialisation, "waitReplayInitialisation"},
    {ReplayPlaying, "Replay"},
    {ReplayFrozen, "Freeze"},
    {ResumeReplay, "ResumeReplay"},
    {ReplayFinish, "finish"},
};
static_assert(std::size(StateNames) == 10);
constexpr char UnknownStateText[] = "unknown replayprogress";

constexpr int32_t CountOffPicture = 6;
constexpr char CountOffHeadline[] = "Prepare for listening to the replay";
constexpr int32_t ReplayPicture = 10;
constexpr char ReplayHeadline[] = "Analyze your performance -> learn";
constexpr int32_t CountOffAnimationFrames = 24;
constexpr double PickupTicksPerBeat = 16.0;
constexpr double BeatUnitOfQuarters = 4.0;
constexpr int32_t MarkedBlockHits = 6;
// The replay's first sheet timing, until a lesson's loader sets its own.
constexpr double FirstMsPerBeat = 2000.0;
constexpr double SheetSpeedBase = 2100.0, SheetSpeedScale = 0.034, SheetWidthPixels = 1280.0;
// The sources the unreachable finish stops.
constexpr int32_t FirstFinishedSource = 2, LastFinishedSource = 7;
}  // namespace

// --- pure ------------------------------------------------------------------------------------------------------
const char* replayProgressName(int32_t state) {
  for (const StateName& row : StateNames) {
    if (row.state == state) return row.name;
  }
  return "";
}

int32_t countOffLastBlockOf(int32_t pickupTicks, double msPerBeat, int32_t beatUnit, int32_t beatsPerBar) {
  long double length = 0.0L;
  if (pickupTicks != 0) {
    length = pickupTicks * static_cast<long double>(msPerBeat) / PickupTicksPerBeat;
  } else if (beatUnit > 0 && beatsPerBar > 0) {
    length = static_cast<long double>(msPerBeat) * BeatUnitOfQuarters / beatUnit * beatsPerBar;
  }
  if (!std::isfinite(length)) length = 0.0L;
  return std::max(platform::roundHalfEven32(length / BlockStepMs) - 1, 1);
}

int32_t seekBlockOf(int32_t relativeX, int32_t recordedBlocks) {
  if (recordedBlocks <= 0) return 0;
  const int32_t block = platform::roundHalfEven32(static_cast<long double>(relativeX) / SliderTravel * recordedBlocks);
  return std::clamp(block, 0, recordedBlocks);
}

int32_t countOffAnimationFrame(int32_t elapsedMs, double msPerBeat) {
  if (!(msPerBeat > 0.0) || !std::isfinite(msPerBeat)) return 0;
  const double intoBeat = elapsedMs - std::trunc(elapsedMs / msPerBeat) * msPerBeat;
  const int32_t r = platform::roundHalfEven32(intoBeat);
  const int32_t frame = static_cast<int32_t>(std::trunc(r / (msPerBeat / CountOffAnimationFrames)));
  return std::clamp(frame, 0, CountOffAnimationFrames - 1);
}

int32_t countOffFirstNote() {
  for (int32_t i = 0; i < SongNoteCount; ++i) {
    if (SongNotes[i].letter != RestLetter) return SongNotes[i].noteIndex;
  }
  return 0;
}

// --- set-up ------------------------------------------------------------------------------------------------------
namespace {
int32_t sheetViewSpanOf(float speed) {
  if (!(speed > 0.0f) || !std::isfinite(speed)) return NoEventDeadline;
  return platform::roundHalfEven32(std::fmin(SheetWidthPixels / speed, NoEventDeadline));
}
}  // namespace

void setupReplay() {
  replayprogress = ReplayPreparation;
  ReplayPartIndex = 0;
  resetSongPosition();
  resetTakeStart(-1);
  ReplayIo->makeTakeSource();
  MsPerBeat = FirstMsPerBeat;
  SheetScrollSpeed = static_cast<float>(SheetSpeedBase / MsPerBeat * SheetSpeedScale * SpeedFactor);
  SheetViewSpan = sheetViewSpanOf(SheetScrollSpeed);
  createReplayWidgets();
}

// --- the frames ------------------------------------------------------------------------------------------------
namespace {
bool actionPending() { return ReplayPendingAction != ActionNone || ReplayDeferredAction != ActionNone; }

// Every drawn frame of the screen starts on a cleared picture.
void beginReplayFrame() { glClear(GL_COLOR_BUFFER_BIT); }

void drawControls() {
  drawReplayNavigation();
  drawReplayButtons();
  drawReplaySlider();
}

void soundDueEvents() {
  playCountMarks(CaptureClock, NextCountMark);
  playMelodyNote(CaptureClock, NextMelodyNote);
  playChord(CaptureClock, NextChord);
}

// A frame woken for an event deadline sounds what is due and draws nothing.
void runDeadlinePass() {
  switch (replayprogress) {
    case BarCountOff:
      if (CountOffBlock >= 0) playCountOffClick(CaptureClock, NextCountMark);
      break;
    case ReplayPlaying:
    case ResumeReplay:
      soundDueEvents();
      runReplayAction();
      break;
    default:
      break;  // no state but these sounds anything
  }
}

void showPauseButton() {
  ReplayWidgets.pause.value = 1;
  setShortText(ReplayWidgets.pause.caption, "Pause");
}

// --- preparation (0) ---
void runPreparationFrame() {
  AlertKind = 0;
  rescoreRecording();
  SeekRequested = 0;
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  setAlert("", "", "");
  moveFocusTo(ReplayWidgets.quit);
  restartFrameSchedule(ScheduleStart::Now);
  replayprogress = WaitReplayInitialisation;
}

// --- waitReplayInitialisation (6) ---
// The song from its start, unsounded, with the engine's melody and chord silent, the capture clock at 0 and
// the block counter at the take's first block.
void resetForTake() {
  resetSongPosition();
  DelayRequest.flag = 0;
  resetTakeStart(0);
  SamplesConsumed = 0;
  CaptureClock = 0;
  unsoundSong();
}

void runWaitInitialisationFrame() {
  moveFocusTo(ReplayWidgets.quit);
  if (TimerInterval < ReplayWaitInterval) return;
  resetForTake();
  showPauseButton();
  restartFrameSchedule(ScheduleStart::Now);
  SeekRequested = 0;
  // Only the take's own samples go to OpenAL.
  ReplayIo->uploadTake(RecordingBuffer, std::clamp(ExportSampleCount, 0, RecordingCapacity));
  CountOffStart = ScheduleOrigin;
  CountOffBeat = 0;
  CountOffBlock = -1;
  replayprogress = CountOffType != NoCountOff ? PrepareBarCountOff : ReplayPlaying;
  resetSheetShift();
  ReplayStarted = 0;
  ResumeRequested = 0;
}

// --- prepareBarCountOff (1) ---
void saveReplayState() {
  SavedReplayState = {BlockCounter,     SamplesConsumed,    CaptureClock,       NextCountMark,
                      NextMelodyNote,   NextChord,          SongTime,           SheetView,
                      SheetShift.rising, SheetShift.active, SheetShift.startTime, CurrentNoteIndex,
                      SongTimeOffset};
}

void restoreReplayState() {
  const SavedReplayRecord& s = SavedReplayState;
  BlockCounter = s.blockCounter;
  SamplesConsumed = s.samplesConsumed;
  CaptureClock = s.captureClock;
  NextCountMark = s.nextCountMark;
  NextMelodyNote = s.nextMelodyNote;
  NextChord = s.nextChord;
  SongTime = s.songTime;
  SheetView = s.sheetView;
  SheetShift.rising = s.shiftRising;
  SheetShift.active = s.shiftActive;
  SheetShift.startTime = s.shiftStartTime;
  CurrentNoteIndex = s.currentNoteIndex;
  SongTimeOffset = s.songTimeOffset;
}

void runPrepareCountOffFrame() {
  saveReplayState();
  SongTimeOffset = 0;
  ReplayScores = {};
  ReplayPartIndex = 0;
  enterReplayPart(0);
  beginReplayFrame();
  drawControls();
  endScreenFrame();
  if (LastDisplayTime - CountOffStart <= CountOffSettleMs) return;
  CountOffStart = LastDisplayTime;
  CountOffLastBlock = countOffLastBlockOf(PickupTicks, MsPerBeat, BeatUnit, BeatsPerBar);
  CountOffBlock = -1;
  replayprogress = BarCountOff;
}

// --- BarCountOff (2) ---
int32_t countOffNote() {
  switch (CountOffType) {
    case CountOffWithFirstNote:
      return countOffFirstNote();
    case CountOffWithRefNote:
      return CurrentPartReferencePitches.referencePitch;
    case CountOffWithRandomNote:
      return CurrentPartReferencePitches.randomReferencePitch;
    default:
      return 0;  // a count-off without a note
  }
}

void startCountOff() {
  EventDeadlines[ClickDeadline] = 0;
  CountOffStart = LastDisplayTime;
  CaptureDeviceCalls.start();
  playCountOffClick(LastDisplayTime - CountOffStart, NextCountMark);
  const int32_t note = countOffNote();
  if (note != 0) playMelodyNoteInVoice(AssistanceVoice, note, PlainAccent);
}

void endCountOff() {
  if (ClickSounding != 0) {
    ReplayIo->stopSource(ClickSourceEntry);
    ClickSounding = 0;
  }
  if (MelodySounding != 0) {
    ReplayIo->stopSource(MelodySourceEntry);
    MelodySounding = 0;
  }
  resetSheetShift();
  // The first block of the take waits for the count-off's next step: the downbeat.
  DelayRequest = {1, CaptureClock};
  restoreReplayState();
  unsoundCountMarks();
  NextCountMark = 0;
  ReplayStarted = 0;
  replayprogress = ReplayPlaying;
}

void runCountOffFrame() {
  CountOffBlock += 1;
  if (CountOffBlock == 0) {
    startCountOff();
    return;
  }
  if (actionPending()) {
    runReplayAction();
    return;
  }
  drainCaptureBlock();
  SamplesConsumed += BlockSamples;
  beginReplayFrame();
  drawCountOffAnimation(countOffAnimationFrame(LastDisplayTime - CountOffStart, MsPerBeat));
  drawControls();
  drawAlertBoxNarrow(CountOffPicture, CountOffHeadline);
  endScreenFrame();
  if (CountOffBlock >= CountOffLastBlock) endCountOff();
}

// --- Replay (7) ---
void startTake() {
  DelayRequest.flag = 0;
  ReplayStarted = 1;
  resetTakeScoring();
  CaptureDeviceCalls.start();
  // The count-off leaves part of a block waiting; the take's clock starts with the take.
  dropWaitingCapture();
  ReplayPlaybackOffset = 0;
  ReplayIo->playTakeFrom(0);
  // resetTakeScoring has put the accompaniment's offset back at 0 with the song position.
  if (PlayAccompaniment) {
    ReplayIo->playSourceFrom(AccompanimentSourceEntry, AccompanimentOffset);
    AccompanimentPaused = 0;
  }
  // The take's own samples stay as they are: an export after the replay writes them whole.
  soundDueEvents();
}

void resumeTake() {
  DelayRequest.flag = 0;
  ResumeRequested = 0;
  CaptureDeviceCalls.start();
  ReplayIo->playTakeFrom(ReplayPlaybackOffset);
  if (PlayAccompaniment) {
    ReplayIo->playSourceFrom(AccompanimentSourceEntry, AccompanimentOffset);
    AccompanimentPaused = 0;
  }
  soundDueEvents();
}

// The scope shows the window at position with the detector's events in it.
void showWindowInScope(int32_t position) { markPitchEvents(measureAnalysisWindow(position)); }

void scoreTakeBlock() {
  scoreOnsetAndAdvance(ReplayPartIndex);
  drainCaptureBlock();
  showWindowInScope(ReplayAnalysisPosition);
  SamplesConsumed += BlockSamples;
  ReplayAnalysisPosition = nextReplayAnalysisPosition(ReplayAnalysisPosition);
  const int32_t block = BlockCounter;
  BlockStaffHeight[block] = frequencyToStaffHeight(BlockFrequency[block]);
  if (BlockMarks[block] != 0) HitStreak += MarkedBlockHits;
  scoreBlock();
  placeBlockOnSheet(block);
  trackNoteLoudness(BlockStartSample, BlockPeak[block], BlockPeakOffset[block]);
  moveBeatMarker();
}

// A resume from the take's last block plays one block past it, and ends there.
void endTakeWhenOver() {
  if (BlockCounter < RecordedBlocks) return;
  if (RecordedBlocks != -1 && BlockCounter > RecordedBlocks + 1) haltWithStop(0, StopTakeOverrun);
  releaseReplayAudio();
  restartFrameSchedule(ScheduleStart::Now);
  clearFocus();
  replayprogress = ReplayPreparation;
  ScreenNumber = ReplayOverviewScreen;
  bindReplayTakeForScores();
}

void playBlock() {
  if (actionPending()) {
    runReplayAction();
    return;
  }
  scoreTakeBlock();
  beginReplayFrame();
  drawReplaySheet({CaptureClock, NextMelodyNote, NextChord});
  drawControls();
  drawAlertBoxNarrow(ReplayPicture, ReplayHeadline);
  endScreenFrame();
  startSheetShift();
  endTakeWhenOver();
  finishPartAt(BlockCounter);
}

void runReplayFrame() {
  if (!ReplayStarted) {
    startTake();
  } else if (ResumeRequested) {
    resumeTake();
  } else {
    playBlock();
  }
}

// --- Freeze (8) ---
// A seek re-scores every block up to the sought one within its frame: thousands near the end of a long take.
// Its progress shows at once and then at most once a frame period, never once a block, so that the window
// keeps showing frames at the frame rate instead of swapping for seconds.
struct SeekShowing {
  bool shown;        // the progress has shown in this seek
  int32_t shownAt;   // when, ms of the frame timer's clock
};
SeekShowing Seek = {};

void showSeekProgress() {
  const int32_t now = TimerPorts.now();
  if (Seek.shown && now - Seek.shownAt < BlockStepMs) return;
  Seek = {true, now};
  drawRescoreSlider();
  drawTextCursor();
  drawAlertBoxNarrow(ReplayPicture, ReplayHeadline);
  endScreenFrame();
}

void seek() {
  SeekRequested = 0;
  BlockCounter = seekBlockOf(ReplayWidgets.slider.relativeX, RecordedBlocks);
  Seek = {};
  rescoreBlocks(showSeekProgress);
  showWindowInScope(std::max(ReplayAnalysisPosition - BlockSamples, 0));
  BlockStartSample = SamplesConsumed;
  SongTime = platform::roundHalfEven32(static_cast<long double>(SamplesConsumed) * 1000.0L / SampleRate);
  CaptureClock = SongTime;
  FrozenView = {SongTime, NextMelodyNote, NextChord};
  stepSheetShift();
  moveBeatMarker();
  beginReplayFrame();
  drawReplaySheet(FrozenView);
  drawControls();
  endScreenFrame();
  startSheetShift();
}

void runFreezeFrame() {
  if (actionPending()) runFrozenReplayAction();
  if (SeekRequested) {
    seek();
    return;
  }
  beginReplayFrame();
  drawReplaySheet(FrozenView);
  drawControls();
  drawAlertBoxNarrow(ReplayPicture, ReplayHeadline);
  endScreenFrame();
}

// --- ResumeReplay (9) ---
void runResumeFrame() {
  ReplayPlaybackOffset = BlockCounter * BlockSamples;
  AccompanimentOffset = BlockCounter * BlockSamples;
  CaptureClock = platform::roundHalfEven32(BlockCounter * BlockStepMs);
  showPauseButton();
  ResumeRequested = 1;
  replayprogress = ReplayPlaying;
}

// --- finish (12) ---
void runFinishFrame() {
  for (int32_t entry = FirstFinishedSource; entry <= LastFinishedSource; ++entry) ReplayIo->stopSource(entry);
  ReplayIo->deleteSoundBank();
  ReplayIo->deleteTakeSource();
}
}  // namespace

void displayReplay() {
  const char* name = replayProgressName(replayprogress);
  if (*name == '\0') {
    LessonProgressName = std::string(UnknownStateText) + std::to_string(replayprogress);
    haltWithStop(0, StopUnknownReplayProgress);
  }
  LessonProgressName = name;
  const bool takeStarting = replayprogress == ReplayPlaying && !ReplayStarted;
  if (!takeStarting && DeadlineWake && !DelayRequest.flag) {
    runDeadlinePass();
    return;
  }
  switch (replayprogress) {
    case ReplayPreparation:
      runPreparationFrame();
      break;
    case WaitReplayInitialisation:
      runWaitInitialisationFrame();
      break;
    case PrepareBarCountOff:
      runPrepareCountOffFrame();
      break;
    case BarCountOff:
      runCountOffFrame();
      break;
    case ReplayPlaying:
      runReplayFrame();
      break;
    case ReplayFrozen:
      runFreezeFrame();
      break;
    case ResumeReplay:
      runResumeFrame();
      break;
    case ReplayFinish:
      runFinishFrame();
      break;
    default:
      haltWithStop(0, StopReplayStateWithoutFrame);
  }
}

// The screen's display and five handlers, which the screen table binds to its number.
const ScreenRoutines ReplayRoutines = {
    displayReplay, handleReplayKey, handleReplaySpecialKey, handleReplayMouse, handleReplayMotion,
    handleReplayPassiveMotion};
