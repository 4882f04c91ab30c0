// The narration read from a topic script: which clips it cues, the bubble each one speaks, the frames it
// has before the narration is next stopped and those the teacher's mouth talks in them; and a bubble's text as
// the synthesiser is to say it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/narration.h"

namespace {
// A topic of frames 1..70 with every kind of step that ends a clip.
constexpr TopicStep Script[] = {
    row(1, 3),
    clip(1, 7),  // frames 4..9 never show, and frame 10 stops it: the clip has frames 1, 2 and 3
    jump(3, 10),
    bubbleBelow(0, 0, 100, 30, 5, "Skipped frames  ", "do not count."),
    row(10, 30),
    stopNarration(10),
    teacher(0, 0),
    stopNarration(12),
    clip(12, 4),  // the stop of its own frame comes before it in the table
    bubbleBelow(0, 0, 100, 30, 5, "A stop", "ends it."),
    clip(25, 2),  // the mouse click: a clip of its own but no narration
    row(31, 40),
    clip(31, 5),
    bubbleAbove(0, 0, 100, 30, 5, "Shown later").from(35),
    bubbleAbove(0, 0, 100, 30, 5, "Shown first").upTo(34),  // the one shown at the cue
    sineTone(40, 91),
    row(41, 49),
    clip(41, 6),
    bubbleAbove(0, 0, 100, 30, 5, "A click ends it"),
    click(45),
    row(50, 70),
    clip(50, 8),
    bubbleRight(0, 0, 100, 30, 5, "The next topic", "ends it after its frame's drawing."),
    nextTopic(55),
};

TEST(Narration, EachClipSpeaksItsRowsBubbleUntilTheNarrationIsStopped) {
  const std::vector<NarrationLine> lines = narrationOfScript(scriptOf(Script), 9, 70);
  struct Expected {
    int32_t clip;
    int32_t cueFrame;
    int32_t slotFrames;
    const char* text;
  };
  const Expected expected[] = {
      {7, 1, 3, "Skipped frames   do not count."},  // the lines as they stand, joined by a blank
      {4, 12, 13, "A stop ends it."},                // up to the mouse click of frame 25
      {5, 31, 9, "Shown first"},                     // up to the sine tone
      {6, 41, 4, "A click ends it"},
      {8, 50, 6, "The next topic ends it after its frame's drawing."},
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].clip);
    EXPECT_EQ(lines[i].clip, expected[i].clip);
    EXPECT_EQ(lines[i].topic, 9);
    EXPECT_EQ(lines[i].cueFrame, expected[i].cueFrame);
    EXPECT_EQ(lines[i].slotFrames, expected[i].slotFrames);
    EXPECT_EQ(lines[i].text, expected[i].text);
  }
}

TEST(Narration, AClipWithoutAStopSpeaksToTheTopicsLastFrame) {
  constexpr TopicStep Open[] = {row(100, 200), clip(150, 9), bubbleBelow(0, 0, 100, 30, 5, "To the end.")};
  const std::vector<NarrationLine> lines = narrationOfScript(scriptOf(Open), 3, 180);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].slotFrames, 31);
  constexpr TopicStep Silent[] = {row(100, 200), clip(150, 9), teacher(0, 0)};
  EXPECT_EQ(narrationOfScript(scriptOf(Silent), 3, 180)[0].text, "");
}

TEST(Narration, SlotsInSeconds) {
  EXPECT_DOUBLE_EQ(framesToSeconds(0), 0.0);
  EXPECT_DOUBLE_EQ(framesToSeconds(441), 441 * 2048.0 / 44100.0);  // 20.48 s
}

TEST(Narration, SpokenTextByTable) {
  const struct {
    const char* bubble;
    const char* spoken;
  } cases[] = {
      {"Let me give you an overview of   the Pelmora Test.", "Let me give you an overview of the Pelmora Test."},
      {"Here: to the tone between G4 and G#4.", "Here: to the tone between G4 and G sharp 4."},
      {"  A4,  ", "A4,"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(spokenText(c.bubble), c.spoken) << c.bubble;
}
// A mouth that talks on frames 100..109, rests on 110..141 and talks again on 142..144 and 148..151.
constexpr LipSyncRow MouthRows[] = {
    {100, 119, 0, 1, {{0, 10}, {0, 0}, {0, 0}}},
    {120, 139, 4, 0, {{0, 0}, {0, 0}, {0, 0}}},
    {140, 159, 0, 2, {{2, 5}, {8, 12}, {0, 0}}},
};
constexpr LipSyncScript Mouth = {MouthRows, 3};

TEST(Narration, TheMouthTalksUpToItsLastTalkingFrameWithinTheSlot) {
  const struct {
    int32_t cue;
    int32_t slot;
    int32_t talking;
  } cases[] = {
      {100, 15, 10},   // through frame 109
      {100, 5, 5},     // the slot ends while the mouth still talks
      {105, 60, 47},   // across the resting row, through frame 151
      {110, 30, 0},    // a slot in which the mouth rests
      {150, 100, 2},   // past the script's end nothing talks
      {90, 15, 15},    // before the script's start nothing talks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cue * 1000 + c.slot);
    EXPECT_EQ(talkingFrames(Mouth, c.cue, c.slot), c.talking);
  }
}

// The lesson's narration: the pictures of topic 1 have no mouth; in every later topic the mouth talks within
// every clip's slot.
TEST(Narration, EveryClipAfterTheFirstTopicHasATalkingMouth) {
  for (const NarrationLine& line : planNarration()) {
    SCOPED_TRACE(line.clip);
    if (line.topic == 1) {
      EXPECT_EQ(line.talkFrames, 0);
    } else {
      EXPECT_GT(line.talkFrames, 0);
      EXPECT_LE(line.talkFrames, line.slotFrames);
    }
  }
}
}  // namespace
