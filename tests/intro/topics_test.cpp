// Topics 1 to 12 in the dry run, as the lesson plays them from the end of the loading: every clip at the frame
// it is cued, in order; the state each topic leaves to the ones after it; the geometry at spot frames where the
// glides land on exact halves, the targets blink and the pointer walks; no halt and no jump of the
// demonstrated test screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "intro/demo_state.h"
#include "intro/demo_test_screen.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_screen.h"
#include "intro/topic_navigation.h"
#include "shell/globals.h"
#include "shell/ui/toolkit_state.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"

namespace {
constexpr int32_t LastTopic = 12;
constexpr int32_t FrameLimit = 20000;  // topics 1 to 12 take about 17,000 frames

// The Demo variables and options a topic leaves behind, read when its last frame has started the next topic.
struct LeftState {
  int32_t gridSensitivity, referencePosition, testedPosition, answerArea, pitchShiftMode, phase;
  int32_t answerTime, answerFrames, maxAnswerTime, allowedErrors, questionsLeft, gridPointerState;
  int32_t gridPointerInside, barPointerInside, timeout, distanceTest, octaveMask, fixedNote;
  int32_t equalTemperedCenter, listOpen, startTestState, sensitivityMenuState;
  std::string sensitivityCaption;
};

LeftState currentState() {
  return {DemoGridSensitivity, DemoReferencePosition, DemoTestedPosition, DemoAnswerArea, DemoPitchShiftMode,
          DemoPhase, DemoAnswerTime, DemoAnswerFrames, DemoMaxAnswerTime, DemoAllowedErrors, DemoQuestionsLeft,
          DemoGridPointerState, DemoGridPointerInside, DemoBarPointerInside, DemoTimeout, DemoDistanceTest,
          OctaveMask, IntroFixedNote, IntroEqualTemperedCenter, ChoiceList.open, IntroStartTestButton.state,
          IntroSensitivityMenu.state, std::string(textOf(IntroSensitivityMenu.caption))};
}

// One run of the lesson from the loading to the start of topic 13, kept for every test of the suite.
struct LessonRun {
  std::map<int32_t, std::vector<dry_run::Frame>> framesOfTopic;
  std::map<int32_t, LeftState> stateAtStart;  // as the topic's first frame finds it
  std::map<int32_t, LeftState> stateAtEnd;
  int32_t screenJumps = 0;
};

LessonRun playLesson() {
  LessonRun run;
  dry_run::start();
  OctaveMask = 7;
  DemoScreenJumps = 0;
  dry_run::runLoading();
  run.stateAtStart[1] = currentState();
  for (int32_t i = 0; i < FrameLimit && lessonprogress <= LastTopic + 1; ++i) {
    const int32_t topic = lessonprogress - 1;
    dry_run::Frame frame = dry_run::frame();
    if (frame.draws.empty()) continue;
    run.framesOfTopic[topic].push_back(std::move(frame));
    if (lessonprogress - 1 != topic) {
      run.stateAtEnd[topic] = currentState();
      run.stateAtStart[lessonprogress - 1] = currentState();
    }
  }
  run.screenJumps = DemoScreenJumps;
  dry_run::stop();
  return run;
}

const LessonRun& lesson() {
  static const LessonRun run = playLesson();
  return run;
}

const dry_run::Frame& frameOf(int32_t topic, int32_t clock) {
  for (const dry_run::Frame& f : lesson().framesOfTopic.at(topic))
    if (f.clock == clock) return f;
  throw std::runtime_error("topic " + std::to_string(topic) + " shows no frame " + std::to_string(clock));
}

TEST(LessonTopics, EveryTopicPlaysFromItsFirstFrameToTheNextTopicWithoutAJumpOfTheTestScreen) {
  const std::pair<int32_t, int32_t> firstAndLast[] = {
      // Topic 1's frame 0 is drawn in state 1's frame.
      {1, 1031},       {1071, 2397},   {2398, 4607},   {4608, 6210},   {6211, 7047},   {7048, 8177},
      {8178, 10041},   {10042, 11290}, {11291, 13197}, {13198, 15258}, {15259, 15993}, {15994, 17900},
  };
  for (int32_t topic = 1; topic <= LastTopic; ++topic) {
    SCOPED_TRACE(topic);
    const std::vector<dry_run::Frame>& frames = lesson().framesOfTopic.at(topic);
    EXPECT_EQ(frames.front().clock, firstAndLast[topic - 1].first);
    EXPECT_EQ(frames.back().clock, firstAndLast[topic - 1].second);
    EXPECT_EQ(frames.front().state, topic + 1);
  }
  EXPECT_EQ(lessonprogress, LastTopic + 2);
  EXPECT_EQ(lesson().screenJumps, 0);
}

// Every clip stops the narration first, but the mouse click of topic 3 at 2813, which sounds over it.
TEST(LessonTopics, EveryClipIsCuedInOrderAtItsFrame) {
  const std::pair<int32_t, int32_t> clickOverTheNarration = {2813, 2};
  struct Cues {
    int32_t topic;
    std::vector<std::pair<int32_t, int32_t>> frameAndClip;
  };
  const Cues expected[] = {
      {1, {{66, 4}, {174, 5}, {316, 6}, {417, 7}, {587, 8}, {651, 9}, {711, 10}, {772, 11}, {849, 12}, {1025, 2}}},
      {2, {{1111, 13}, {1184, 14}, {1326, 15}, {1479, 16}, {1590, 17}, {1717, 18}, {1917, 19}, {1982, 20},
           {2025, 21}, {2064, 22}, {2117, 23}, {2286, 24}}},
      {3, {{2398, 25}, {2532, 26}, {2587, 27}, {2813, 2}, {2819, 1}, {2827, 28}, {2909, 29}, {2990, 30}, {3096, 31},
           {3187, 32}, {3269, 33}, {3438, 34}, {3661, 35}, {3799, 36}, {3862, 37}, {3906, 38}, {3990, 39},
           {4106, 40}, {4254, 41}, {4422, 42}}},
      {4, {{4608, 43}, {4691, 44}, {4775, 45}, {4925, 46}, {5057, 47}, {5151, 48}, {5303, 49}, {5491, 50},
           {5731, 51}, {5856, 52}, {5967, 53}, {6057, 54}, {6105, 55}}},
      {5, {{6211, 56}, {6320, 57}, {6451, 58}, {6560, 59}, {6645, 60}, {6836, 61}}},
      {6, {{7048, 62}, {7142, 63}, {7302, 64}, {7416, 65}, {7510, 66}, {7646, 67}, {7724, 68}, {7854, 69},
           {7969, 70}}},
      {7, {{8178, 71}, {8278, 72}, {8419, 73}, {8541, 74}, {8631, 75}, {8700, 76}, {8779, 77}, {8893, 78},
           {9168, 79}, {9320, 80}, {9446, 81}, {9645, 82}, {9810, 83}, {9915, 84}, {9960, 85}}},
      {8, {{10042, 86}, {10170, 87}, {10254, 88}, {10361, 89}, {10411, 90}, {10560, 91}, {10636, 92}, {10749, 93},
           {10805, 94}, {10894, 95}, {11027, 96}, {11112, 97}}},
      {9, {{11291, 98}, {11523, 99}, {11634, 100}, {11759, 2}, {11789, 101}, {11828, 102}, {11963, 103},
           {12068, 104}, {12247, 105}, {12344, 106}, {12564, 107}, {12751, 108}, {12927, 109}, {13079, 110}}},
      {10, {{13198, 111}, {13273, 112}, {13396, 113}, {13504, 114}, {13570, 115}, {13652, 116}, {13807, 117},
            {13858, 118}, {14004, 119}, {14103, 120}, {14221, 121}, {14294, 122}, {14416, 123}, {14622, 124},
            {14697, 125}, {14821, 126}, {14935, 127}, {15064, 128}}},
      {11, {{15259, 129}, {15331, 130}, {15430, 131}, {15496, 132}, {15705, 133}}},
      {12, {{15994, 134}, {16174, 2}, {16180, 135}, {16288, 136}, {16405, 137}, {16469, 138}, {16549, 139},
            {16707, 140}, {16868, 141}, {17033, 142}, {17123, 143}, {17191, 144}, {17266, 145}, {17405, 146},
            {17507, 147}, {17685, 148}}},
  };
  for (const Cues& cues : expected) {
    SCOPED_TRACE(cues.topic);
    std::vector<std::pair<int32_t, int32_t>> played;
    for (const dry_run::Frame& f : lesson().framesOfTopic.at(cues.topic)) {
      for (size_t i = 0; i < f.cues.size(); ++i) {
        int32_t clip = 0, source = 0;
        if (std::sscanf(f.cues[i].c_str(), "clip %d on %d", &clip, &source) != 2) continue;
        played.emplace_back(f.clock, clip);
        const bool stoppedFirst = i > 0 && f.cues[i - 1] == "stop 1";
        EXPECT_EQ(stoppedFirst, played.back() != clickOverTheNarration) << "clip " << clip << " at " << f.clock;
      }
    }
    EXPECT_EQ(played, cues.frameAndClip);
  }
}

// What the topics' cues leave behind, which the topics after them stand on.
TEST(LessonTopics, EachTopicLeavesTheStateTheNextOnesStandOn) {
  const LessonRun& run = lesson();
  const LeftState& welcome = run.stateAtEnd.at(1);
  EXPECT_EQ(welcome.startTestState, StateNormal);
  const LeftState& overview = run.stateAtEnd.at(2);
  EXPECT_EQ(overview.octaveMask, 15);
  EXPECT_EQ(overview.gridSensitivity, 3);
  EXPECT_EQ(overview.referencePosition, 27);
  EXPECT_EQ(overview.testedPosition, 27);
  EXPECT_EQ(overview.answerArea, 19);
  EXPECT_EQ(overview.pitchShiftMode, 2);
  EXPECT_EQ(overview.gridPointerInside, 0);
  EXPECT_EQ(overview.allowedErrors, 1);
  EXPECT_EQ(overview.distanceTest, 0);
  EXPECT_EQ(overview.equalTemperedCenter, 0);
  EXPECT_EQ(overview.fixedNote, NoFixedNote);
  const LeftState& description = run.stateAtEnd.at(3);
  EXPECT_EQ(description.gridPointerInside, 1);
  EXPECT_EQ(description.gridPointerState, StateLeftPressed);
  EXPECT_EQ(description.phase, 5);
  EXPECT_EQ(description.answerArea, 25);
  EXPECT_EQ(description.answerTime, 2850);
  EXPECT_EQ(description.answerFrames, 80);
  const LeftState& feedback = run.stateAtEnd.at(4);
  EXPECT_EQ(feedback.gridPointerInside, 0);
  EXPECT_EQ(feedback.barPointerInside, 0);
  EXPECT_EQ(feedback.phase, 0);
  EXPECT_EQ(feedback.timeout, 0);
  EXPECT_EQ(feedback.testedPosition, 25);
  EXPECT_EQ(feedback.answerArea, 26);
  EXPECT_EQ(feedback.maxAnswerTime, 6000);
  EXPECT_EQ(feedback.questionsLeft, run.stateAtStart.at(4).questionsLeft - 3);
  EXPECT_EQ(run.stateAtEnd.at(5).referencePosition, 85);
  EXPECT_EQ(run.stateAtEnd.at(6).allowedErrors, 0);
  EXPECT_EQ(run.stateAtEnd.at(6).questionsLeft, run.stateAtStart.at(6).questionsLeft - 7);
  const LeftState& continuation = run.stateAtEnd.at(7);
  EXPECT_EQ(continuation.gridSensitivity, 7);
  EXPECT_EQ(continuation.referencePosition, 304);
  EXPECT_EQ(continuation.answerArea, 294);
  EXPECT_EQ(continuation.gridPointerInside, 1);
  EXPECT_EQ(continuation.gridPointerState, StatePointerOver);
  EXPECT_EQ(continuation.pitchShiftMode, 2);
  EXPECT_EQ(run.stateAtEnd.at(8).answerArea, 294);
  EXPECT_EQ(run.stateAtEnd.at(9).gridSensitivity, 3);
  EXPECT_EQ(run.stateAtEnd.at(9).answerArea, 294);
  EXPECT_EQ(run.stateAtEnd.at(9).gridPointerInside, 1);
  EXPECT_EQ(run.stateAtEnd.at(10).gridSensitivity, 6);
  EXPECT_EQ(run.stateAtEnd.at(11).allowedErrors, 1);
  const LeftState& estimation = run.stateAtEnd.at(12);
  EXPECT_EQ(estimation.sensitivityCaption, "Grid1200");
  EXPECT_EQ(estimation.sensitivityMenuState, StateNormal);
  // The sensitivity list is drawn open but never left open between frames.
  for (int32_t topic = 1; topic <= LastTopic; ++topic) EXPECT_EQ(run.stateAtEnd.at(topic).listOpen, 0) << topic;
  EXPECT_TRUE(frameOf(12, 16300).has("list 12 rows"));
}

// The geometry the topics give exact figures for: glides that land on halves (to the even neighbour), the
// blinking target and markers, the pointer's walks and the counting steps.
TEST(LessonTopics, SpotFramesByTable) {
  struct Spot {
    int32_t topic;
    int32_t clock;
    const char* draw;  // a draw of the frame that starts so; prefixed with "!" for one that must not be there
  };
  const Spot spots[] = {
      {1, 2, "quad -6 615,100 698,100 698,120 615,120"},      // the bar at (2 - 1) / 3 of its length
      {1, 3, "quad -6 615,100 5032,100 5032,120 615,120"},    // frame 3 draws it at 54, after the jump
      {1, 390, "teacher 697 315 "},                            // 13 x 9 and 13 x 5.75 = 74.75
      {1, 1000, "teacher 942 138 "},
      {1, 1025, "widget 'Start Test' 1 1"},                    // the pointer over "Start Test" ..
      {1, 1030, "widget 'Start Test' 0 1"},                    // .. until 1030
      {2, 1900, "teacher 529 101 "},
      {2, 2380, "teacher 371 420 "},
      {3, 2750, "teacher 632 240 "},
      {3, 2760, "area 26 2 2 0 0 at 3"},                       // the pointer walks down the 300-cent areas ..
      {3, 2770, "area 25 2 2 0 0 at 3"},
      {3, 2785, "area 24 2 2 0 0 at 3"},
      {3, 2800, "area 25 2 2 0 0 at 3"},                       // .. and back to D#4
      {3, 2788, "teacher 42 240 "},                            // 12.5 goes to 12
      {3, 2790, "teacher 68 240 "},                            // 37.5 goes to 38
      {3, 2910, "arrow 4 590 50 608 81 3 -7"},                 // 18.5 goes to 18
      {3, 2912, "arrow 4 590 50 646 143 3 -7"},                // 55.5 goes to 56
      {3, 3641, "arrow 4 755 440 495 440 3 -7"},               // 20 x 401 / 40 = 200.5 goes to 200
      {3, 3641, "teacher 520 240 "},
      {3, 3920, "arrow 4 755 440 685 440 3 -7"},               // the counting: one half-step down
      {3, 3920, "large 483 460 '-1 half-steps'"},
      {3, 3980, "large 483 460 '-6 half-steps'"},
      {4, 4912, "teacher 401 240 "},
      {4, 5980, "area 25 2 6 2 0 at 3"},                       // the new reference, outlined ..
      {4, 5995, "area 25 2 6 3 0 at 3"},                       // .. then as the reference
      {5, 6650, "arrow 4 270 440 190 440 3 -7"},
      {5, 6650, "grid-icon 160 440 1"},
      {5, 7009, "teacher 292 246 "},                           // 12.5 goes to 12
      {5, 7012, "teacher 330 266 "},                           // 25.5 goes to 26
      {6, 7930, "teacher 308 237 "},                           // 7.5 goes to 8
      {6, 7931, "teacher 315 244 "},                           // 13.5 goes to 14
      {6, 7935, "teacher 345 270 "},                           // 40.5 goes to 40
      {7, 8350, "loop -4 412,357 445,357 445,505 412,505"},    // the areas framed in red
      {7, 8368, "!loop -4 412,357"},
      {7, 8370, "arrow 1 360 440 447 440 5 -7"},
      {7, 9080, "area 304 2 1 3 2"},                           // the sounding area wobbles
      {7, 9078, "sine"},
      {7, 9771, "teacher 640 266 "},                           // 5.5 goes to 6
      {7, 9773, "teacher 659 276 "},                           // 16.5 goes to 16
      {8, 10686, "area 295 2 2 0 0 at 7"},                     // the pointer a third of a half-step above ..
      {8, 10700, "area 294 2 2 0 0 at 7"},                     // .. on the answer
      {8, 11030, "!area 294 2 6 3"},                           // the target hidden four frames ..
      {8, 11031, "area 294 2 6 3 0 at 7"},                     // .. and shown four
      {8, 11035, "!area 294 2 6 3"},
      {8, 11252, "teacher 483 296 "},                          // 5.5 goes to 6
      {8, 11254, "teacher 469 306 "},                          // 16.5 goes to 16
      {9, 11600, "arrow 4 63 440 405 440 3 -7"},
      {9, 11700, "teacher 180 144 "},                          // the teacher as the pointer: down ..
      {9, 11700, "area 3 2 2 0 0 at 1"},
      {9, 11720, "teacher 180 90 "},                           // .. up ..
      {9, 11750, "teacher 180 314 "},                          // .. back to C4 ..
      {9, 11761, "area 4 2 5 4 0 at 1"},                       // .. and the click
      {9, 11761, "teacher 180 255 "},
      {9, 11850, "area 11 2 2 0 0 at 2"},                      // C4 at each narrower sensitivity
      {9, 11950, "area 277 2 2 0 0 at 7"},
      {9, 13010, "large 268 485 'tritone'"},
      {9, 13190, "large 468 485 'octave + octave'"},
      {10, 13210, "area 24 2 1 3 0 at 3"},
      {10, 13240, "area 45 2 1 3 0 at 4"},
      {10, 13866, "arrow 4 65 440 217 440 3 -7"},              // the half-steps counted ..
      {10, 13936, "arrow 4 65 440 986 440 3 -7"},              // .. to 140 + 76.917 x 11
      {10, 13936, "teacher 948 250 "},
      {10, 13936, "lines -6 986.087,400 986.087,480"},
      {10, 14004, "large 68 495 '100 cents'"},
      {10, 14004, "lines -6 141,400 141,480"},
      {10, 14033, "large 68 495 '52 cents'"},
      {10, 14033, "lines -6 102,400 102,480"},
      {10, 14108, "lines -6 101,400 101,480"},                 // the quarter-step marker blinks ..
      {10, 14109, "!lines -6 101,400 101,480"},
      {10, 14115, "lines -6 101,400 101,480"},
      {10, 14223, "lines -6 101,400 101,480"},                 // .. counted on from 14103 ..
      {10, 14229, "!lines -6 101,400 101,480"},
      {10, 14260, "lines -6 101,400 101,480"},                 // .. and stands from 14251
      {10, 14380, "area 164 2 6 3 14380 at 6"},
      {10, 15240, "teacher 628 310 "},
      {11, 15500, "ellipse 330 485 40 40 20 3"},
      {11, 15600, "ellipse 325 445 40 20 20 3"},
      {11, 15980, "teacher 900 467 "},
      {12, 16300, "teacher 1000 360 "},
      {12, 16700, "teacher 1000 150 "},
      {12, 16176, "widget 'Grid1200' 1 1"},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(std::to_string(spot.topic) + " at " + std::to_string(spot.clock) + ": " + spot.draw);
    const dry_run::Frame& f = frameOf(spot.topic, spot.clock);
    if (spot.draw[0] == '!') {
      EXPECT_FALSE(f.has(spot.draw + 1));
    } else {
      EXPECT_TRUE(f.has(spot.draw) || f.cued(spot.draw));
    }
  }
}

// Entered again with "<<" from topic 2, topic 1 finds its packs loaded: nothing is read, and frame 3 still
// jumps to 54.
TEST(LessonTopicsReentered, TheWelcomeReadsNoPackAgainAndStillJumps) {
  dry_run::start();
  dry_run::runLoading();
  dry_run::runUntil([] { return lessonprogress == 3; }, 2000);
  dry_run::clickButton(PreviousTopicButton);
  const std::vector<dry_run::Frame> frames = dry_run::runUntil([] { return IntroFrameClock.value >= 60; }, 100);
  std::vector<int32_t> clocks;
  for (const dry_run::Frame& f : frames) {
    if (f.draws.empty()) continue;  // the frame the button's action ran in
    clocks.push_back(f.clock);
    EXPECT_FALSE(f.cued("pack")) << f.clock;
  }
  ASSERT_GE(clocks.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(clocks.begin(), clocks.begin() + 4), (std::vector<int32_t>{1, 2, 3, 54}));
  dry_run::stop();
}

// However often they are entered, topic 4 answers three of the hundred questions and topic 6 counts the
// "Notes To Do" down from 97 to 90.
TEST(LessonTopicsReentered, TheQuestionsLeftAreTheSameAtEveryEntry) {
  struct Case {
    int32_t topic, atStart, atEnd;
  };
  constexpr Case cases[] = {{4, 100, 97}, {6, 97, 90}};
  dry_run::start();
  dry_run::runLoading();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    DemoQuestionsLeft = 42;  // what a walk through the lesson may have left
    for (int32_t entry = 0; entry < 2; ++entry) {
      IntroTopic = c.topic;
      startNextTopic(1);
      EXPECT_EQ(DemoQuestionsLeft, c.atStart);
      dry_run::runUntil([&c] { return lessonprogress != c.topic + 1; }, 2000);
      EXPECT_EQ(DemoQuestionsLeft, c.atEnd);
    }
  }
  dry_run::stop();
}
}  // namespace
