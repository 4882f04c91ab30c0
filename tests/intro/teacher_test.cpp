// The teacher's pictures by table (talking cycle, intervals, resting mouths, poses, stills, the gesture),
// the lip-sync tables' shape, the halts of pictures and frames the teacher does not have, and where every
// speech bubble of the lesson stands in the window.
#include <gtest/gtest.h>

#include <string>

#include "intro/intro_packs.h"
#include "intro/lip_sync.h"
#include "intro/speech_bubbles.h"
#include "intro/teacher.h"
#include "intro/topic_engine.h"
#include "shell/globals.h"
#include "shell/halt.h"

namespace {
// A layer's set, slot and depth in short.
struct Layer {
  // The slot indexes within the set; the depth places the layer among the others.
  TeacherSet set;
  int32_t slot;
  float depth;
};
// Depths are compared with EXPECT_EQ, since every expected depth is an exact constant such as -2,
// -3, -4 or -6.
void expectLayer(const TeacherLayer& actual, Layer expected, const char* what) {
  EXPECT_EQ(actual.set, expected.set) << what;
  EXPECT_EQ(actual.slot, expected.slot) << what;
  EXPECT_EQ(actual.depth, expected.depth) << what;
}
// Nothing is the value for a layer that is not drawn.
constexpr Layer Nothing = {TeacherSet::None, 0, 0.0f};
Layer body(int32_t pose) { return {TeacherSet::Poses, pose * 5, -3.0f}; }
// Each pose takes five slots: its body at pose * 5, and its mouths after it at depth -2, against
// the body's -3. For example, pose 4 with mouth 1 gives slot 22.
Layer mouth(int32_t pose, int32_t m) { return {TeacherSet::Poses, pose * 5 + 1 + m, -2.0f}; }

TEST(TeacherFigure, TheTalkingCycleRunsClosedHalfOpenOpenOpenHalfOpenClosed) {
  // The cycle has six phases mapping to mouths 0, 1, 2, 2, 1, 0, and it repeats. With a talking
  // end of 100, every one of these 12 frames talks.
  const int32_t expected[] = {0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0};
  for (int32_t frame = 0; frame < 12; ++frame) {
    EXPECT_EQ(talkingMouth(frame), expected[frame]) << frame;
    expectLayer(talkingCyclesLayers(0, frame, 100, RestingMouth).mouth, mouth(0, expected[frame]), "talking");
  }
}

TEST(TeacherFigure, MouthAndPoseByTable) {
  struct Case {
    const char* what;
    TeacherLayers layers;
    Layer body;
    Layer mouth;
  };
  // The arguments are pose, frame, the end of talking and the resting mouth. Frame 22 with end 23
  // is phase 22 mod 6 = 4, so mouth 1. Frame 23 already rests on mouth 3. Pose 6 has its own body
  // at slot 30, depth -4, but pose 1's mouths: frame 2 gives phase 2, so slot 8. Pose 5 draws no
  // body layer; instead it draws slot 29 at the mouth's depth.
  const Case cases[] = {
      {"the last talking frame", talkingCyclesLayers(4, 22, 23, 3), body(4), mouth(4, 1)},
      {"the first resting frame", talkingCyclesLayers(4, 23, 23, 3), body(4), mouth(4, 3)},
      {"never talking", talkingCyclesLayers(0, 0, 0, 3), body(0), mouth(0, 3)},
      {"resting on mouth 0", talkingCyclesLayers(2, 9, 0, 0), body(2), mouth(2, 0)},
      {"pose 6 borrows pose 1's mouths", talkingCyclesLayers(6, 2, 10, 3), {TeacherSet::Poses, 30, -4.0f}, mouth(1, 2)},
      {"pose 7 rests with the overlay", talkingCyclesLayers(7, 20, 10, 5), {TeacherSet::Poses, 31, -4.0f},
       {TeacherSet::Poses, 32, -2.0f}},
      {"pose 5: its body where the mouth goes", talkingCyclesLayers(5, 0, 0, 4), Nothing, {TeacherSet::Poses, 29, -2.0f}},
      // three intervals [0, 10), [15, 30), [40, 50)
      {"the first interval", talkingIntervalsLayers(0, 9, 10, 3, 15, 30, 3, 40, 50, 3), body(0), mouth(0, 2)},
      {"between the first and second", talkingIntervalsLayers(0, 12, 10, 3, 15, 30, 3, 40, 50, 3), body(0), mouth(0, 3)},
      {"the second restarts at phase 0", talkingIntervalsLayers(0, 15, 10, 3, 15, 30, 3, 40, 50, 3), body(0),
       mouth(0, 0)},
      {"the second's phase 2", talkingIntervalsLayers(0, 17, 10, 3, 15, 30, 3, 40, 50, 3), body(0), mouth(0, 2)},
      {"the third restarts at phase 0", talkingIntervalsLayers(0, 41, 10, 3, 15, 30, 3, 40, 50, 3), body(0),
       mouth(0, 1)},
      {"after the third", talkingIntervalsLayers(0, 50, 10, 3, 15, 30, 3, 40, 50, 3), body(0), mouth(0, 3)},
      // a third interval (0, 0): the second rest never shows, the third follows the second interval
      {"an empty third interval", talkingIntervalsLayers(0, 31, 10, 3, 15, 30, 0, 0, 0, 2), body(0), mouth(0, 2)},
      // the row 10636-10748 p4 0-106,65-115: phase 3 at frame 105, then phase 5 (counted from 65) at 106
      {"overlapping intervals: the first", talkingIntervalsLayers(4, 105, 106, 3, 65, 115, 3, 0, 0, 3), body(4),
       mouth(4, 2)},
      {"overlapping intervals: the second", talkingIntervalsLayers(4, 106, 106, 3, 65, 115, 3, 0, 0, 3), body(4),
       mouth(4, 0)},
      {"picture 4, still 0", pictureLayers(4), {TeacherSet::Stills, 0, -6.0f}, Nothing},
      {"picture 48, still 44", pictureLayers(48), {TeacherSet::Stills, 44, -6.0f}, Nothing},
      {"picture 53, still 45", pictureLayers(53), {TeacherSet::Stills, 45, -6.0f}, Nothing},
      {"picture 66 talks", pictureLayers(67), body(0), mouth(0, 1)},
      {"picture 137 rests between intervals", pictureLayers(66 + 72), body(0), mouth(0, 3)},
      {"picture 1021 is the gesture's pose 2", pictureLayers(1021), body(2), mouth(2, 3)},
      {"picture 1022 is the gesture's pose 3", pictureLayers(1022), body(3), mouth(3, 3)},
      {"picture 1070 rests", pictureLayers(1070), body(0), mouth(0, 3)},
  };
  // Pictures 4, 48 and 53 give stills 0, 44 and 45. Picture 67 talks on mouth 1, picture 138
  // rests, and pictures 1021 and 1022 give poses 2 and 3.
  for (const Case& c : cases) {
    expectLayer(c.layers.body, c.body, c.what);
    expectLayer(c.layers.mouth, c.mouth, c.what);
  }
}

TEST(TeacherFigureDeathTest, PicturesAndRestsTheTeacherDoesNotHaveHalt) {
  // Pictures 3 and 1071 lie outside the pictures the teacher has, so both halt with 7017.
  EXPECT_EXIT(pictureLayers(3), ::testing::ExitedWithCode(haltExitCode(7017)), "stopNumber=7017");
  EXPECT_EXIT(pictureLayers(1071), ::testing::ExitedWithCode(haltExitCode(7017)), "stopNumber=7017");
  // Frame 30 is past the talking end of 10, so the rest is shown and checked. Rests 3 for pose 6,
  // 5 for pose 7 and 4 for pose 5 draw, as the table above shows, while the rests used here halt
  // with their pose's own number.
  EXPECT_EXIT(talkingCyclesLayers(2, 30, 10, 4), ::testing::ExitedWithCode(haltExitCode(7010)), "stopNumber=7010");
  EXPECT_EXIT(talkingCyclesLayers(5, 0, 0, 3), ::testing::ExitedWithCode(haltExitCode(7013)), "stopNumber=7013");
  EXPECT_EXIT(talkingCyclesLayers(6, 30, 10, 4), ::testing::ExitedWithCode(haltExitCode(7014)), "stopNumber=7014");
  EXPECT_EXIT(talkingCyclesLayers(7, 30, 10, 6), ::testing::ExitedWithCode(haltExitCode(7015)), "stopNumber=7015");
  // Figures outside 0 to 7 halt with 7014 and name the figure in the message. The interval version
  // does the same for pose 6.
  EXPECT_EXIT(talkingCyclesLayers(8, 0, 0, 3), ::testing::ExitedWithCode(haltExitCode(7014)),
              "drawZibboTalkingCycles: unkown figure=8");
  EXPECT_EXIT(talkingCyclesLayers(-1, 0, 0, 3), ::testing::ExitedWithCode(haltExitCode(7014)),
              "drawZibboTalkingCycles: unkown figure=-1");
  EXPECT_EXIT(talkingIntervalsLayers(6, 0, 10, 3, 0, 0, 3, 0, 0, 3), ::testing::ExitedWithCode(haltExitCode(7014)),
              "unkown figure=6");
}

// A bad rest halts only on a frame that shows it: frames that talk draw normally.
TEST(TeacherFigure, ABadRestDoesNotHaltWhileTalking) {
  // Frame 3 is before the talking end of 10, so it shows phase 3, mouth 2, and never reads rest 9.
  const TeacherLayers layers = talkingCyclesLayers(2, 3, 10, 9);
  expectLayer(layers.mouth, mouth(2, 2), "talking over a bad rest");
}

// --- the lip-sync tables -------------------------------------------------------------------------------------------
TEST(LipSyncScripts, RowsAreContiguousPosesTalkAndIntervalsStartWhereTheRowDoes) {
  struct Script {
    const LipSyncScript* script;
    int32_t rows, first, last;
  };
  // ScriptOne has 206 rows covering frames 1071 to 20477, and ScriptTwo has 236 rows covering
  // frames 1 to 15666. The ASSERT on the count stops the loop before it can read past the rows.
  for (const Script& s : {Script{&ScriptOne, 206, 1071, 20477}, Script{&ScriptTwo, 236, 1, 15666}}) {
    ASSERT_EQ(s.script->count, s.rows);
    EXPECT_EQ(s.script->rows[0].first, s.first);
    EXPECT_EQ(s.script->rows[s.rows - 1].last, s.last);
    for (int32_t i = 0; i < s.rows; ++i) {
      const LipSyncRow& row = s.script->rows[i];
      SCOPED_TRACE(row.first);
      EXPECT_LE(row.first, row.last);
      if (i > 0) {
        // Each row must start one frame after the previous row ends. Together with first <= last,
        // this means every frame of the range falls in exactly one row.
        EXPECT_EQ(row.first, s.script->rows[i - 1].last + 1);
      }
      EXPECT_GE(row.pose, 0);
      EXPECT_LE(row.pose, 4);
      EXPECT_GE(row.intervalCount, 0);
      EXPECT_LE(row.intervalCount, TalkIntervalCapacity);
      if (row.intervalCount > 0) {
        // Interval starts are counted from the row's first frame, so the first interval must begin
        // on the row's first frame.
        EXPECT_EQ(row.talk[0].start, 0);
      }
      for (int32_t k = 0; k < TalkIntervalCapacity; ++k) {
        // Unused interval slots must be all zero, and used ones must hold at least one frame.
        if (k >= row.intervalCount) {
          EXPECT_EQ(row.talk[k].start, 0);
          EXPECT_EQ(row.talk[k].end, 0);
        } else {
          EXPECT_LT(row.talk[k].start, row.talk[k].end);
        }
      }
    }
  }
}

TEST(LipSyncScripts, FramesFindTheirRowsAndTheRowsDrawTheirTeacher) {
  struct Case {
    const LipSyncScript* script;
    int32_t frame;
    int32_t rowFirst;
    Layer body;
    Layer mouth;
  };
  const Case cases[] = {
      {&ScriptOne, 1071, 1071, body(0), mouth(0, 3)},   // the first row: silent
      {&ScriptOne, 1110, 1071, body(0), mouth(0, 3)},
      {&ScriptOne, 1111, 1111, body(0), mouth(0, 0)},   // the next row talks from its first frame
      {&ScriptOne, 1206, 1184, body(4), mouth(4, 1)},   // 1184-1285 p4 0-23,28-97: frame 22 talks
      {&ScriptOne, 1207, 1184, body(4), mouth(4, 3)},   // frame 23 rests
      {&ScriptOne, 1212, 1184, body(4), mouth(4, 0)},   // frame 28 starts the second interval
      {&ScriptOne, 5843, 5731, body(0), mouth(0, 3)},   // 5731-5855 p0 0-112,17-109: rests from frame 112
      {&ScriptOne, 16171, 16171, body(3), mouth(3, 3)},  // the gesture's pose 3
      {&ScriptOne, 20477, 20438, body(0), mouth(0, 3)},
      {&ScriptTwo, 1, 1, body(0), mouth(0, 0)},
      {&ScriptTwo, 624, 624, body(3), mouth(3, 3)},
      {&ScriptTwo, 15666, 15567, body(0), mouth(0, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(lipSyncRowOf(*c.script, c.frame).first, c.rowFirst);
    // The layers use the frame's offset within its row. For example, 1206 - 1184 = 22 still talks,
    // 23 rests, and 28 opens the second interval.
    const TeacherLayers layers = lipSyncLayers(*c.script, c.frame);
    expectLayer(layers.body, c.body, "body");
    expectLayer(layers.mouth, c.mouth, "mouth");
  }
}

TEST(LipSyncScriptsDeathTest, AFrameOutsideAScriptHalts) {
  // One frame before a script's first row, and one frame after its last, both halt with 7026.
  EXPECT_EXIT(lipSyncRowOf(ScriptOne, 1070), ::testing::ExitedWithCode(haltExitCode(7026)), "stopNumber=7026");
  EXPECT_EXIT(lipSyncRowOf(ScriptOne, 20478), ::testing::ExitedWithCode(haltExitCode(7026)), "stopNumber=7026");
  EXPECT_EXIT(lipSyncRowOf(ScriptTwo, 0), ::testing::ExitedWithCode(haltExitCode(7026)), "stopNumber=7026");
  EXPECT_EXIT(lipSyncRowOf(ScriptTwo, 15667), ::testing::ExitedWithCode(haltExitCode(7026)), "stopNumber=7026");
}

// --- speech bubbles and the caption box ---------------------------------------------------------------------------
TEST(SpeechBubbles, TailsAndOutlines) {
  // The arguments are the variant, width, height and tail offset. For a tail below at offset 0,
  // the tail's left corner sits at x 0 and its tip 10 below the box.
  const BubbleShape below = bubbleShape(BubbleTail::Below, 300, 70, 0);
  EXPECT_EQ(below.tail[0].x, 0.0f);  // tail 0: its left corner on the box's lower left corner
  EXPECT_EQ(below.tail[1].y, -10.0f);
  // Offset 288 = 300 - 12, so the tail's 12-wide base ends exactly at the right edge, x 300.
  const BubbleShape flush = bubbleShape(BubbleTail::Below, 300, 70, 288);
  EXPECT_EQ(flush.tail[2].x, 300.0f);  // tail = width - 12: its right corner on the lower right corner
  const BubbleShape above = bubbleShape(BubbleTail::Above, 315, 70, 150);
  EXPECT_EQ(above.tail[2].x, 157.0f);
  EXPECT_EQ(above.tail[2].y, 120.0f);
  // The right tail's tip lies 18 past the box's 400 width.
  const BubbleShape right = bubbleShape(BubbleTail::Right, 400, 70, 15);
  EXPECT_EQ(right.tail[1].x, 418.0f);
  EXPECT_EQ(right.tail[1].y, 48.0f);  // measured from the top edge downwards
  for (const BubbleShape* s : {&below, &above, &right}) {
    // Each outline is closed: its last point repeats its first.
    EXPECT_EQ(s->outline[0].x, s->outline[BubbleOutlinePointCount - 1].x);
    EXPECT_EQ(s->outline[0].y, s->outline[BubbleOutlinePointCount - 1].y);
  }
}

// Where the tail's tip points, in window pixels.
IntroPoint tailTip(BubbleTail variant, int32_t x, int32_t y, int32_t width, int32_t height, int32_t tail) {
  // The tip is point 2 of an Above tail and point 1 of the others. Adding the box's origin puts it
  // in window coordinates.
  const IntroPoint tip = bubbleShape(variant, width, height, tail).tail[variant == BubbleTail::Above ? 2 : 1];
  return {tip.x + static_cast<float>(x), tip.y + static_cast<float>(y)};
}

// A box inside the window stays; one past an edge moves in by the least distance, its tail's tip staying
// put while the edge reaches it.
TEST(SpeechBubbles, ABubblePastAnEdgeOfTheWindowMovesInsideByTheLeastDistance) {
  struct Case {
    const char* what;
    BubbleTail variant;
    int32_t x, y, width, height, tail;
    BubblePlace expected;
  } const cases[] = {
      {"inside", BubbleTail::Below, 610, 555, 300, 70, 50, {610, 555, 50}},
      {"touching the right edge", BubbleTail::Below, 824, 555, 300, 70, 50, {824, 555, 50}},
      {"past the right edge, tail back", BubbleTail::Below, 900, 555, 300, 70, 20, {824, 555, 96}},
      {"tail as far as the edge reaches", BubbleTail::Above, 900, 500, 300, 70, 250, {824, 500, 288}},
      {"past the left edge", BubbleTail::Below, -30, 200, 300, 70, 40, {0, 200, 10}},
      {"tail at the left end", BubbleTail::Above, -30, 200, 300, 70, 5, {0, 200, 0}},
      {"past the top edge", BubbleTail::Below, 400, 720, 300, 70, 50, {400, 695, 50}},
      {"right tail, past the top", BubbleTail::Right, 400, 720, 300, 70, 10, {400, 695, 0}},
      {"right tail, past the bottom", BubbleTail::Right, 400, -20, 300, 70, 10, {400, 0, 30}},
      {"right tail, past the right edge", BubbleTail::Right, 900, 300, 300, 70, 10, {824, 300, 10}},
      {"below the bottom edge", BubbleTail::Above, 100, -5, 300, 70, 50, {100, 0, 50}},
  };
  for (const Case& c : cases) {
    const BubblePlace place = placeBubble(c.variant, c.x, c.y, c.width, c.height, c.tail);
    EXPECT_EQ(place.x, c.expected.x) << c.what;
    EXPECT_EQ(place.y, c.expected.y) << c.what;
    EXPECT_EQ(place.tail, c.expected.tail) << c.what;
  }
}

// Every bubble of every topic, as its script gives it: its box and its text stand inside the window, its tail
// along its edge, and a moved box's tail points where the given one did (or at the edge's end nearest to it).
TEST(SpeechBubbles, EveryBubbleOfEveryTopicStandsInsideTheWindow) {
  constexpr int32_t CharacterWidth = 9, TextX = 5, TailBaseWidth = 12;
  int32_t bubbles = 0, moved = 0;
  for (int32_t topic = 1; topic <= TopicCount; ++topic) {
    const TopicScript& script = *IntroTopicScripts[topic];
    for (int32_t i = 0; i < script.count; ++i) {
      const TopicStep& step = script.steps[i];
      if (step.kind != StepKind::Bubble) continue;
      // Placement is checked only for fixed numbers, so the first step with a computed number
      // stops the test.
      for (const Num& n : step.n) ASSERT_EQ(n.kind, NumKind::Constant) << "topic " << topic << " step " << i;
      const auto variant = static_cast<BubbleTail>(step.n[0].a);
      const int32_t x = step.n[1].a, y = step.n[2].a, width = step.n[3].a, height = step.n[4].a, tail = step.n[5].a;
      const BubblePlace place = placeBubble(variant, x, y, width, height, tail);
      const std::string what = "topic " + std::to_string(topic) + ": \"" + step.text[0] + "\"";
      ++bubbles;
      EXPECT_GE(place.x, 0) << what;
      EXPECT_GE(place.y, 0) << what;
      EXPECT_LE(place.x + width, InitialWindowWidth) << what;
      EXPECT_LE(place.y + height, InitialWindowHeight) << what;
      // The blanks that end many lines may pass the edge: no letter is lost with them.
      for (const std::string line : step.text) {
        // Counts the letters up to the last non-blank. A line of only blanks gives npos + 1, which
        // wraps to 0 letters.
        const int32_t letters = static_cast<int32_t>(line.find_last_not_of(' ') + 1);
        EXPECT_LE(place.x + TextX + CharacterWidth * letters, InitialWindowWidth) << what << " line \"" << line << "\"";
      }
      if (place.x == x && place.y == y) {
        EXPECT_EQ(place.tail, tail) << what;
        continue;
      }
      ++moved;
      // A right tail runs along the height and the others along the width. The tail's offset can
      // go from 0 up to the edge's length minus the 12-wide base.
      const int32_t edge = variant == BubbleTail::Right ? height : width;
      EXPECT_GE(place.tail, 0) << what;
      EXPECT_LE(place.tail, edge - TailBaseWidth) << what;
      const IntroPoint given = tailTip(variant, x, y, width, height, tail);
      const IntroPoint shown = tailTip(variant, place.x, place.y, width, height, place.tail);
      const bool alongX = variant != BubbleTail::Right;
      const float givenAlong = alongX ? given.x : given.y, shownAlong = alongX ? shown.x : shown.y;
      const bool atTheEdgesEnd = place.tail == 0 || place.tail == edge - TailBaseWidth;
      // Along the tail's edge, a moved tip must keep its window position, unless the offset had to
      // be held at one end.
      EXPECT_TRUE(givenAlong == shownAlong || atTheEdgesEnd) << what;
    }
  }
  // Requiring at least one moved bubble makes sure the comparison of moved tails above actually
  // runs.
  EXPECT_GT(bubbles, 200);
  EXPECT_GT(moved, 0);
}

TEST(SpeechBubbles, ACaptionWithOneLineStandsLowInItsBox) {
  // The third argument is the second line. When it is empty there is one line, drawn 10 above y.
  // With two lines, the first is drawn 8 right of x and 35 above y, and the second 10 above y.
  const CaptionLines one = captionLines(475, 450, "");
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(one.first.y, 460.0f);
  const CaptionLines two = captionLines(400, 530, "200 cents");
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_EQ(two.first.x, 408.0f);
  EXPECT_EQ(two.first.y, 565.0f);
  EXPECT_EQ(two.second.y, 540.0f);
}
}  // namespace
