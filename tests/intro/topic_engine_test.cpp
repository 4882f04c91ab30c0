// The topic engine: its numbers and gates by table, the shape checks of a script, and the sample topics
// played through the whole screen in the dry run.
#include <gtest/gtest.h>

#include <climits>

#include "intro/demo_state.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_screen.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "shell/globals.h"
#include "shell/ui/toolkit_state.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"
#include "tests/intro/sample_topics.h"
#include "shell/halt.h"

namespace {
constexpr FrameValue Ladder[] = {{857, 480}, {864, 524}, {871, 568}, {INT32_MAX, 612}};

TEST(TopicNumbers, ByTable) {
  struct Case {
    const char* what;
    Num number;
    int32_t frame;
    int32_t rangeFirst;
    int32_t expected;
  };
  const Case cases[] = {
      {"a constant", 580, 5000, 0, 580},
      {"the clock plus an offset", clockPlus(-1286), 1300, 0, 14},
      // nearest((f - 377) / 40 x 360) lands on whole numbers only
      {"a glide at its start", glide(580, 377, 40, 360), 377, 0, 580},
      {"a glide at its end", glide(580, 377, 40, 360), 416, 0, 931},
      {"a downward glide", glide(390, 377, 40, -230), 416, 0, 166},
      // halves go to the even neighbour, downwards as upwards
      {"a glide on +0.5", glide(580, 10, 4, 2), 11, 0, 580},
      {"a glide on +1.5", glide(580, 10, 4, 2), 13, 0, 582},
      {"a glide on -1.5", glide(390, 10, 4, -6), 11, 0, 388},
      {"a glide on -4.5", glide(390, 10, 4, -6), 13, 0, 386},
      {"a glide from its range's first frame", glide(0, RowStart, 25, 690), 1917, 1892, 690},
      // 21 / 40 x 220 is 115.5 exactly, though 21 / 40 has no exact binary fraction
      {"a glide on a half that binary fractions miss", glide(290, 11251, 40, 220), 11272, 0, 406},
      {"a step table below its first step", steps(Ladder), 700, 0, 480},
      {"a step table at a step's last frame", steps(Ladder), 864, 0, 524},
      {"a step table beyond its steps", steps(Ladder), 99999, 0, 612},
      {"a ramp before it starts", ramp(140, 13866, 7, 11, 76917, 1000), 13865, 0, 140},
      {"a ramp at its first step", ramp(140, 13866, 7, 11, 76917, 1000), 13872, 0, 217},
      {"a ramp at its last step", ramp(140, 13866, 7, 11, 76917, 1000), 13936, 0, 986},
      {"a ramp beyond its last step", ramp(140, 13866, 7, 11, 76917, 1000), 14003, 0, 986},
      {"a whole-number ramp", ramp(90, 13866, 7, 11, 78), 13929, 0, 870},
  };
  for (const Case& c : cases) EXPECT_EQ(numberAt(c.number, c.frame, c.rangeFirst), c.expected) << c.what;
}

TEST(TopicNumbers, NearestTakesHalvesToTheEvenNeighbour) {
  const struct {
    long double x;
    int32_t expected;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2}, {2.5001L, 3}};
  for (const auto& c : cases) EXPECT_EQ(nearest(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(TopicGates, ByTable) {
  struct Case {
    const char* what;
    TopicStep step;
    int32_t frame;
    bool open;
  };
  const TopicStep blink = teacher(0, 0).blinking(14103, 6, false);
  const TopicStep oddBlink = teacher(0, 0).blinking(11027, 4, true);
  const Case cases[] = {
      {"an element in every frame", teacher(0, 0), -5, true},
      {"a cue at its frame", clip(66, 4), 66, true},
      {"a cue a frame later", clip(66, 4), 67, false},
      {"from a frame on, before it", teacher(0, 0).from(8720), 8719, false},
      {"from a frame on, at it", teacher(0, 0).from(8720), 8720, true},
      {"up to a frame, at it", teacher(0, 0).upTo(8799), 8799, true},
      {"up to a frame, after it", teacher(0, 0).upTo(8799), 8800, false},
      {"between, inside", teacher(0, 0).between(8339, 8367), 8350, true},
      {"a blink, first half period", blink, 14108, true},
      {"a blink, second half period", blink, 14109, false},
      {"a blink, counted on from its origin", blink, 14223, true},
      {"an odd blink, first half period", oddBlink, 11030, false},
      {"an odd blink, second half period", oddBlink, 11031, true},
  };
  for (const Case& c : cases) EXPECT_EQ(gateOpen(c.step.gate, c.frame), c.open) << c.what;
}

TEST(TopicScripts, RangesAreFoundInIncreasingOrder) {
  const TopicScript& script = sample_topics::Greeting;
  EXPECT_EQ(rangeOf(script, 0), -1);
  EXPECT_EQ(script.steps[rangeOf(script, 1)].n[0].a, 1);
  EXPECT_EQ(script.steps[rangeOf(script, 12)].n[0].a, 10);
  EXPECT_EQ(rangeOf(script, 15), -1);  // between two ranges
  EXPECT_EQ(rangeOf(script, 41), -1);
}

TEST(TopicScripts, EveryScriptOfTheLessonAndOfTheTestsIsWellShaped) {
  for (int32_t topic = 1; topic <= TopicCount; ++topic) checkTopicScript(*IntroTopicScripts[topic]);
  for (const TopicScript* script : {&sample_topics::Greeting, &sample_topics::Question, &sample_topics::Counting})
    checkTopicScript(*script);
}

TEST(TopicScriptsDeathTest, ScriptsOutOfShapeHalt) {
  constexpr TopicStep NoMarker[] = {teacher(0, 0)};
  constexpr TopicStep Overlapping[] = {row(1, 10), row(10, 20)};
  constexpr TopicStep Backwards[] = {row(20, 30), row(1, 10)};
  constexpr TopicStep CueOutside[] = {row(1, 10), clip(11, 4)};
  for (const TopicScript script : {scriptOf(NoMarker), scriptOf(Overlapping), scriptOf(Backwards), scriptOf(CueOutside)})
    EXPECT_EXIT(checkTopicScript(script), ::testing::ExitedWithCode(haltExitCode(7250)), "stopNumber=7250");
}

// --- the start of a topic -------------------------------------------------------------------------------
TEST(TopicEntry, FindsTheVariablesAScriptWrites) {
  using V = IntroVariable;
  constexpr TopicStep Steps[] = {
      row(1, 10),
      set(2, V::DistanceTest, 1),
      setEveryFrame(V::DistancePoint, 41).from(5),
      copy(3, V::AnswerTime, V::AnswerStamp),
      decrement(4, V::QuestionsLeft),
      teacher(0, 0),
  };
  const TopicScript script = scriptOf(Steps);
  EXPECT_TRUE(scriptWrites(script, V::DistanceTest));
  EXPECT_TRUE(scriptWrites(script, V::DistancePoint));
  EXPECT_TRUE(scriptWrites(script, V::AnswerTime));
  EXPECT_FALSE(scriptWrites(script, V::AnswerStamp));  // only read
  EXPECT_TRUE(scriptWrites(script, V::QuestionsLeft));
  EXPECT_FALSE(scriptWrites(script, V::AddDistance));
}

// A topic starts with the exercise flags cleared unless its own script sets them, and topics 2, 4 and 6 with
// their questions, however often they are entered.
TEST(TopicEntry, ClearsTheExerciseFlagsOfATopicThatNeverSetsThemAndSetsItsStartValues) {
  using V = IntroVariable;
  static constexpr TopicStep Neither[] = {row(1, 10), teacher(0, 0)};
  static constexpr TopicStep DistanceOnly[] = {row(1, 10), set(5, V::DistanceTest, 1), teacher(0, 0)};
  static constexpr TopicStep BothEveryFrame[] = {row(1, 10), setEveryFrame(V::AddDistance, 1), set(9, V::DistanceTest, 0)};
  constexpr TopicScript NeitherScript = scriptOf(Neither);
  constexpr TopicScript DistanceOnlyScript = scriptOf(DistanceOnly);
  constexpr TopicScript BothScript = scriptOf(BothEveryFrame);
  struct Case {
    const char* what;
    int32_t topic;
    const TopicScript* script;
    uint8_t distanceTest, addDistance;
    int32_t questionsLeft;
  };
  constexpr int32_t Left = 42;  // what the topics before left
  const Case cases[] = {
      {"a topic that sets neither flag", 8, &NeitherScript, 0, 0, Left},
      {"a topic that sets the distance test only", 16, &DistanceOnlyScript, 1, 0, Left},
      {"a topic that sets both", 17, &BothScript, 1, 1, Left},
      {"topic 2 starts the hundred questions", 2, &NeitherScript, 0, 0, 100},
      {"topic 4 answers from the hundred", 4, &NeitherScript, 0, 0, 100},
      {"topic 5 goes on from there", 5, &NeitherScript, 0, 0, Left},
      {"topic 6 starts after three answers", 6, &NeitherScript, 0, 0, 97},
      {"topic 7 goes on from there", 7, &NeitherScript, 0, 0, Left},
  };
  const TopicScript* const saved[] = {IntroTopicScripts[2], IntroTopicScripts[4],  IntroTopicScripts[5],
                                      IntroTopicScripts[6], IntroTopicScripts[7],  IntroTopicScripts[8],
                                      IntroTopicScripts[16], IntroTopicScripts[17]};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IntroTopicScripts[c.topic] = c.script;
    DemoDistanceTest = 1;
    DemoAddDistance = 1;
    DemoQuestionsLeft = Left;
    enterTopic(c.topic);
    EXPECT_EQ(DemoDistanceTest, c.distanceTest);
    EXPECT_EQ(DemoAddDistance, c.addDistance);
    EXPECT_EQ(DemoQuestionsLeft, c.questionsLeft);
  }
  int32_t i = 0;
  for (int32_t topic : {2, 4, 5, 6, 7, 8, 16, 17}) IntroTopicScripts[topic] = saved[i++];
}

// --- the sample topics in the dry run ------------------------------------------------------------------------
class SampleTopics : public ::testing::Test {
 protected:
  void SetUp() override {
    dry_run::start();
    IntroTopicScripts[1] = &sample_topics::Greeting;
    IntroTopicScripts[2] = &sample_topics::Question;
    IntroTopicScripts[3] = &sample_topics::Counting;
    dry_run::runLoading();
  }
  void TearDown() override { dry_run::stop(); }
};

TEST_F(SampleTopics, TheFirstTopicPlaysItsCuesAndElementsFrameByFrame) {
  const std::vector<dry_run::Frame> frames = dry_run::playTopic(1, 200);
  // Topic 1 as ">>" or "<<" enters it: its clock starts at 1 with no skip.
  ASSERT_GE(frames.size(), 20u);
  EXPECT_EQ(frames[0].clock, 1);
  EXPECT_TRUE(frames[0].cued("clip 4 on 1"));
  EXPECT_FALSE(frames[0].has("teacher"));   // the teacher only from frame 4
  EXPECT_TRUE(frames[0].has("bubble-text 615 605 'Dartvel is a training program'"));
  EXPECT_TRUE(frames[3].has("teacher 580 390 stills:0 none:0"));  // picture 4 is still 0

  // The glide on exact halves, then the jump: frame 12 is drawn, the next shows frame 20.
  std::vector<int32_t> clocks;
  for (const dry_run::Frame& f : frames) clocks.push_back(f.clock);
  const std::vector<int32_t> head = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), clocks.begin()));
  EXPECT_TRUE(frames[10].has("teacher 580 388 "));  // frame 11: +0.5 and -1.5 to the even neighbours
  EXPECT_TRUE(frames[11].has("teacher 581 387 "));  // frame 12
  EXPECT_TRUE(frames[9].cued("stop 1"));

  // The blinking caption and the numbered caption by the frame's steps.
  auto at = [&](int32_t clock) -> const dry_run::Frame& {
    for (const dry_run::Frame& f : frames)
      if (f.clock == clock) return f;
    throw std::runtime_error("frame not shown: " + std::to_string(clock));
  };
  EXPECT_TRUE(at(22).has("large 108 460 'half-steps'"));
  EXPECT_FALSE(at(23).has("large 108 460 'half-steps'"));
  EXPECT_TRUE(at(26).has("large 108 460 'half-steps'"));
  EXPECT_TRUE(at(24).has("large 308 460 '1 half-steps'"));
  EXPECT_TRUE(at(25).has("large 308 460 '2 half-steps'"));
  EXPECT_TRUE(at(30).has("large 308 460 '3 half-steps'"));
  EXPECT_TRUE(at(24).has("teacher 600 100 "));
  EXPECT_TRUE(at(25).has("teacher 600 177 "));
  EXPECT_TRUE(at(40).has("teacher 600 331 "));

  // After frame 40 the next topic starts at its first frame; its tail is drawn, then the clock shows 1071.
  EXPECT_EQ(frames.back().clock, 40);
  EXPECT_EQ(lessonprogress, 3);
  EXPECT_EQ(IntroTopic, 2);
  EXPECT_EQ(IntroFrameClock.value, 1071);
  EXPECT_EQ(DemoGridSensitivity, 5);
}

TEST_F(SampleTopics, TheSecondTopicSoundsItsToneDrawsAtAnotherSensitivityAndClosesItsList) {
  const std::vector<dry_run::Frame> frames = dry_run::playTopic(2, 100);
  ASSERT_EQ(frames.size(), 41u);  // 1071 twice (entered with the skip), then 1072..1110
  EXPECT_EQ(frames[0].clock, 1071);
  EXPECT_EQ(frames[1].clock, 1071);
  EXPECT_TRUE(frames[0].cued("shared grid icons"));
  EXPECT_FALSE(frames[1].cued("shared grid icons"));  // the icons come once per entry
  // The sine tone of area 91 (A4 at 100 cents) sounds through the voice sequencer of the same frame.
  EXPECT_TRUE(frames[2].cued("sine 440.00 2000"));
  EXPECT_TRUE(frames[2].cued("stop 1"));
  // The area at sensitivity 5, the test screen at 3 before and after it.
  EXPECT_TRUE(frames[2].has("area 91 2 1 3 0 at 5"));
  EXPECT_EQ(DemoGridSensitivity, 3);
  // The list drawn open by the settings page, and closed between frames.
  EXPECT_TRUE(frames[2].has("list 12 rows"));
  EXPECT_EQ(ChoiceList.open, 0);
  EXPECT_EQ(ChoiceList.header.x0, 930);
  EXPECT_EQ(std::string(textOf(IntroSensitivityMenu.caption)), "Grid1200");
  EXPECT_TRUE(frames[2].has("lines -6 60,400 60,480 140,400 140,480"));
  EXPECT_EQ(frames.back().clock, 1110);
  EXPECT_EQ(lessonprogress, 4);
}

TEST_F(SampleTopics, AClipAtATopicsFirstFrameRestartsOnceWhenTheTopicIsEnteredByAButton) {
  DemoQuestionsLeft = 100;
  DemoTestedPosition = 25;
  // Up to the topic's last frame: the topic after it starts with its own count of questions.
  IntroTopic = 3;
  startNextTopic(1);
  const std::vector<dry_run::Frame> frames =
      dry_run::runUntil([] { return IntroFrameClock.value == 2420 && !IntroFrameClock.skip; }, 100);
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(frames[0].cued("clip 25 on 1"));
  EXPECT_TRUE(frames[1].cued("clip 25 on 1"));
  EXPECT_FALSE(frames[2].cued("clip 25"));
  EXPECT_EQ(DemoQuestionsLeft, 100 - 1);
  EXPECT_EQ(DemoAnswerArea, 25);
  for (const dry_run::Frame& f : frames) {
    if (f.clock != 2405) continue;
    EXPECT_TRUE(f.cued("clip 2 on 1"));
    EXPECT_FALSE(f.cued("stop 1"));  // the click does not stop the narration
  }
}
}  // namespace
