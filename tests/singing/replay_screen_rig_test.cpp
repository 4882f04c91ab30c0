// The replay screen's state machine in a real window under the rig, frame by frame, with a capture device that
// always holds a block and a recorder in place of the sounds: the count-off, the played blocks, pause, seek and
// resume, quit, the take's end back on the options screen, and the score overview's booking of the take.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/frame_report.h"
#include "shell/frame_timer.h"
#include "shell/startup.h"
#include "shell/ui/toolkit.h"
#include "singing/recording_files.h"
#include "singing/replay_overview_screen.h"
#include "singing/replay_controls.h"
#include "singing/replay_screen.h"
#include "singing/replay_take.h"
#include "test/test_state.h"
#include "tests/rig/machine_wait.h"
#include "tests/singing/replay_fixture.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/score_overview_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

using namespace replay_fixture;

namespace {

namespace fs = std::filesystem;

std::string captionOf(const Widget& widget) { return std::string(textOf(widget.caption)); }

// --- the clock and a capture device that fills in step with it -----------------------------------------------
int32_t Now = 100000;
int32_t Armed = 0;
struct ClockedDevice {
  int32_t startedAt;
  int32_t stoppedAt;  // -1 while running
  int64_t taken;
};
ClockedDevice Device = {0, 0, 0};
int32_t deviceAvailable() {
  const int32_t until = Device.stoppedAt >= 0 ? Device.stoppedAt : Now;
  const int64_t captured = static_cast<int64_t>(until - Device.startedAt) * SampleRate / 1000;
  return static_cast<int32_t>(std::max<int64_t>(captured - Device.taken, 0));
}
// Every read is one block the replay drained.
const CaptureDeviceBinding Clocked = {
    deviceAvailable,
    [](int16_t*, int32_t count) {
      Device.taken += count;
      drainedBlocks() += 1;
    },
    [] { Now += 1; },  // a poll's millisecond
    [] {
      if (CaptureRunning) return;
      Device = {Now, -1, 0};
      CaptureRunning = 1;
    },
    [] {
      if (!CaptureRunning) return;
      Device.stoppedAt = Now;
      CaptureRunning = 0;
    },
};

void displayCurrentScreen() {
  switch (ScreenNumber) {
    case ReplayScreen:
      displayReplay();
      break;
    case ReplayOverviewScreen:
      displayReplayOverview();
      break;
    case ScoreOverviewScreen:
      displayScoreOverview();
      break;
    default:
      break;
  }
}

class ReplayScreenRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("PELMORA_TEST_TMP");
    root = fs::path(tmp != nullptr ? tmp : "/tmp") / ("replay-rig-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "ResourceFiles");
    ReplayIo = &RecordingPorts;
    setupReplay();  // at start-up, before any lesson
    loadFixtureSong(root);
    createUsersFile("Singer", "secret words");
    loadScoreFile();
    chooseUser(0);
    CurrentLesson = FixtureLesson;
    TimerPorts = {[] { return Now; }, deviceAvailable, [] { return false; }, displayCurrentScreen,
                  [](int32_t ms, int32_t) { Armed = ms; }};
    TickCount = 0;
    ScheduleOrigin = Now;
    TimerInterval = 46;
    startEngine();
    CaptureDeviceCalls = Clocked;
    RecorderClock = [] { return Now; };
    setupReplayOverview();
    ShowExerciseOptions = 0;
  }
  void TearDown() override {
    stopEngine();
    RecorderClock = nullptr;
    SungTakeOfRun = nullptr;
    fs::remove_all(root);
  }

  // The fixture sung in tune from samples: `seconds` long, sines at the notes' pitches.
  void writeSungTake(double seconds) {
    std::vector<int16_t> take(static_cast<size_t>(seconds * 44100), 0);
    for (int32_t n = NoteC; n < SongNoteCount; ++n) {
      const SongNote& note = SongNotes[n];
      const size_t from = note.startMs * 441 / 10, to = (note.startMs + note.durationMs) * 441 / 10;
      for (size_t i = from; i < to && i < take.size(); ++i) {
        take[i] = static_cast<int16_t>(std::lround(20000.0 * std::sin(2 * 3.14159265358979 * hertzOf(note.noteIndex) * i / 44100.0)));
      }
    }
    writeTake(take);
  }
  void writeTake(const std::vector<int16_t>& take) {
    fs::create_directories(fs::path(recordingFilePath()).parent_path());
    std::ofstream(recordingFilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(take.data()), static_cast<std::streamsize>(take.size() * 2));
  }

  // One call of the frame timer; its clock then runs for the wait it armed.
  void step() {
    onFrameTimer(FrameTimerValue);
    Now += Armed;
  }
  template <typename Predicate>
  bool runUntil(Predicate done, int32_t limit = 5000) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // The options screen opened from the results, the page hidden: the replay starts.
  void openFromTheResults() {
    ReplayOverviewFromResults = 1;
    ScreenNumber = ReplayOverviewScreen;
    step();
    ASSERT_EQ(ScreenNumber, ReplayScreen);
  }
  static bool playing() { return replayprogress == ReplayPlaying && ReplayStarted && !ResumeRequested; }

  static int32_t glutYOf(int32_t yUp) { return WindowSize.height - yUp; }
  void pointerAt(Widget& widget, int32_t relativeX, int32_t state) {
    handleReplayMouse(LeftButton, state, widget.x0 + relativeX, glutYOf((widget.y0 + widget.y1) / 2));
  }
  // A press, a frame, a release and what the frames make of it.
  void clickAt(Widget& widget, int32_t relativeX) {
    pointerAt(widget, relativeX, ButtonDown);
    step();
    pointerAt(widget, relativeX, ButtonUp);
    runUntil([] { return ReplayPendingAction == 0 && ReplayDeferredAction == 0; }, 20);
  }
  void click(Widget& widget) { clickAt(widget, (widget.x1 - widget.x0) / 2); }

  fs::path root;
};

TEST_F(ReplayScreenRigTest, WithoutACountOffTheTakeStartsAtOnce) {
  writeSungTake(3.0);
  openFromTheResults();
  bool countedIn = false;
  ASSERT_TRUE(runUntil([&] {
    countedIn = countedIn || replayprogress == PrepareBarCountOff || replayprogress == BarCountOff;
    return playing();
  }));
  EXPECT_FALSE(countedIn);
  EXPECT_EQ(LessonProgressName, "Replay");
  const auto upload = std::find_if(soundCalls().begin(), soundCalls().end(), [](const SoundCall& c) { return c.op == "upload"; });
  ASSERT_NE(upload, soundCalls().end());
  EXPECT_EQ(upload->entry, ExportSampleCount) << "only the take's samples go to OpenAL";
  EXPECT_EQ(ExportSampleCount, 3 * 44100);
  EXPECT_TRUE(playedOn(ClickSourceEntry).empty());
  EXPECT_TRUE(CaptureRunning);
  ASSERT_TRUE(runUntil([] { return BlockCounter == 3; }));
  EXPECT_EQ(drainedBlocks(), 4);
}

// A 4/4 bar at 500 ms: the count-off's first frame clicks, 42 frames take a block each, the clicks sound on the
// beats between blocks and the take starts on the next downbeat.
TEST_F(ReplayScreenRigTest, ACountOffBarOfFourBeatsAtFiveHundredMs) {
  writeSungTake(3.0);
  CountOffType = CountOffOn;
  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return replayprogress == BarCountOff; }));
  EXPECT_EQ(CountOffLastBlock, 42);
  ASSERT_TRUE(runUntil([] { return replayprogress == ReplayPlaying; }));
  EXPECT_EQ(drainedBlocks(), 42);
  ASSERT_TRUE(runUntil([] { return playing(); }));
  std::vector<int32_t> clicks;
  int32_t takeAt = 0;
  for (const SoundCall& call : soundCalls()) {
    if (call.op == "play" && call.entry == ClickSourceEntry) clicks.push_back(call.at);
    if (call.op == "take") takeAt = call.at;
  }
  ASSERT_EQ(clicks.size(), 4u);
  for (size_t beat = 1; beat < clicks.size(); ++beat) EXPECT_NEAR(clicks[beat] - clicks[0], 500 * beat, 3) << beat;
  EXPECT_NEAR(takeAt - clicks[0], 2000, 3) << "the take starts on the downbeat after the bar";
  EXPECT_EQ(NextCountMark, 1) << "the take's first count sounded at its start";
  // The melody keeps time with the take, not with the count-off's last part of a block.
  SongPartVoice = SineVoice;
  ASSERT_TRUE(runUntil([] { return NextMelodyNote > LoudD; }));
  std::vector<int32_t> notes;
  for (const SoundCall& call : soundCalls())
    if (call.op == "play" && call.entry == MelodySourceEntry) notes.push_back(call.at - takeAt);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[0], SongNotes[NoteC].startMs, 3);
  EXPECT_NEAR(notes[1], SongNotes[LoudD].startMs, 3);
}

// Pause, the slider released 225 pixels along a take of 900 blocks: blocks 0..450 re-scored; resume from there.
TEST_F(ReplayScreenRigTest, PauseSeekAndResume) {
  writeTake(std::vector<int16_t>(900 * 2048, 0));
  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return BlockCounter == 10; }));
  ASSERT_EQ(RecordedBlocks, 900);
  click(ReplayWidgets.pause);
  EXPECT_EQ(replayprogress, ReplayFrozen);
  EXPECT_EQ(captionOf(ReplayWidgets.pause), "Resume");
  EXPECT_FALSE(CaptureRunning);
  EXPECT_EQ(FrozenView.nextMelodyNote, NextMelodyNote);
  const int32_t frozenAt = BlockCounter;
  for (int32_t i = 0; i < 5; ++i) step();
  EXPECT_EQ(BlockCounter, frozenAt) << "frozen";
  clickAt(ReplayWidgets.slider, 225);
  EXPECT_EQ(BlockCounter, 450);
  EXPECT_EQ(RescoreBlock, 450);
  EXPECT_EQ(SamplesConsumed, 451 * 2048);
  EXPECT_EQ(CaptureClock, static_cast<int32_t>(std::nearbyint(451 * 2048 / 44.1)));
  EXPECT_EQ(FrozenView.songTime, CaptureClock);
  click(ReplayWidgets.pause);  // "Resume"
  EXPECT_EQ(captionOf(ReplayWidgets.pause), "Pause");
  ASSERT_TRUE(runUntil([] { return replayprogress == ReplayPlaying; }, 5));
  EXPECT_EQ(ReplayPlaybackOffset, 450 * 2048);
  ASSERT_TRUE(runUntil([] { return BlockCounter == 451; }));
  EXPECT_TRUE(CaptureRunning);
  const auto resumed = std::find_if(soundCalls().rbegin(), soundCalls().rend(), [](const SoundCall& c) { return c.op == "take"; });
  ASSERT_NE(resumed, soundCalls().rend());
  EXPECT_EQ(resumed->entry, 450 * 2048);
}

TEST_F(ReplayScreenRigTest, TheSliderFreezesAPlayingTakeAndAResumeAtItsEndEndsIt) {
  writeTake(std::vector<int16_t>(100 * 2048, 0));
  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return BlockCounter == 5; }));
  clickAt(ReplayWidgets.slider, 449);
  EXPECT_EQ(replayprogress, ReplayFrozen);
  EXPECT_EQ(BlockCounter, 100) << "the far right of the slider is the take's last block";
  click(ReplayWidgets.pause);
  ASSERT_TRUE(runUntil([] { return ScreenNumber != ReplayScreen; }, 20));
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen) << "one block past the end, the take is over";
  EXPECT_EQ(replayprogress, ReplayPreparation);
}

TEST_F(ReplayScreenRigTest, QuitFromTheFrozenReplayAndFromTheKeys) {
  writeSungTake(3.0);
  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return BlockCounter == 2; }));
  click(ReplayWidgets.pause);
  ASSERT_EQ(replayprogress, ReplayFrozen);
  click(ReplayWidgets.quit);
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen);
  EXPECT_EQ(replayprogress, ReplayPreparation);
  EXPECT_FALSE(CaptureRunning);

  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return BlockCounter == 2; }));
  handleReplayKey('x', 0, 0);
  EXPECT_EQ(std::string(textOf(AlertLines.line1)), "Click \"Quit\" or hit <Return>");
  handleReplayKey(KeyEscape, 0, 0);
  EXPECT_FALSE(alertShowing());
  moveFocusTo(ReplayWidgets.quit);
  handleReplayKey(KeyReturn, 0, 0);
  ASSERT_TRUE(runUntil([] { return ScreenNumber != ReplayScreen; }, 5));
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen);
}

// A clock of real milliseconds that notes, at every reading, how many frames the window has shown: the frames
// shown between two readings were swapped between them. The seek reads it at every block, which places each
// frame within a block's time; a seek that never read it would show one gap as long as itself. A reading that
// sees a new frame also notes how long the machine has kept the process waiting, so that a gap is judged by the
// program's own part of it.
struct ClockReading {
  machine_wait::Mark at;  // its wait only where the frames shown changed
  int32_t framesShown;
};
std::vector<ClockReading>& clockReadings() {
  static std::vector<ClockReading> readings;
  return readings;
}
int32_t readRealClock() {
  std::vector<ClockReading>& readings = clockReadings();
  const bool newFrame = readings.empty() || readings.back().framesShown != FramesShown;
  const machine_wait::Mark at = newFrame ? machine_wait::mark() : machine_wait::Mark{machine_wait::wallMs(), 0.0};
  readings.push_back({at, FramesShown});
  return static_cast<int32_t>(std::fmod(at.wall, 1e9));
}

// A seek to the end of a 300 s take re-scores its 6459 blocks in one frame: the window shows a frame at
// least every 100 ms of the program's own time throughout, and the progress at most once a frame period
// (46.44 ms).
TEST_F(ReplayScreenRigTest, ASeekToTheEndOfALongTakeKeepsShowingFramesAtTheFrameRate) {
  writeTake(std::vector<int16_t>(RecordingCapacity, 0));
  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return BlockCounter == 2; }));
  ASSERT_GT(RecordedBlocks, 6400);
  click(ReplayWidgets.pause);
  ASSERT_EQ(replayprogress, ReplayFrozen);
  pointerAt(ReplayWidgets.slider, 449, ButtonDown);
  displayReplay();  // the held slider shows where it stands
  pointerAt(ReplayWidgets.slider, 449, ButtonUp);

  const auto fakeClock = TimerPorts.now;
  TimerPorts.now = readRealClock;
  clockReadings().clear();
  readRealClock();
  displayReplay();  // the seek
  clockReadings().push_back({machine_wait::mark(), FramesShown});  // with the machine's wait, frame or not
  TimerPorts.now = fakeClock;
  ASSERT_EQ(BlockCounter, seekBlockOf(449, RecordedBlocks)) << "the slider's last pixel: the take's end";
  ASSERT_GT(BlockCounter, 6400);

  const std::vector<ClockReading>& readings = clockReadings();
  const double elapsed = readings.back().at.wall - readings.front().at.wall;
  const int32_t shown = readings.back().framesShown - readings.front().framesShown;
  machine_wait::Mark lastShown = readings.front().at;
  double longestGap = 0.0, longestOwnGap = 0.0;
  const auto gapUntil = [&](const machine_wait::Mark& at) {
    longestGap = std::max(longestGap, at.wall - lastShown.wall);
    longestOwnGap = std::max(longestOwnGap, machine_wait::ownMs(lastShown, at));
    lastShown = at;
  };
  for (size_t i = 1; i + 1 < readings.size(); ++i) {
    if (readings[i].framesShown != readings[i - 1].framesShown) gapUntil(readings[i].at);
  }
  gapUntil(readings.back().at);
  std::printf("the seek to block %d: %d frames in %.0f ms, the longest gap %.0f ms, of the program's own time %.0f ms\n",
              BlockCounter, shown, elapsed, longestGap, longestOwnGap);
  EXPECT_LE(longestOwnGap, 100.0) << shown << " frames in " << elapsed << " ms";
  EXPECT_GE(shown, 2) << "the progress and the sought place";
  EXPECT_LE(shown, std::floor(elapsed / 46) + 2) << "the progress at most once a period, then the sought place";
}

// The take played to its end: back on the options screen, and the score overview books it for the user.
TEST_F(ReplayScreenRigTest, TheEndOfTheTakeReturnsAndTheScoreOverviewBooksIt) {
  writeSungTake(5.0);
  setupScoreOverview();
  ExerciseType = SongExercise;
  openFromTheResults();
  ASSERT_TRUE(runUntil([] { return ScreenNumber != ReplayScreen; }));
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen);
  EXPECT_EQ(BlockCounter, RecordedBlocks);
  EXPECT_FALSE(CaptureRunning);
  EXPECT_EQ(ReplayScores.noteOk, SongNoteCount) << "the rest and every note sung in tune";
  EXPECT_GT(ReplayScores.pitchHit, 60);
  EXPECT_EQ(NextMelodyNote, SongNoteCount + 1) << "every note sounded";
  ASSERT_EQ(SungTakeOfRun, &ReplayTake);
  step();  // the options page, drawn
  EXPECT_EQ(ReplayOverviewVariables.ScreenPhase, ReplayOverviewWorkingPhase);

  ScreenNumber = ScoreOverviewScreen;
  const int32_t c = SongNotes[NoteC].noteIndex;
  const int32_t notesBefore = noteStatisticOf(UserRecords[CurrentUserIndex], c).notes;
  step();
  const NoteStatistic& c4 = noteStatisticOf(UserRecords[CurrentUserIndex], c);
  EXPECT_EQ(c4.notes, notesBefore + 1);
  EXPECT_GT(c4.hits, 5);
  int32_t tessitura = 0;
  EXPECT_EQ(getPersonalScore(CurrentLesson, CurrentUser, tessitura), ReplayScores.pitchHit);
  step();  // the score overview, drawn
  // Booked once: the next entry adds nothing of it.
  EXPECT_EQ(SungTakeOfRun, nullptr);
  ScoreOverviewVariables.ScreenPhase = EntryPhase;
  step();
  EXPECT_EQ(noteStatisticOf(UserRecords[CurrentUserIndex], c).notes, notesBefore + 1);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow("replay screen rig test");
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  initProjection();
  glutDisplayFunc([] {});
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  return RUN_ALL_TESTS();
}
