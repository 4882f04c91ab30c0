// The replay options screen frame by frame without drawing: its number fields by table, the toggles and
// menus, the actions that leave it, the export and the missing take, and the start from the results.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "shell/ui/toolkit.h"
#include "singing/block_analysis.h"
#include "singing/recording_files.h"
#include "singing/replay_overview_screen.h"
#include "tests/singing/replay_fixture.h"
#include "tests/users/screens/main_road_screen_test.h"
#include "users/screens/lesson_choice_screen.h"

using namespace replay_fixture;

namespace {

class ReplayOverviewTest : public screens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ReplayIo = &RecordingPorts;
    soundCalls().clear();
    CurrentLesson = SelectNotesLesson;
    CurrentUserIndex = 2;
    WaitTilHit = 0;
    loadFixtureSong(folder);
    setupReplayOverview();
    ReplayOverviewVariables.ScreenPhase = ReplayOverviewWorkingPhase;
    bind({&ReplayOverviewRoutines, runReplayOverviewAction, &ReplayOverviewVariables});
  }
  void TearDown() override {
    ReplayIo = &OpenAlReplayPorts;
    WaitTilHit = 0;
    ScreenTest::TearDown();
  }

  // A field emptied and given new text, finished with Return, as the user types it.
  void typeInto(const Widget& field, const std::string& text) {
    clickAndRun(field);
    ASSERT_TRUE(TextEntry.editing);
    for (size_t i = 0; i < 8; ++i) key(KeyBackspace);
    type(text);
    keyAndRun(KeyReturn);
  }
  void writeTake(int32_t samples) {
    std::filesystem::create_directories(recordingFilePath().substr(0, recordingFilePath().rfind('/')));
    std::ofstream out(recordingFilePath(), std::ios::binary);
    const std::vector<int16_t> take(samples, 100);
    out.write(reinterpret_cast<const char*>(take.data()), static_cast<std::streamsize>(samples * 2));
  }
  ReplayOverviewWidgetRecords& w = ReplayOverviewWidgets;
};

// The lesson's settings come in; the replay's own options start off.
TEST_F(ReplayOverviewTest, SetUpTakesTheLessonsSettings) {
  EXPECT_EQ(PitchSensitivitySetting, 70);
  EXPECT_EQ(BeatAccuracy, 12);
  EXPECT_EQ(AssistanceVoice, 2);
  EXPECT_EQ(CountOffType, NoCountOff);
  EXPECT_EQ(SongPartVoice, NoReplayVoice);
  EXPECT_EQ(BeatClickMode, NoClicks);
  EXPECT_EQ(PlayAccompaniment, 0);
  EXPECT_EQ(caption(w.pitchSensitivity), "70");
  EXPECT_EQ(caption(w.countOffMenu), "NoCountOff");
  EXPECT_EQ(w.displaySwitches[1].value, 1) << "the second switch is off for this lesson";
  EXPECT_EQ(w.displaySwitches[0].value, 0);
}

TEST(ReplayOverviewSetUp, OnlyTheSingingLessonsHaveIt) {
  CurrentLesson = 4;
  EXPECT_EXIT(setupReplayOverview(), ::testing::ExitedWithCode(9001 % 250), "stopNumber=9001");
}

TEST(ReplayFields, ReadByRule) {
  struct Case {
    int32_t entry;
    const char* text;
    int32_t value;
    const char* caption;
    bool reset;
  };
  const Case cases[] = {
      {PitchSensitivityEntry, "0", 50, "50", true},    {PitchSensitivityEntry, "1", 1, "1", false},
      {PitchSensitivityEntry, "500", 500, "500", false}, {PitchSensitivityEntry, "501", 50, "50", true},
      {PitchSensitivityEntry, "", 10, "10", false},   {PitchSensitivityEntry, "+", 50, "50", true},
      {BeatAccuracyEntry, "-21", 12, "12", true},      {BeatAccuracyEntry, "-20", -20, "-20", false},
      {BeatAccuracyEntry, "0", 0, "0", false},         {BeatAccuracyEntry, "20", 20, "20", false},
      {BeatAccuracyEntry, "21", 12, "12", true},       {BeatAccuracyEntry, "", 12, "12", false},
      {SongTempoEntry, "39", 80, "80", true},          {SongTempoEntry, "+200", 200, "+200", false},
      {TranspositionEntry, "-12", -12, "-12", false},  {TranspositionEntry, "13", 0, "0", true},
      {TranspositionEntry, "-", 0, "0", true},
  };
  for (const Case& c : cases) {
    const ReplayFieldOutcome outcome = readReplayField(*replayFieldRuleOf(c.entry), c.text);
    EXPECT_EQ(outcome.value, c.value) << c.entry << " '" << c.text << "'";
    EXPECT_EQ(outcome.caption, c.caption) << c.entry << " '" << c.text << "'";
    EXPECT_EQ(outcome.reset, c.reset) << c.entry << " '" << c.text << "'";
  }
}

// Typed into the page: the value, the caption and the message it shows. A '-' is only taken by the
// transposition, so "-21" typed as the beat accuracy reads 21.
TEST_F(ReplayOverviewTest, TypedNumbersAndTheirMessages) {
  struct Case {
    bool pitch;
    const char* typed;
    int32_t value;
    const char* caption;
    const char* message;
  };
  const Case cases[] = {
      {true, "0", 50, "50", "-- !!! Pitch Sensitivity reset to default !!!! --"},
      {true, "1", 1, "1", "pitch sensitivity changed to 1"},
      {true, "500", 500, "500", "pitch sensitivity changed to 500"},
      {true, "501", 50, "50", "-- !!! Pitch Sensitivity reset to default !!!! --"},
      {true, "", 10, "10", "pitch sensitivity changed to 10"},
      {false, "-21", 12, "12", "-- !!! BeatAccuracy reset to default !!!! --"},
      {false, "20", 20, "20", "BeatAccuracy changed to 20"},
      {false, "21", 12, "12", "-- !!! BeatAccuracy reset to default !!!! --"},
      {false, "0", 0, "0", "BeatAccuracy changed to 0"},
  };
  for (const Case& c : cases) {
    Widget& field = c.pitch ? w.pitchSensitivity : w.beatAccuracy;
    typeInto(field, c.typed);
    EXPECT_EQ(c.pitch ? PitchSensitivitySetting : BeatAccuracy, c.value) << c.typed;
    if (c.pitch) {
      EXPECT_EQ(PitchSensitivity, c.value) << c.typed;
    }
    EXPECT_EQ(caption(field), c.caption) << c.typed;
    EXPECT_EQ(line1(), "") << c.typed;
    EXPECT_EQ(line2(), c.message) << c.typed;
    EXPECT_FALSE(TextEntry.editing);
    EXPECT_TRUE(w.replay.focus) << "Return leaves the focus on \"Replay\"";
  }
}

TEST_F(ReplayOverviewTest, WaitTilHitKeepsThePitchSensitivity) {
  WaitTilHit = 1;
  typeInto(w.pitchSensitivity, "80");
  EXPECT_EQ(PitchSensitivitySetting, 70);
  EXPECT_EQ(caption(w.pitchSensitivity), "70");
  EXPECT_EQ(line2(), "Wait til Hit disables pitch sensitivity changes in replay");
}

TEST_F(ReplayOverviewTest, TogglesAndMenusSetTheirOptions) {
  clickAndRun(w.accompaniment);
  EXPECT_EQ(PlayAccompaniment, 1);
  EXPECT_EQ(w.accompaniment.value, 0);
  clickAndRun(w.displaySwitches[6]);
  EXPECT_EQ(ReplayDisplaySwitches[6], 0);
  // The menu opens on the press; its fourth row of voices is the sine.
  press(screens::centreX(w.songPartVoiceMenu), screens::centreY(w.songPartVoiceMenu));
  frame();
  ASSERT_TRUE(ChoiceList.open);
  EXPECT_EQ(ChoiceList.count, 4);
  EXPECT_EQ(prompt(), "Choose voice");
  release(screens::centreX(w.songPartVoiceMenu), screens::centreY(w.songPartVoiceMenu));
  frame();
  click(screens::centreX(ChoiceList.rows[3]), screens::centreY(ChoiceList.rows[3]));
  frame();
  EXPECT_EQ(SongPartVoice, SineVoice);
  EXPECT_EQ(caption(w.songPartVoiceMenu), "sinus");
  EXPECT_FALSE(ChoiceList.open);
  press(screens::centreX(w.countOffMenu), screens::centreY(w.countOffMenu));
  frame();
  ASSERT_EQ(ChoiceList.count, 5);
  EXPECT_EQ(std::string(textOf(ChoiceList.rows[4].caption)), "withRandomNote");
}

TEST_F(ReplayOverviewTest, ReturnAndOtherKeys) {
  moveFocusTo(w.replay);
  key(KeyReturn);
  EXPECT_EQ(ReplayOverviewVariables.PendingAction, ReplayStartCode);
  ReplayOverviewVariables.PendingAction = 0;
  moveFocusTo(w.changeLesson);
  key(KeyReturn);
  EXPECT_EQ(ReplayOverviewVariables.PendingAction, ReplayChangeLessonCode);
  ReplayOverviewVariables.PendingAction = 0;
  clearFocus();
  key(KeyReturn);
  EXPECT_EQ(line1(), "Click \"Go\" to start replay");
  key(KeyEscape);
  EXPECT_EQ(line1(), "");
  key('x');
  EXPECT_EQ(line1(), "Click \"Go\" or hit <Return>");
  EXPECT_EQ(line3(), "or \"Quit\" to select new lesson");
}

TEST_F(ReplayOverviewTest, ActionsLeaveForTheirScreens) {
  writeTake(5000);
  ScreenNumber = ReplayOverviewScreen;
  clickAndRun(w.replay);
  EXPECT_EQ(ScreenNumber, ReplayScreen);
  EXPECT_EQ(ExportSampleCount, 5000);
  EXPECT_EQ(ReplayOverviewVariables.ScreenPhase, EntryPhase);

  ScreenNumber = ReplayOverviewScreen;
  ReplayOverviewVariables.ScreenPhase = ReplayOverviewWorkingPhase;
  clickAndRun(w.repeatLesson);
  EXPECT_EQ(ScreenNumber, LessonLoadingScreen);
  EXPECT_EQ(soundCalls().back().op, "stop");
  EXPECT_EQ(soundCalls().back().entry, NarrationSourceEntry);

  ReplayOverviewVariables.ScreenPhase = ReplayOverviewWorkingPhase;
  clickAndRun(w.changeLesson);
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(CurrentLesson, 0);
}

// A take that is missing or cannot be read keeps the page up with an alert naming its file.
TEST_F(ReplayOverviewTest, AMissingTakeIsNamedAndThePageStays) {
  ScreenNumber = ReplayOverviewScreen;
  clickAndRun(w.replay);
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen);
  EXPECT_EQ(ReplayOverviewVariables.ScreenPhase, ReplayOverviewWorkingPhase);
  EXPECT_EQ(line1(), "The recording could not be read:");
  EXPECT_EQ(line2(), recordingFilePath());
  std::filesystem::create_directories(recordingFilePath());
  clickAndRun(w.replay);  // the release dismisses the alert
  clickAndRun(w.replay);
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen);
  EXPECT_EQ(line2(), recordingFilePath());
}

TEST_F(ReplayOverviewTest, ExportWritesTheTakeOrNamesTheFileItCouldNotWrite) {
  writeTake(3000);
  ASSERT_TRUE(loadRecording());
  clickAndRun(w.exportRecording);
  EXPECT_EQ(line1(), "File exported successfully to " + recordingExportPath());
  EXPECT_EQ(std::filesystem::file_size(recordingExportPath()), 44u + 2 * 3000);
  clickAndRun(w.exportRecording);  // dismissal
  std::filesystem::create_directories(recordingExportPath() + ".tmp");
  clickAndRun(w.exportRecording);
  EXPECT_EQ(line1(), "The recording could not be exported to");
  EXPECT_EQ(line2(), recordingExportPath());
  EXPECT_EQ(std::filesystem::file_size(recordingExportPath()), 44u + 2 * 3000) << "the earlier export stays";
}

// Export before any replay: the lesson's take is loaded and written whole. Another user with no take of the
// lesson is told so, and that user's earlier export stays as it was.
TEST_F(ReplayOverviewTest, ExportBeforeAReplayWritesTheLessonsTakeOrSaysThereIsNone) {
  ExportSampleCount = 0;  // as at a start: no take analysed
  std::vector<int16_t> take(3000);
  for (size_t i = 0; i < take.size(); ++i) take[i] = static_cast<int16_t>(i * 7 - 9000);
  std::filesystem::create_directories(recordingFilePath().substr(0, recordingFilePath().rfind('/')));
  std::ofstream(recordingFilePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(take.data()), static_cast<std::streamsize>(take.size() * 2));
  clickAndRun(w.exportRecording);
  EXPECT_EQ(line1(), "File exported successfully to " + recordingExportPath());
  std::ifstream exported(recordingExportPath(), std::ios::binary);
  const std::vector<char> wav((std::istreambuf_iterator<char>(exported)), std::istreambuf_iterator<char>());
  ASSERT_EQ(wav.size(), 44u + 2 * take.size());
  EXPECT_EQ(std::memcmp(wav.data() + 44, take.data(), 2 * take.size()), 0);
  clickAndRun(w.exportRecording);  // dismissal

  CurrentUserIndex = 4;
  const std::vector<char> earlier = {'R', 'I', 'F', 'F', 1, 2, 3};
  std::ofstream(recordingExportPath(), std::ios::binary).write(earlier.data(), static_cast<std::streamsize>(earlier.size()));
  clickAndRun(w.exportRecording);
  EXPECT_EQ(line1(), "There is no recording of this exercise to export:");
  EXPECT_EQ(line2(), recordingFilePath());
  std::ifstream kept(recordingExportPath(), std::ios::binary);
  EXPECT_EQ(std::vector<char>((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), earlier);
  EXPECT_FALSE(std::filesystem::exists(recordingExportPath() + ".tmp"));
}

// Export writes the take as it is on disk, never the samples a first export left in memory: a take changed
// since is loaded again, and one gone, empty or no regular file is named in the alert while the earlier export
// stays as it was. The fresh session's empty take was never loaded at all.
TEST_F(ReplayOverviewTest, ExportWritesTheTakeAsItIsOnDisk) {
  enum class Change { Delete, Shorten, Empty, Fifo };
  struct Case {
    const char* name;
    bool firstExport;   // the take is exported once before the change; otherwise an earlier export lies there
    Change change;
    const char* alert;  // the first alert line of the second export; nullptr when it exports the shorter take
  };
  const char* const noTake = "There is no recording of this exercise to export:";
  const Case cases[] = {
      {"deleted", true, Change::Delete, noTake},
      {"shortened", true, Change::Shorten, nullptr},
      {"emptied", true, Change::Empty, noTake},
      {"replaced by a FIFO", true, Change::Fifo, "The recording could not be read:"},
      {"empty in a fresh session", false, Change::Empty, noTake},
  };
  const auto fileBytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const auto wavOf = [](int32_t samples) {
    uint8_t header[RecordingWavHeaderBytes];
    fillRecordingWavHeader(samples, header);
    std::vector<char> wav(header, header + RecordingWavHeaderBytes);
    for (int32_t i = 0; i < samples; ++i) wav.insert(wav.end(), {100, 0});  // writeTake's samples
    return wav;
  };
  // A FIFO opened to wait for a writer would hold the test until the alarm ends it (no assertion returns
  // before the alarm is taken back).
  alarm(60);
  int32_t user = 0;
  for (const Case& c : cases) {
    CurrentUserIndex = user++;
    writeTake(3000);
    if (c.firstExport) {
      clickAndRun(w.exportRecording);
      EXPECT_EQ(line1(), "File exported successfully to " + recordingExportPath()) << c.name;
      clickAndRun(w.exportRecording);  // dismissal
    } else {
      std::ofstream(recordingExportPath(), std::ios::binary) << "RIFF, an earlier export";
    }
    const std::vector<char> earlier = fileBytes(recordingExportPath());
    const std::string take = recordingFilePath();
    switch (c.change) {
      case Change::Delete:
        std::filesystem::remove(take);
        break;
      case Change::Shorten:
        writeTake(1000);
        break;
      case Change::Empty:
        std::ofstream(take, std::ios::binary | std::ios::trunc);
        break;
      case Change::Fifo:
        std::filesystem::remove(take);
        EXPECT_EQ(mkfifo(take.c_str(), 0600), 0) << c.name;
        break;
    }
    clickAndRun(w.exportRecording);
    if (c.alert == nullptr) {
      EXPECT_EQ(line1(), "File exported successfully to " + recordingExportPath()) << c.name;
      EXPECT_EQ(fileBytes(recordingExportPath()), wavOf(1000)) << c.name;
    } else {
      EXPECT_EQ(line1(), c.alert) << c.name;
      EXPECT_EQ(line2(), take) << c.name;
      EXPECT_EQ(fileBytes(recordingExportPath()), earlier) << c.name;
    }
    clickAndRun(w.exportRecording);  // dismissal
  }
  alarm(0);
}

// From the results with the options hidden the page is skipped: the entry starts the replay and draws nothing.
TEST_F(ReplayOverviewTest, FromTheResultsTheReplayStartsAtOnce) {
  writeTake(4096);
  ShowExerciseOptions = 0;
  ReplayOverviewFromResults = 1;
  ReplayOverviewVariables.ScreenPhase = EntryPhase;
  ScreenNumber = ReplayOverviewScreen;
  displayReplayOverview();
  EXPECT_EQ(ScreenNumber, ReplayScreen);
  EXPECT_EQ(ReplayOverviewVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(FocusedWidget, nullptr);
  EXPECT_EQ(ReplayOverviewFromResults, 0);

  ReplayOverviewFromResults = 1;
  ShowExerciseOptions = 1;
  ScreenNumber = ReplayOverviewScreen;
  displayReplayOverview();
  EXPECT_EQ(ScreenNumber, ReplayOverviewScreen);
  EXPECT_EQ(ReplayOverviewVariables.ScreenPhase, ReplayOverviewWorkingPhase);
  EXPECT_TRUE(w.replay.focus);
  ShowExerciseOptions = 0;
}

TEST_F(ReplayOverviewTest, HintsWhileMovingOverTheWidgets) {
  hover(screens::centreX(w.changeLesson), screens::centreY(w.changeLesson));
  EXPECT_EQ(std::string(textOf(HoverHint)), "Click to return to the lessons choice menu");
  press(screens::centreX(w.changeLesson), screens::centreY(w.changeLesson));
  routeMotion(*screen.routines, screens::centreX(w.changeLesson), screens::glutY(screens::centreY(w.changeLesson)));
  EXPECT_EQ(std::string(textOf(HoverHint)), "Release Button to exit the program");
  EXPECT_EQ(ReplayOverviewVariables.PendingAction, 0);
}

}  // namespace
