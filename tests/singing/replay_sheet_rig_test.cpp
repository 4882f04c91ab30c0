// The replay's song sheet in a real window under the rig, with the generated data folder's lessons and
// pictures: each lesson song replayed through the replay screen with a take sung partly in tune and partly
// out of it, kept as screenshots at the take's start, in the middle of a page turn and near its end in
// test-output/singing of the build folder, with what each must show checked by its pixels.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "notation/lesson_loading.h"
#include "shell/frame_timer.h"
#include "shell/media/image_steps.h"
#include "shell/startup.h"
#include "singing/recording_files.h"
#include "singing/replay_overview_screen.h"
#include "singing/replay_controls.h"
#include "singing/replay_screen.h"
#include "singing/replay_sheet.h"
#include "singing/sheet_shift.h"
#include "tests/notation/staff_screenshot.h"
#include "tests/singing/replay_fixture.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

using namespace replay_fixture;

namespace {

namespace fs = std::filesystem;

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
const CaptureDeviceBinding Clocked = {
    deviceAvailable,
    [](int16_t*, int32_t count) { Device.taken += count; },
    [] { Now += 1; },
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
  if (ScreenNumber == ReplayScreen) displayReplay();
  if (ScreenNumber == ReplayOverviewScreen) displayReplayOverview();
}

struct Rgb {
  int r, g, b;
};
bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// Pixels of the box x0..x1, y0..y1 (inclusive) near a colour.
int pixelsOf(Rgb colour, int x0, int y0, int x1, int y1) {
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int count = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) count += near({rgba[i], rgba[i + 1], rgba[i + 2]}, colour) ? 1 : 0;
  return count;
}
constexpr Rgb Black = {0, 0, 0};
constexpr Rgb InBand = {0, 140, 0};      // a sung block inside its note's band
constexpr Rgb BelowBand = {255, 0, 255};  // ... below it
constexpr Rgb AboveBand = {204, 204, 0};  // ... above it
constexpr Rgb ShiftBand = {255, 255, 0};

// A song of the sheet's marks for the lesson folder of SelectNotesLesson: a key of two sharps, beams of eighths
// and sixteenths, a triplet, slurs, accidentals, a loud, a soft and a staccato note, and rests.
constexpr char SignsNotes[] =
    "X:1\r\nT:Signs\r\nC:The sheet's marks\r\nM:4/4\r\nL:1/8\r\nQ:1/4=80\r\nK:D\r\n"
    "d2 (3cBA LB2 z2 | ^c/d/e/f/ g>f Te2 z2 | (fedc) =c2 _B2 | .d4 z2 z |]\r\n";
constexpr char SignsChords[] =
    "X:1\r\nT:Signs\r\nM:4/4\r\nL:1/8\r\nQ:1/4=80\r\nK:D\r\n\"D\"z8 | \"A7\"z8 | \"G\"z8 | \"D\"z8 |]\r\n";
constexpr char SignsParts[] = "Song\r\n1.0\r\n0;10;f;3-51;a;27;n.\r\n11;22;f;3-51;a;31;n.\r\n";

// A lesson song as the generator writes it, or (with notes) a song of the test's own in the lesson's folder.
struct SheetSong {
  int32_t lesson;
  const char* name;
  const char* notes;
  const char* chords;
  const char* parts;
};
const SheetSong Songs[] = {
    {IntroductionLesson, "Introduction", nullptr, nullptr, nullptr},
    {SelectNotesLesson, "Lesson1", nullptr, nullptr, nullptr},
    {PelmoraTestLesson, "Lesson2", nullptr, nullptr, nullptr},
    {SelectNotesLesson, "Signs", SignsNotes, SignsChords, SignsParts},
};

class ReplaySheetRigTest : public ::testing::TestWithParam<SheetSong> {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("PELMORA_GENERATED_DATA");
    ASSERT_NE(data, nullptr) << "PELMORA_GENERATED_DATA names the generated data folder";
    Generated = data;
    ImagesFolder = Generated + "/images.prod/";
    for (int32_t s = FirstImages6Step; s <= LastImages6Step; ++s) loadImages6Step(s);
    for (int32_t s = FirstContinueImages6Step; s <= LastContinueImages6Step; ++s) continueImages6Step(s);
    for (int32_t s = FirstImages7Step; s <= LastImages7Step; ++s) loadImages7Step(s);
  }
  void SetUp() override {
    const char* tmp = std::getenv("PELMORA_TEST_TMP");
    root = fs::path(tmp != nullptr ? tmp : "/tmp") / ("replay-sheet-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "ResourceFiles");
    const SheetSong& song = GetParam();
    const std::string folder = lessonFolderName(song.lesson);
    fs::copy(fs::path(Generated) / folder, root / folder, fs::copy_options::recursive);
    if (song.notes != nullptr) {
      const auto write = [&](const char* file, const char* text) {
        std::ofstream(root / folder / file, std::ios::binary | std::ios::trunc) << text;
      };
      write("ABC-Notes.txt", song.notes);
      write("ABC-Chords.txt", song.chords);
      write("ExerciseParts.txt", song.parts);
    }
    DataFolder = root.string() + "/";
    ReplayIo = &RecordingPorts;
    setupReplay();
    PitchSensitivity = 50.0;
    SpeedFactor = 1.0;
    ASSERT_TRUE(loadLessonFolder(song.lesson, HighTessitura));
    createUsersFile("Singer", "secret words");
    loadScoreFile();
    chooseUser(0);
    CurrentLesson = song.lesson;
    TimerPorts = {[] { return Now; }, deviceAvailable, [] { return false; }, displayCurrentScreen,
                  [](int32_t ms, int32_t) { Armed = ms; }};
    TickCount = 0;
    ScheduleOrigin = Now;
    TimerInterval = 46;
    startEngine();
    CaptureDeviceCalls = Clocked;
    setupReplayOverview();
    ShowExerciseOptions = 0;
    std::fill(std::begin(ReplayDisplaySwitches), std::end(ReplayDisplaySwitches), 1);
    ReplayDisplaySwitches[PitchEnvelopeSwitch] = song.lesson == PelmoraTestLesson ? 1 : 0;
    RhythmKick = 1;
  }
  void TearDown() override {
    stopEngine();
    fs::remove_all(root);
  }

  // The song sung from samples, 80% of each note: in tune in its first and last thirds, a wrong stretch in
  // the middle (a semitone and a half sharp, then flat, by turns), then two seconds of silence.
  void writeTakeOfTheSong() {
    const SongNote& closing = SongNotes[SongNoteCount];
    std::vector<int16_t> take(static_cast<size_t>((closing.startMs + 2000) * 44.1), 0);
    for (int32_t n = 0; n < SongNoteCount; ++n) {
      const SongNote& note = SongNotes[n];
      if (note.letter == RestLetter) continue;
      const bool wrong = n >= SongNoteCount / 3 && n < 2 * SongNoteCount / 3;
      const double cents = wrong ? (n % 2 == 0 ? 150.0 : -150.0) : 0.0;
      const double hz = hertzOf(note.noteIndex) * std::pow(2.0, cents / 1200.0);
      const size_t from = static_cast<size_t>(note.startMs * 44.1);
      const size_t to = static_cast<size_t>((note.startMs + 0.8 * note.durationMs) * 44.1);
      for (size_t i = from; i < to && i < take.size(); ++i) {
        take[i] = static_cast<int16_t>(std::lround(18000.0 * std::sin(2 * M_PI * hz * (i - from) / 44100.0)));
      }
    }
    fs::create_directories(fs::path(recordingFilePath()).parent_path());
    std::ofstream(recordingFilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(take.data()), static_cast<std::streamsize>(take.size() * 2));
  }

  void step() {
    onFrameTimer(FrameTimerValue);
    Now += Armed;
  }
  template <typename Predicate>
  bool runUntil(Predicate done, int32_t limit = 3000) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  // The frame the replay just showed, drawn again into the back buffer and kept under its name.
  void shoot(const std::string& moment) {
    glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawReplaySheet({CaptureClock, NextMelodyNote, NextChord});
    drawReplayNavigation();
    drawReplayButtons();
    drawReplaySlider();
    glFlush();
    const char* output = std::getenv("PELMORA_TEST_OUTPUT");
    ASSERT_NE(output, nullptr);
    fs::create_directories(output);
    const std::string path = std::string(output) + "/" + GetParam().name + "-" + moment + ".png";
    EXPECT_TRUE(staff_screenshot::saveBackBuffer(path, WindowSize.width, WindowSize.height)) << path;
    std::printf("screenshot %s\n", path.c_str());
  }

  static inline std::string Generated;
  fs::path root;
};

TEST_P(ReplaySheetRigTest, ATakeAtItsStartInAPageTurnAndNearItsEnd) {
  writeTakeOfTheSong();
  ReplayOverviewFromResults = 1;
  ScreenNumber = ReplayOverviewScreen;
  step();
  ASSERT_EQ(ScreenNumber, ReplayScreen);
  ASSERT_TRUE(runUntil([] { return replayprogress == ReplayPlaying && ReplayStarted && BlockCounter >= 0; }));

  // The start: the second note under way.
  const int32_t secondNote = std::min(2, SongNoteCount - 1);
  ASSERT_TRUE(runUntil([&] { return NextMelodyNote > secondNote; }));
  shoot("start");
  for (int y : {360, 380, 400, 420, 440, 480, 500, 520, 540, 560}) {
    EXPECT_GT(pixelsOf(Black, 160, y - 1, 1120, y - 1), 600) << "the staff line at " << y;
  }
  EXPECT_GT(pixelsOf(Black, 20, 445, 110, 595), 250) << "the treble clef";
  EXPECT_GT(pixelsOf(InBand, StaffNoteStartX, 300, 1023, 700), 10) << "the first notes sung in tune";
  EXPECT_GT(pixelsOf(Black, 5, 665, StaffNoteStartX - 10, 760), 200) << "the scores panel";

  // A page turn, halfway down.
  const bool turns = runUntil([] { return SheetShift.active && !SheetShift.rising && SheetShift.offset < SheetShift.width / 2; },
                              RecordedBlocks);
  if (turns) {
    shoot("page-turn");
    const int32_t bandRight = StaffNoteStartX + static_cast<int32_t>(SheetShift.offset * SheetScrollSpeed);
    EXPECT_GT(pixelsOf(ShiftBand, StaffNoteStartX + 2, 100, std::max(bandRight - 2, StaffNoteStartX + 3), 138), 50)
        << "the page turn's band";
  }

  // Near the end: everything sung, the wrong stretch in its colours if it is still on the sheet.
  ASSERT_TRUE(runUntil([] { return BlockCounter >= RecordedBlocks - 30; }, RecordedBlocks + 100));
  shoot("end");
  EXPECT_GT(pixelsOf(BelowBand, 0, 280, 1123, 760) + pixelsOf(AboveBand, 0, 280, 1123, 760) +
                pixelsOf(InBand, 0, 280, 1123, 760),
            20)
      << "the sung track";
  EXPECT_GT(ReplayScores.pitchHit, 0);
  EXPECT_GT(ReplayScores.noteOk, 0);
}

INSTANTIATE_TEST_SUITE_P(Songs, ReplaySheetRigTest, ::testing::ValuesIn(Songs),
                         [](const ::testing::TestParamInfo<SheetSong>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow("replay sheet rig test");
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  initProjection();
  glutDisplayFunc([] {});
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  return RUN_ALL_TESTS();
}
