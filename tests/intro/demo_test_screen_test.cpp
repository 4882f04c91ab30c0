// The demonstrated test screen and panels: their pure helpers by table, the question clock of screen 4, the
// feedback's jumps, and the lists the settings pages show.
#include <gtest/gtest.h>

#include <string>

#include "intro/demo_lists.h"
#include "intro/demo_panels.h"
#include "intro/demo_state.h"
#include "intro/demo_test_screen.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_screen.h"
#include "notation/voice_notes.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/toolkit_state.h"
#include "tests/intro/intro_dry_run.h"
#include "shell/halt.h"

namespace {
// The table pins the phase boundaries: frames up to 10 (negatives too) are phase 1, 11 to 53 phase
// 2, 54 to 139 phase 3, and 140 phase 4.
TEST(DemoTestScreen, PhaseByQuestionFrame) {
  const int32_t frames[] = {-3, 0, 10, 11, 53, 54, 139, 140};
  const int32_t phases[] = {1, 1, 1, 2, 2, 3, 3, 4};
  for (size_t i = 0; i < std::size(frames); ++i) EXPECT_EQ(phaseOfQuestionFrame(frames[i]), phases[i]) << frames[i];
}

TEST(DemoTestScreen, AddDistanceTextsByTable) {
  struct Case {
    int32_t sensitivity, distance;
    PanelText octaves, halfSteps, cents;
  };
  const Case cases[] = {
      {5, 63 - 101, {"-3 Octaves", 388, 358}, {"-38 Halfsteps", 541, 358}, {"", 0, 0}},
      {5, -12, {"-1 Octave", 388, 358}, {"-12 Halfsteps", 541, 358}, {"", 0, 0}},
      {5, 4, {"", 0, 0}, {"+4 Halfsteps", 541, 358}, {"", 0, 0}},
      {5, 12, {"+1 Octave", 563, 343}, {"+12 Halfsteps", 383, 358}, {"", 0, 0}},
      {3, 13, {"+3 Octaves", 563, 343}, {"+39 Halfsteps", 383, 358}, {"", 0, 0}},
      {7, -40, {"-1 Octave", 388, 358}, {"-13 Halfsteps", 541, 358}, {"-33 Cents", 541, 333}},
      {7, 41, {"+1 Octave", 563, 343}, {"+13 Halfsteps", 383, 358}, {"+66 Cents", 383, 333}},
      {6, -3, {"", 0, 0}, {"-1 Halfsteps", 383, 358}, {"-50 Cents", 383, 333}},
      {6, 1, {"", 0, 0}, {"0 Halfsteps", 541, 358}, {"+50 Cents", 541, 333}},
      {5, 0, {"", 0, 0}, {"0 Halfsteps", 383, 358}, {"", 0, 0}},
      // beyond four octaves, as a tested area left from another sensitivity gives: no octave text
      {5, 60, {"", 0, 0}, {"+60 Halfsteps", 383, 358}, {"", 0, 0}},
      {5, -60, {"", 0, 0}, {"-60 Halfsteps", 541, 358}, {"", 0, 0}},
      {1, 105 - 27, {"", 0, 0}, {"+936 Halfsteps", 383, 358}, {"", 0, 0}},
  };
  // SCOPED_TRACE tags every failure inside this case with its sensitivity and distance, so a
  // failing row can be found in the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sensitivity) + " " + std::to_string(c.distance));
    // The expected rows show the half-step count scaling with sensitivity: 13 at sensitivity 3
    // gives +39, and 63 - 101 = -38 at sensitivity 5 stays -38 and reads as -3 octaves.
    const AddDistanceTexts t = addDistanceTexts(c.sensitivity, c.distance);
    // The three texts are checked the same way, so they are paired here as actual and expected and
    // walked in one loop.
    for (const auto& [actual, expected] : {std::pair{t.octaves, c.octaves}, std::pair{t.halfSteps, c.halfSteps},
                                           std::pair{t.cents, c.cents}}) {
      EXPECT_EQ(actual.text, expected.text);
      // Coordinates are compared only for a non-empty expected text, so the position of a blank
      // text is left free.
      if (!expected.text.empty()) {
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
      }
    }
  }
}

// EXPECT_EXIT runs each call in a child process; each unknown input must end it with its own stop
// number, both as the exit code and as "stopNumber=" in the output.
TEST(DemoTestScreenDeathTest, UnknownSensitivitiesHalt) {
  EXPECT_EXIT(addDistanceTexts(13, 0), ::testing::ExitedWithCode(haltExitCode(7235)), "stopNumber=7235");
  EXPECT_EXIT(referenceSoundText(0), ::testing::ExitedWithCode(haltExitCode(7242)), "stopNumber=7242");
  EXPECT_EXIT(sensitivityName(14), ::testing::ExitedWithCode(haltExitCode(7246)), "stopNumber=7246");
  // Negative and too-large sensitivities reach the same stop, 7246.
  EXPECT_EXIT(sensitivityName(-1), ::testing::ExitedWithCode(haltExitCode(7246)), "stopNumber=7246");
  EXPECT_EXIT(scoreResultOf(14), ::testing::ExitedWithCode(haltExitCode(7011)), "stopNumber=7011");
}

// The feedback's timeline is sampled frame by frame for each outcome; jumpTo 0 means no jump on
// that frame.
TEST(DemoTestScreen, FeedbackTimelinesForRightWrongAndTimeout) {
  struct Case {
    const char* what;
    DemoOutcome outcome;
    int32_t frame;
    bool stopVoices;
    FeedbackTone tone;
    bool countError;
    int32_t jumpTo;
    int32_t answerFill;
    bool answerWobbles;
    int32_t testedFill;
    bool testedWobbles;
  };
  const Case cases[] = {
      {"right: the tested tone", DemoOutcome::Right, 40, true, FeedbackTone::Tested, false, 0, -1, false, 6, true},
      {"right: still trembling", DemoOutcome::Right, 89, false, FeedbackTone::None, false, 0, -1, false, 6, true},
      {"right: on to the statistic", DemoOutcome::Right, 90, false, FeedbackTone::None, false, 190, -1, false, 6, false},
      {"time-out: an error", DemoOutcome::Timeout, 40, true, FeedbackTone::Tested, true, 0, -1, false, 6, true},
      {"time-out: the tone stops", DemoOutcome::Timeout, 80, true, FeedbackTone::None, false, 0, -1, false, 6, false},
      {"time-out: on", DemoOutcome::Timeout, 90, false, FeedbackTone::None, false, 190, -1, false, 6, false},
      {"wrong: the answer's tone", DemoOutcome::Wrong, 40, true, FeedbackTone::Answer, true, 0, 7, true, -1, false},
      {"wrong: a pause", DemoOutcome::Wrong, 60, true, FeedbackTone::None, false, 0, 7, false, -1, false},
      {"wrong: the answer again", DemoOutcome::Wrong, 70, false, FeedbackTone::AnswerAgain, false, 0, 7, true, -1,
       false},
      {"wrong: it stops", DemoOutcome::Wrong, 90, true, FeedbackTone::None, false, 0, 7, false, -1, false},
      {"wrong: the tested tone", DemoOutcome::Wrong, 100, true, FeedbackTone::Tested, false, 0, 7, false, 6, true},
      {"wrong: it stops too", DemoOutcome::Wrong, 140, true, FeedbackTone::None, false, 0, 7, false, 6, false},
      {"wrong: on to the statistic", DemoOutcome::Wrong, 150, false, FeedbackTone::None, false, 190, 7, false, 6,
       false},
  };
  // The what text names the failing moment of the timeline.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FeedbackFrame f = feedbackFrameOf(c.outcome, c.frame);
    EXPECT_EQ(f.stopVoices, c.stopVoices);
    EXPECT_EQ(f.tone, c.tone);
    EXPECT_EQ(f.countError, c.countError);
    EXPECT_EQ(f.jumpTo, c.jumpTo);
    EXPECT_EQ(f.answerFill, c.answerFill);
    // Wobbling is compared only when an answer fill of 0 or more is expected; -1 rows leave the
    // flag unchecked.
    if (c.answerFill >= 0) {
      EXPECT_EQ(f.answerWobbles, c.answerWobbles);
    }
    EXPECT_EQ(f.testedFill, c.testedFill);
    if (c.testedFill >= 0) {
      EXPECT_EQ(f.testedWobbles, c.testedWobbles);
    }
  }
}

TEST(DemoTestScreen, TitlesAndTimeTexts) {
  // The first argument overrides the two areas: with it set, equal areas still give Timeout; with
  // it clear, equal areas give Right and 26 against 25 gives Wrong.
  EXPECT_EQ(feedbackOutcome(1, 25, 25), DemoOutcome::Timeout);
  EXPECT_EQ(feedbackOutcome(0, 25, 25), DemoOutcome::Right);
  EXPECT_EQ(feedbackOutcome(0, 26, 25), DemoOutcome::Wrong);
  // The title changes with the frame: "Answer logged" up to 39, the wrong-answer feedback up to
  // 99, and the correct one from 100.
  EXPECT_EQ(feedbackTitle(39, DemoOutcome::Wrong, 0), "Answer logged");
  EXPECT_EQ(feedbackTitle(99, DemoOutcome::Wrong, 0), "Feedback: wrong Answer");
  EXPECT_EQ(feedbackTitle(100, DemoOutcome::Wrong, 0), "Feedback: correct Answer");
  // At frame 190 the third argument alone decides between the statistic title (10) and no title
  // (3).
  EXPECT_EQ(feedbackTitle(190, DemoOutcome::Right, 10), "Statistic for Sensitivity");
  EXPECT_EQ(feedbackTitle(190, DemoOutcome::Right, 3), "");
  EXPECT_EQ(feedbackTitle(250, DemoOutcome::Timeout, 3), "Feedback: correct Answer");

  // For first arguments 2 and 3 the time is counted in blocks of the second argument: 61 × 2048 /
  // 44100 ≈ 2.83 s.
  EXPECT_EQ(timeGoneText(2, 0, 0), "Time gone=0.00 sec");
  EXPECT_EQ(timeGoneText(2, 1, 0), "Time gone=0.05 sec");  // 2048 / 44100 s
  EXPECT_EQ(timeGoneText(3, 61, 0), "Time gone=2.83 sec");
  // For 4 and 5 the third argument, in milliseconds, is shown instead (2850 gives 2.85), and 6
  // shows nothing.
  EXPECT_EQ(timeGoneText(5, 80, 2850), "Time gone=2.85 sec");
  EXPECT_EQ(timeGoneText(4, 0, 6000), "Time gone=6.00 sec");
  EXPECT_EQ(timeGoneText(6, 5, 2850), "");
  // Milliseconds are shown with two decimals, and 2845 rounds up to 2.85.
  EXPECT_EQ(answerSecondsText(4444), " = 4.44 Sec");
  EXPECT_EQ(answerSecondsText(2845), " = 2.85 Sec");

  // The x moves left for the longer text: 458 for 13 characters, 393 for 25.
  const PanelText noteOnly = lastPitchText("A4", "");
  EXPECT_EQ(noteOnly.text, "Last Pitch=A4");
  EXPECT_EQ(noteOnly.x, 458);
  const PanelText withCents = lastPitchText("C#2", " - 50 cents");
  EXPECT_EQ(withCents.text, "Last Pitch=C#2 - 50 cents");
  EXPECT_EQ(withCents.x, 393);

  EXPECT_EQ(referenceSoundText(4), "Reference sound C4 = 261.63 Hz");
  EXPECT_EQ(referenceSoundText(3), "Reference sound A4 = 440.00 Hz");
  // The two reference settings give different tone areas, 82 and 91.
  EXPECT_EQ(referenceToneArea(4, 0), 82);
  EXPECT_EQ(referenceToneArea(3, 0), 91);
  EXPECT_EQ(prepareText(3), "Prepare for Grid Sensitivity Grid300");
  // 13 is the last accepted sensitivity name; 14 halts, as tested above.
  EXPECT_STREQ(sensitivityName(13), "PassedAll");
}

// Each settings page from 1 to 10 fixes its panel, four octave flags and four toggle values; a -1
// toggle is compared like any other value.
TEST(DemoPanels, SettingsPagesSetTheirFlagsAndToggles) {
  struct Case {
    int32_t page;
    SettingsPanelKind panel;
    uint8_t flags[4];
    int8_t toggles[4];
  };
  const Case cases[] = {
      {1, SettingsPanelKind::Test, {1, 1, 1, 1}, {-1, -1, -1, 1}},
      {2, SettingsPanelKind::Trainer, {1, 1, 1, 1}, {-1, -1, -1, -1}},
      {3, SettingsPanelKind::Test, {0, 1, 1, 1}, {-1, -1, -1, 0}},
      {6, SettingsPanelKind::Trainer, {0, 0, 1, 0}, {1, 1, 0, 1}},
      {9, SettingsPanelKind::Trainer, {0, 0, 0, 1}, {1, 1, 1, 0}},
      {10, SettingsPanelKind::Trainer, {0, 0, 0, 0}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const SettingsPage page = settingsPageOf(c.page);
    EXPECT_EQ(page.panel, c.panel) << c.page;
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(page.octaveFlags[i], c.flags[i]) << c.page;
      EXPECT_EQ(page.toggleValues[i], c.toggles[i]) << c.page;
    }
  }
  // Pages 0 and 11, just outside that range, select no panel.
  EXPECT_EQ(settingsPageOf(0).panel, SettingsPanelKind::None);
  EXPECT_EQ(settingsPageOf(11).panel, SettingsPanelKind::None);
}

TEST(DemoPanels, TheScoreOverviewsLines) {
  EXPECT_EQ(sampleScore(1), 8592);
  EXPECT_EQ(sampleScore(2), 384);
  EXPECT_EQ(sampleScore(3), 0);
  // The score lines: a passing sensitivity names its grid, and scoreTimeLine appends the maximum
  // time rounded to one decimal (4.33 to 4.3).
  const ScoreResult passed = scoreResultOf(7);
  EXPECT_EQ(passed.text, "You passed the Pelmora Test for a grid sensitivite of Grid33");
  EXPECT_FALSE(passed.failed);
  EXPECT_EQ(scoreTimeLine(passed, 4.33),
            "You passed the Pelmora Test for a grid sensitivite of Grid33 Your Maximum Time used: 4.3 sec;");
  EXPECT_TRUE(scoreResultOf(0).failed);
  EXPECT_EQ(scoreResultOf(0).text, "You failed the Pelmora Test");
  // 13 is not a failure but gets the unknown text, while 14 halts.
  EXPECT_EQ(scoreResultOf(13).text, "Unknown Grid Sensitivity");
  EXPECT_FALSE(scoreResultOf(13).failed);
  EXPECT_STREQ(tessituraNameOf(2), "medium");
  // Tessitura indices outside the table, above or below, give an empty name.
  EXPECT_STREQ(tessituraNameOf(4), "");
  EXPECT_STREQ(tessituraNameOf(-1), "");
}

// --- in the dry run: the screen's state over frames, the lists ----------------------------------------------------
class DemoScreens : public ::testing::Test {
 protected:
  // Each test starts the dry run and fixes the demo's globals, so no test sees the state another
  // left.
  void SetUp() override {
    dry_run::start();
    DemoGridSensitivity = 3;
    DemoReferencePosition = 27;
    DemoTestedPosition = 25;
    DemoDistanceTest = 0;
    DemoScreenJumps = 0;
    DemoPhase = 0;
  }
  // dry_run::stop puts the window's painter, ports, voices and timer back.
  void TearDown() override { dry_run::stop(); }
};

TEST_F(DemoScreens, TheQuestionClockStartsTheToneOnceAndStopsItOnce) {
  int32_t starts = 0, stops = 0;
  // Before each frame the voice is reset to idle and sounding, so a start or stop is counted only
  // on the frame that causes it.
  for (int32_t frame = 0; frame < 140; ++frame) {
    VoiceSequenceState = SequenceIdle;
    VoiceNotes[0].sounding = 1;
    drawDemoTestScreen(4, 1, 1, frame);
    if (VoiceSequenceState == PlayVoice1) ++starts;
    if (VoiceNotes[0].sounding == 0) ++stops;
    if (frame == 10) {
      EXPECT_EQ(DemoPhase, 1);
    }
    // Entering phase 2 at frame 11 resets the question frame counter and starts the tone exactly
    // once.
    if (frame == 11) {
      EXPECT_EQ(DemoPhase, 2);
      EXPECT_EQ(DemoQuestionFrames, 0);
      EXPECT_EQ(starts, 1);
    }
    if (frame == 53) {
      EXPECT_EQ(DemoPhase, 2);
    }
    // Entering phase 3 at frame 54 silences voice 0, counted once.
    if (frame == 54) {
      EXPECT_EQ(DemoPhase, 3);
      EXPECT_EQ(stops, 1);
    }
  }
  EXPECT_EQ(DemoPhase, 3);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);
  // Frame 140, phase 4 by the phase table, halts with stop 7011.
  EXPECT_EXIT(drawDemoTestScreen(4, 1, 1, 140), ::testing::ExitedWithCode(haltExitCode(7011)), "stopNumber=7011");
}

// An answer on the tested area is the right outcome, whose feedback jumps at frame 90.
TEST_F(DemoScreens, TheFeedbacksJumpsAreCountedAndMoveTheClock) {
  DemoAnswerArea = DemoTestedPosition;
  drawDemoTestScreen(5, 0, 0, 89);
  EXPECT_EQ(DemoScreenJumps, 0);
  drawDemoTestScreen(5, 0, 0, 90);
  EXPECT_EQ(DemoScreenJumps, 1);
  // The jump sets the intro clock to 190 and asks it to skip one step, and it is counted once in
  // DemoScreenJumps.
  EXPECT_EQ(IntroFrameClock.value, 190);
  EXPECT_EQ(IntroFrameClock.skip, 1);
}

// With the answer on area 1 the demo's tone frequency is cleared, so neither the answer's tone at
// frame 40 nor its repeat at 70 queues a voice.
TEST_F(DemoScreens, AWrongAnswerWithoutAFrequencyQueuesNoTone) {
  DemoAnswerArea = 1;
  DemoToneFrequency = 123.0;
  VoiceSequenceState = SequenceIdle;
  drawDemoTestScreen(5, 1, 0, 40);
  EXPECT_EQ(DemoToneFrequency, 0.0);
  EXPECT_EQ(VoiceSequenceState, SequenceIdle);
  drawDemoTestScreen(5, 1, 0, 70);
  EXPECT_EQ(VoiceSequenceState, SequenceIdle);
}

// Sensitivity rows are 22 units apart, from y 448 for row 0 down to 206 for row 11.
TEST_F(DemoScreens, TheListsFillTheirRowsAndMarkOne) {
  fillSensitivityList(5);
  EXPECT_EQ(ChoiceList.count, 12);
  EXPECT_EQ(ChoiceList.owner, 2);
  EXPECT_EQ(ChoiceList.header.x0, 930);
  EXPECT_EQ(ChoiceList.rows[0].y0, 448);
  EXPECT_EQ(ChoiceList.rows[11].y0, 206);
  EXPECT_EQ(std::string(textOf(ChoiceList.rows[7].caption)), "Grid25");
  for (int32_t row = 0; row < 12; ++row) {
    // Row 7, "Grid25", always holds value 0; state marks only the row the argument names.
    EXPECT_EQ(ChoiceList.rows[row].value, row == 7 ? 0 : 1) << row;
    EXPECT_EQ(ChoiceList.rows[row].state, row == 5 ? 1 : 0) << row;
  }
  // 12 names no row, so no state is set, and row 7 keeps its value.
  fillSensitivityList(12);
  for (int32_t row = 0; row < 12; ++row) EXPECT_EQ(ChoiceList.rows[row].state, 0);
  EXPECT_EQ(ChoiceList.rows[7].value, 0);

  // The fixed-note list has five rows 22 apart, from 90 down to 2, and marks row 3, "C4", as
  // argument 3 asks.
  fillFixedNoteList(3);
  EXPECT_EQ(ChoiceList.count, 5);
  EXPECT_EQ(ChoiceList.header.x0, 910);
  EXPECT_EQ(ChoiceList.rows[0].y0, 90);
  EXPECT_EQ(ChoiceList.rows[4].y0, 2);
  EXPECT_EQ(std::string(textOf(ChoiceList.rows[3].caption)), "C4");
  EXPECT_EQ(ChoiceList.rows[3].state, 1);
  EXPECT_EQ(ChoiceList.open, 0);  // the callers open and close it
}

TEST_F(DemoScreens, APageBeyondTheTimelineOrTheSettingsDrawsOnlyWhatItMust) {
  // Page 11 is beyond the settings, so the flag set beforehand survives.
  IntroOctaveFlags[0] = 1;
  drawDemoSettingsPanel(11, 0);
  EXPECT_EQ(IntroOctaveFlags[0], 1);
  // Page 3 copies its page's flags and toggles, clearing octave flag 0 and toggle 3 as
  // settingsPageOf(3) gives them.
  drawDemoSettingsPanel(3, 0);
  EXPECT_EQ(IntroOctaveFlags[0], 0);
  EXPECT_EQ(IntroOctaveToggles[3].value, 0);
  EXPECT_EQ(std::string(textOf(IntroOctaveToggles[3].caption)), "5");
  drawDemoTimeline(3, 0);  // another page draws nothing and changes nothing
}
}  // namespace
