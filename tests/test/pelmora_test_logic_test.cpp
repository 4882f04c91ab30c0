// The Pelmora Test's rules by table: the frame clock, the references of every sensitivity, the answer phases,
// the feedback's schedule, highlights and lines frame by frame, and the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/area_label.h"
#include "grid/model/grid_tables.h"
#include "notation/pitch_arithmetic.h"
#include "shell/frame_clock.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/pelmora_test_layout.h"
#include "test/pelmora_test_logic.h"

namespace {

// Table-driven checks of the Pelmora Test's pure rules: the frame clock, the state names, the
// question count, the reference areas checked against the grid's own labels, the answer phases by
// frame, the feedback's schedule, highlights and text line, the score formula, and the screen's
// layout helpers. runFeedback replays feedbackEventAt as the test's state machine would, following
// the jumps that events cause, so the schedule tests see only the frames that are actually
// visited. Frames are 2048 / 44,100 s long throughout.
TEST(FrameClock, ASetValueHoldsForOneTick) {
  FrameClock clock = {5, 0};
  tickFrameClock(clock);
  EXPECT_EQ(clock.value, 6);
  setFrameClock(clock, 60);
  // The first tick after a set consumes the set instead of advancing, so a state that sets 60 sees
  // 60 on its next frame, not 61; ticking then resumes from there.
  tickFrameClock(clock);
  EXPECT_EQ(clock.value, 60);
  tickFrameClock(clock);
  EXPECT_EQ(clock.value, 61);
}

TEST(StateNames, EveryStateAndNoOther) {
  const std::pair<int32_t, std::string> rows[] = {
      {0, "preparation"},      {1, "waitInitialisation"}, {2, "Welcome"},   {3, "prepareExercise"},
      {4, "SoundReferenceA4"}, {5, "GetExerciseAnswer"},  {6, "ExerciseFeedback"}, {7, "statistics"},
      {10, "finish"},          {8, ""},                   {-1, ""},
  };
  // Codes 8 and -1 have no state, and the name they give is the empty string.
  for (const auto& [progress, name] : rows) EXPECT_EQ(testProgressName(progress), name) << progress;
}

TEST(RunStart, QuestionsOfARunByStartingSensitivity) {
  // Each step up in starting sensitivity asks ten questions fewer: 120 at 1 and 10 at 12. Outside
  // 1..12 the second argument, 7, comes back unchanged.
  EXPECT_EQ(questionsForStart(1, 7), 120);
  EXPECT_EQ(questionsForStart(2, 7), 110);
  EXPECT_EQ(questionsForStart(12, 7), 10);
  EXPECT_EQ(questionsForStart(0, 7), 7);
  EXPECT_EQ(questionsForStart(13, 7), 7);
}

// The reference table checked against the areas' own labels: the standard reference is A4 (C4 where there is no
// A4 area), the fixed ones C2..C5, all on their notes; the half-step area is the note's at sensitivity 5.
TEST(References, EveryAreaOfTheTableIsItsNote) {
  for (int32_t S = 1; S <= 12; ++S) {
    const ReferenceAreas& areas = referenceAreasOf(S);
    std::string note, cents;
    getAreaLabel(ExerciseGrid, static_cast<GridArea>(areas.standard), note, cents);
    // Sensitivities 1, 2 and 4 have no A4 area, so their standard reference is checked as C4.
    const bool c4 = S == 1 || S == 2 || S == 4;
    EXPECT_EQ(note, c4 ? "C4" : "A4") << S;
    EXPECT_EQ(cents, "") << S;
    EXPECT_EQ(areas.standardHalfStep, halfStepAreaOfNote(parseNoteName(note))) << S;
    const char* fixedNames[] = {"C2", "C3", "C4", "C5"};
    for (int32_t i = 0; i < FixedReferenceCount; ++i) {
      getAreaLabel(ExerciseGrid, static_cast<GridArea>(areas.fixed[i]), note, cents);
      EXPECT_EQ(note, fixedNames[i]) << S << " " << i;
      EXPECT_EQ(cents, "") << S << " " << i;
      // C2 to C5 map to half-step areas 58, 70, 82 and 94, one octave of 12 apart.
      EXPECT_EQ(halfStepAreaOfNote(FixedReferenceNotes[i]), 58 + 12 * i);
    }
  }
}

TEST(ReferencesDeathTest, ASensitivityOutsideTheTableHalts) {
  // Exit code 18741 % 250 = 241. A sensitivity outside the table and area 300 with a cents text
  // both reach this same stop.
  EXPECT_EXIT(referenceAreasOf(0), ::testing::ExitedWithCode(18741 % 250), "stopNumber=18741");
  EXPECT_EXIT(equalReferenceArea(300, "cents"), ::testing::ExitedWithCode(18741 % 250), "stopNumber=18741");
}

TEST(References, WhichReferenceAQuestionHears) {
  struct Row {
    bool blockStart, equalTempered;
    int32_t fixedNote;
    ReferenceChoice choice;
  };
  // The same fixed note 74 gives StandardReference at a block start and EqualReference inside a
  // block. Without equal temperament a block start always hears the standard reference.
  const Row rows[] = {
      {true, false, 0, StandardReference},  {true, false, 15, StandardReference}, {true, true, 74, StandardReference},
      {true, true, 15, FixedReference},     {true, true, 5, KeepCurrentTarget},   {false, true, 39, FixedReference},
      {false, true, 74, EqualReference},    {false, true, 2, KeepCurrentTarget},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(chooseReference(row.blockStart, row.equalTempered, row.fixedNote), row.choice)
        << row.blockStart << row.equalTempered << " " << row.fixedNote;
  }
  // The cents text is undone: "+ 33 cents" on 305 and "- 33 cents" on 303 both lead back to 304,
  // and no text keeps 304.
  EXPECT_EQ(equalReferenceArea(305, " + 33 cents"), 304);
  EXPECT_EQ(equalReferenceArea(303, " - 33 cents"), 304);
  EXPECT_EQ(equalReferenceArea(304, ""), 304);
}

TEST(AnswerWindow, PhasesByFrame) {
  struct Row {
    int32_t first, last, phase;
  };
  // The ranges cover frames 0..141 without gaps, so every boundary is checked from both sides.
  const Row rows[] = {{0, 10, GetReadyPhase}, {11, 53, TonePhase}, {54, 139, ExtraTimePhase}, {140, 141, TimeoutPhase}};
  for (const Row& row : rows) {
    for (int32_t t = row.first; t <= row.last; ++t) EXPECT_EQ(answerPhaseOfFrame(t), row.phase) << t;
  }
  // 0.5 s, 2.5 s and 6.5 s in frames of 2048 / 44,100 s.
  EXPECT_DOUBLE_EQ(GetReadyPhaseEnd, 0.5 * 44100 / 2048);
  // 0.5 s is 10.77 frames, so frame 10 is the last of Get Ready; 2.5 s is 53.83, so 53 is the last
  // tone frame; 6.5 s is 139.97, so 139 is the last frame of extra time.
  EXPECT_DOUBLE_EQ(TonePhaseEnd, 2.5 * 44100 / 2048);
  EXPECT_DOUBLE_EQ(ExtraTimePhaseEnd, 6.5 * 44100 / 2048);
}

TEST(AnswerWindow, HoverFillByPointerState) {
  // With 9 as the fallback, codes 1, 2 and 4 give fills 2, 3 and 4, and the other codes in 0..8
  // give 0. Codes outside 0..8, such as 9 and -1, return the second argument.
  const int32_t expected[] = {0, 2, 3, 0, 4, 0, 0, 0, 0};
  for (int32_t code = 0; code <= 8; ++code) EXPECT_EQ(hoverFillOfState(code, 9), expected[code]) << code;
  EXPECT_EQ(hoverFillOfState(9, 3), 3);
  EXPECT_EQ(hoverFillOfState(-1, 2), 2);
}

// The feedback as the machine runs it: the clock from 60, jumps where an event sets it, the end check at 353.
struct FeedbackRun {
  // Every frame the replay visits, in order.
  std::vector<int32_t> frames;
  // Each event with the frame it fired on.
  std::vector<std::pair<int32_t, FeedbackEvent>> events;
};
FeedbackRun runFeedback(FeedbackOutcome outcome, bool blockEnd) {
  FeedbackRun run;
  int32_t t = FeedbackFirstFrame;
  // The cap of 600 frames ends the replay if the restart event keeps jumping back, so a broken
  // schedule fails instead of hanging.
  while (t <= FeedbackLeaveFrame && run.frames.size() < 600) {
    run.frames.push_back(t);
    FeedbackEvent event;
    int32_t next = t + 1;
    if (feedbackEventAt(t, outcome, event)) {
      run.events.push_back({t, event});
      // The expected frames show the restart landing on 103 and the jump landing on 293.
      if (event == RestartScheduleEvent) next = FeedbackToneFrame;
      if (event == JumpToCountEvent) next = FeedbackCountFrame;
      // Within a block the end check follows at once and the next question begins.
      if (event == CountEvent && !blockEnd) break;
      // At a block's end the replay runs on past the count to the end check at 353 and stops
      // there.
      if (event == EndCheckEvent) break;
    }
    t = next;
  }
  return run;
}

TEST(FeedbackSchedule, FramesAndEventsOfEachOutcome) {
  struct Row {
    FeedbackOutcome outcome;
    bool blockEnd;
    int32_t lastToneFrame;  // the last frame before the jump to 293
    std::vector<std::pair<int32_t, FeedbackEvent>> events;
  };
  // Right and timed-out answers jump to the count at 193, and the time-out also stops the tones at
  // 183. A wrong answer stops its tone, replays the chosen tone, sounds the target from 203 and
  // jumps only at 253.
  const Row rows[] = {
      {CorrectAnswer, false, 193,
       {{60, ChimeEvent}, {61, LoadIconsEvent}, {62, RestartScheduleEvent}, {143, FirstTonesEvent},
        {193, JumpToCountEvent}, {293, CountEvent}}},
      {TimedOutAnswer, false, 193,
       {{60, ChimeEvent}, {61, LoadIconsEvent}, {62, RestartScheduleEvent}, {143, FirstTonesEvent},
        {183, StopTonesEvent}, {193, JumpToCountEvent}, {293, CountEvent}}},
      {WrongAnswer, false, 253,
       {{60, ChimeEvent}, {61, LoadIconsEvent}, {62, RestartScheduleEvent}, {143, FirstTonesEvent},
        {163, StopTonesEvent}, {173, ReplayChosenEvent}, {193, StopTonesEvent}, {203, TargetToneEvent},
        {243, StopTonesEvent}, {253, JumpToCountEvent}, {293, CountEvent}}},
      {CorrectAnswer, true, 193,
       {{60, ChimeEvent}, {61, LoadIconsEvent}, {62, RestartScheduleEvent}, {143, FirstTonesEvent},
        {193, JumpToCountEvent}, {293, CountEvent}, {353, EndCheckEvent}}},
  };
  for (const Row& row : rows) {
    const FeedbackRun run = runFeedback(row.outcome, row.blockEnd);
    EXPECT_EQ(run.events, row.events) << row.outcome << " " << row.blockEnd;
    // The expected frames are 60..62, then every frame from 103 to the last tone frame, then 293
    // alone, or 293..353 at a block's end.
    std::vector<int32_t> frames = {60, 61, 62};
    for (int32_t t = 103; t <= row.lastToneFrame; ++t) frames.push_back(t);
    for (int32_t t = 293; t <= (row.blockEnd ? 353 : 293); ++t) frames.push_back(t);
    EXPECT_EQ(run.frames, frames) << row.outcome << " " << row.blockEnd;
  }
  FeedbackEvent event;
  // The replay stops at the count or the end check, so these later events are asked for directly.
  // Frame 80 has no event.
  EXPECT_TRUE(feedbackEventAt(443, WrongAnswer, event));
  EXPECT_EQ(event, StopClipsEvent);
  EXPECT_TRUE(feedbackEventAt(483, TimedOutAnswer, event));
  EXPECT_EQ(event, LeaveEvent);
  EXPECT_FALSE(feedbackEventAt(80, CorrectAnswer, event));
}

TEST(FeedbackSchedule, HighlightsFrameByFrame) {
  struct Row {
    FeedbackOutcome outcome;
    int32_t frame;
    bool overlay;
    std::vector<FeedbackHighlight> areas;
  };
  // The fields are the area kind, fill, outline and whether it trembles.
  const FeedbackHighlight logged = {HighlightAnswer, 5, 4, 0};
  const FeedbackHighlight greenTrembling = {HighlightTarget, 6, 2, 1}, green = {HighlightTarget, 6, 2, 0};
  const FeedbackHighlight redTrembling = {HighlightAnswer, 7, 1, 1}, red = {HighlightAnswer, 7, 1, 0};
  // Trembling lasts until one frame: 183 for a time-out, 193 for a right answer, and for a wrong
  // one 163 and again 173..202. The green target joins the red answer at 203, and both go at 293.
  // The time-out overlay shows only before 143.
  const Row rows[] = {
      {TimedOutAnswer, 60, true, {}},          {TimedOutAnswer, 142, true, {}},
      {TimedOutAnswer, 143, false, {greenTrembling}}, {TimedOutAnswer, 183, false, {green}},
      {CorrectAnswer, 103, false, {logged}},   {CorrectAnswer, 192, false, {greenTrembling}},
      {CorrectAnswer, 193, false, {green}},    {WrongAnswer, 62, false, {logged}},
      {WrongAnswer, 143, false, {redTrembling}}, {WrongAnswer, 163, false, {red}},
      {WrongAnswer, 173, false, {redTrembling}}, {WrongAnswer, 202, false, {red}},
      {WrongAnswer, 203, false, {red, greenTrembling}}, {WrongAnswer, 243, false, {red, green}},
      {WrongAnswer, 292, false, {red, green}}, {WrongAnswer, 293, false, {}},
      {CorrectAnswer, 443, false, {}},
  };
  for (const Row& row : rows) {
    const FeedbackHighlights h = feedbackHighlightsAt(row.frame, row.outcome);
    EXPECT_EQ(h.timeoutOverlay != 0, row.overlay) << row.outcome << " " << row.frame;
    // ASSERT stops this row before the loop could index past the expected areas.
    ASSERT_EQ(h.count, static_cast<int32_t>(row.areas.size())) << row.outcome << " " << row.frame;
    for (int32_t i = 0; i < h.count; ++i) {
      EXPECT_EQ(h.areas[i].area, row.areas[i].area) << row.frame;
      EXPECT_EQ(h.areas[i].fillKind, row.areas[i].fillKind) << row.frame;
      EXPECT_EQ(h.areas[i].outlineKind, row.areas[i].outlineKind) << row.frame;
      EXPECT_EQ(h.areas[i].trembles, row.areas[i].trembles) << row.frame;
    }
  }
}

TEST(FeedbackSchedule, TheFeedbackLine) {
  struct Row {
    FeedbackOutcome outcome;
    int32_t frame;
    bool blockEnd;
    const char* text;
  };
  // For a wrong answer the line changes at 143 and again at 203. At a block's end frame 293 turns
  // to the statistic, while inside a block 293 has no line.
  const Row rows[] = {
      {WrongAnswer, 60, false, "Answer logged"},           {WrongAnswer, 142, false, "Answer logged"},
      {WrongAnswer, 143, false, "Feedback: wrong Answer"}, {WrongAnswer, 202, false, "Feedback: wrong Answer"},
      {WrongAnswer, 203, false, "Feedback: correct Answer"}, {TimedOutAnswer, 150, false, "Feedback: correct Answer"},
      {CorrectAnswer, 292, true, "Feedback: correct Answer"}, {CorrectAnswer, 293, true, "Statistic for Sensitivity"},
      {WrongAnswer, 353, true, "Statistic for Sensitivity"}, {CorrectAnswer, 293, false, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(feedbackLineText(feedbackLineAt(row.frame, row.outcome, row.blockEnd)), row.text)
        << row.outcome << " " << row.frame;
  }
  // A time-out wins even when the two areas match; otherwise equal areas are a right answer.
  EXPECT_EQ(feedbackOutcome(true, 300, 300), TimedOutAnswer);
  EXPECT_EQ(feedbackOutcome(false, 300, 300), CorrectAnswer);
  EXPECT_EQ(feedbackOutcome(false, 0, 300), WrongAnswer);
}

TEST(Score, TheFormulaByTable) {
  struct Row {
    int32_t maximumMs, exercisesToDo, mask, allowedErrors;
    int32_t score;
  };
  const Row rows[] = {
      {1500, 0, 15, 1, 26400},  // started at 12, four octaves, no error: 5.5 x 480 x 10
      {1500, 0, 15, 0, 23760},  // one error spent: factor 9
      {1500, 0, 15, -1, 21120}, // the run's end by a second error: factor 8
      {6000, 110, 7, 1, 300},   // a time-out: the time factor is 1
      {6750, 110, 1, 0, 22},    // 0.25 x 10 x 9 = 22.5: halves to even
      {6250, 110, 1, 0, 68},    // 0.75 x 10 x 9 = 67.5
      {8000, 100, 15, 1, 0},    // a slow machine: the time factor stays at 0
      {1001, 100, 15, 1, 4799}, // the division in floating point: 5.999 x 80 x 10 = 4799.2, not 4800
  };
  for (const Row& row : rows) {
    // The questions answered are 120 minus exercisesToDo, and the octave count comes from the
    // mask. For example, the second row gives 5.5 x 120 x 4 x 9 = 23760.
    EXPECT_EQ(scoreOfRun(row.maximumMs, row.exercisesToDo, row.mask, row.allowedErrors), row.score)
        << row.maximumMs << " " << row.exercisesToDo;
  }
  // The octaves are the set bits of the mask: 9 is 1001 in binary and gives 2.
  EXPECT_EQ(countOctaves(0), 0);
  EXPECT_EQ(countOctaves(9), 2);
  EXPECT_EQ(countOctaves(15), 4);
}

// The screen's own drawing data.
TEST(TestPageLayout, CountInWordsAndNumbers) {
  // The count-in's word changes at frames 1, 7 and 13.
  const int32_t words[] = {0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3};
  for (int32_t t = 0; t < 15; ++t) EXPECT_EQ(countInWordsAt(t), words[t]) << t;
  // The heading's light shows up to frame 18 and is gone at 19.
  EXPECT_EQ(headingLightShapes(18).count, 1);
  EXPECT_EQ(headingLightShapes(19).count, 0);
  EXPECT_EQ(headingLightShapes(7).shapes[0].colour.g, LightGreen.g);
  EXPECT_EQ(countInBoxShapes(0).count, 0);
  EXPECT_EQ(countInBoxShapes(13).shapes[1].colour.g, GoGreen.g);
  EXPECT_EQ(loadingBarShapes(29).shapes[1].points[1].x, 865);
  // The loading bar's end grows with the frame: x 865 at 29, further right at 40.
  EXPECT_GT(loadingBarShapes(40).shapes[1].points[1].x, 865);
  EXPECT_EQ(twoDecimals(1.5), "1.50");
  EXPECT_EQ(twoDecimals(secondsOfFrames(0)), "0.00");
  // One frame is 2048 / 44,100 = 0.0464 s, which shows as "0.05" at two decimals.
  EXPECT_EQ(twoDecimals(secondsOfFrames(1)), "0.05");
  // Folding keeps the sign. Positive values land in 1..size (24 gives 12 and 13 gives 1), negative
  // ones in -size..-1 (-13 gives -1), and 0 stays 0.
  const int32_t folds[][3] = {{0, 12, 0}, {5, 12, 5}, {12, 12, 12}, {24, 12, 12}, {13, 12, 1},
                              {-12, 12, -12}, {-13, 12, -1}, {-36, 36, -36}};
  for (const auto& f : folds) EXPECT_EQ(foldIntoOctave(f[0], f[1]), f[2]) << f[0];
  EXPECT_EQ(areasPerOctaveOf(12), 36);
  EXPECT_EQ(areasPerOctaveOf(8), 48);
  // Sensitivity 0 gives 0 areas per octave rather than halting.
  EXPECT_EQ(areasPerOctaveOf(0), 0);
}

}  // namespace
