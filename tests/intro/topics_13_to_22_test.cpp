// Topics 13 to 22 in the dry run, each entered as ">>" enters it and played to the frame that leaves it:
// every frame from the first to the last shown once (the first twice), the clips at their frames, the
// values the cues leave, and spot frames of the geometry the lesson gives to the pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "intro/demo_state.h"
#include "intro/demo_test_screen.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_screen.h"
#include "shell/globals.h"
#include "shell/ui/toolkit_state.h"
#include "test/test_state.h"
#include "tests/intro/intro_dry_run.h"

namespace {
constexpr int32_t TopicFrameLimit = 5000;

// What the globals hold after a topic's last frame.
struct Snapshot {
  int32_t sensitivity, reference, tested, answerArea, distancePoint, barPointerState, allowedErrors, phase;
  int32_t answerTime, octaveMask, fixedNote;
  uint8_t distanceTest, addDistance, identifyGridDistance, showDistanceTest, equalTemperedCenter, listOpen;
  int32_t identifyToggle, distanceToggle, gridPositionToggle, equalTemperedToggle, statisticsState;
  std::string fixedNoteCaption;
  int32_t screen, progress, topic, clock, screenJumps;
};

Snapshot snapshot() {
  Snapshot s;
  s.sensitivity = DemoGridSensitivity;
  s.reference = DemoReferencePosition;
  s.tested = DemoTestedPosition;
  s.answerArea = DemoAnswerArea;
  s.distancePoint = DemoDistancePoint;
  s.barPointerState = DemoBarPointerState;
  s.allowedErrors = DemoAllowedErrors;
  s.phase = DemoPhase;
  s.answerTime = DemoAnswerTime;
  s.octaveMask = OctaveMask;
  s.fixedNote = IntroFixedNote;
  s.distanceTest = DemoDistanceTest;
  s.addDistance = DemoAddDistance;
  s.identifyGridDistance = IntroIdentifyGridDistance;
  s.showDistanceTest = IntroDistanceTest;
  s.equalTemperedCenter = IntroEqualTemperedCenter;
  s.listOpen = ChoiceList.open;
  s.identifyToggle = IntroIdentifyGridDistanceToggle.value;
  s.distanceToggle = IntroDistanceTestToggle.value;
  s.gridPositionToggle = IntroShowGridPositionToggle.value;
  s.equalTemperedToggle = IntroEqualTemperedCenterToggle.value;
  s.statisticsState = IntroStatisticsButton.state;
  s.fixedNoteCaption = textOf(IntroFixedNoteMenu.caption);
  s.screen = ScreenNumber;
  s.progress = lessonprogress;
  s.topic = IntroTopic;
  s.clock = IntroFrameClock.value;
  s.screenJumps = DemoScreenJumps;
  return s;
}

struct Played {
  std::vector<dry_run::Frame> frames;
  Snapshot after;
};

// Topics 13..22 played once, in their order, after the loading; the user's octave selection is 7.
constexpr int32_t UsersOctaves = 7;
const std::map<int32_t, Played>& playedTopics() {
  static const std::map<int32_t, Played> played = [] {
    std::map<int32_t, Played> topics;
    dry_run::start();
    OctaveMask = UsersOctaves;
    dry_run::runLoading();
    for (int32_t topic = 13; topic <= 22; ++topic) {
      std::vector<dry_run::Frame> frames = dry_run::playTopic(topic, TopicFrameLimit);
      topics[topic] = {std::move(frames), snapshot()};
    }
    dry_run::stop();
    return topics;
  }();
  return played;
}

const dry_run::Frame& frameAt(int32_t topic, int32_t clock) {
  for (const dry_run::Frame& f : playedTopics().at(topic).frames)
    if (f.clock == clock) return f;
  throw std::runtime_error("frame not shown: " + std::to_string(clock));
}

using Clips = std::vector<std::pair<int32_t, int32_t>>;  // the frame and the clip

// The clips a run of frames cues on the narration source, by frame.
Clips cuedClips(const std::vector<dry_run::Frame>& frames, size_t from) {
  Clips clips;
  for (size_t i = from; i < frames.size(); ++i) {
    for (const std::string& cue : frames[i].cues) {
      int32_t clip = 0, source = 0;
      if (std::sscanf(cue.c_str(), "clip %d on %d", &clip, &source) == 2) clips.push_back({frames[i].clock, clip});
    }
  }
  return clips;
}

struct TopicCase {
  int32_t topic;
  int32_t first;
  int32_t last;  // the last frame shown
  Clips clips;   // every clip cued, in order, with its frame (clip 2 is the mouse click)
  std::function<void(const Snapshot&)> leaves;
};

const TopicCase Cases[] = {
    {13, 17901, 19665,
     {{17901, 149}, {18067, 150}, {18139, 151}, {18186, 152}, {18353, 153}, {18567, 154}, {18746, 155},
      {18899, 156}, {19015, 157}, {19154, 158}, {19293, 159}, {19401, 160}, {19505, 161}},
     [](const Snapshot& s) { EXPECT_EQ(s.sensitivity, 1); }},
    {14, 19666, 20477,
     {{19666, 162}, {19835, 163}, {19954, 164}, {20133, 165}, {20262, 166}, {20340, 167}},
     [](const Snapshot& s) { EXPECT_EQ(s.sensitivity, 5); }},
    {15, 1, 482, {{1, 168}, {150, 169}, {340, 170}}, [](const Snapshot& s) { EXPECT_EQ(s.allowedErrors, 8); }},
    {16, 483, 4165,
     {{483, 171},  {627, 2},    {633, 172},  {815, 173},  {915, 174},  {1032, 175}, {1206, 176}, {1260, 177},
      {1360, 178}, {1425, 179}, {1522, 180}, {1689, 181}, {1793, 182}, {1906, 183}, {2019, 184}, {2140, 185},
      {2189, 186}, {2346, 187}, {2426, 188}, {2548, 189}, {2633, 190}, {2812, 191}, {2979, 192}, {3114, 193},
      {3216, 194}, {3295, 195}, {3504, 2},   {3510, 196}, {3666, 197}, {3917, 2},   {3923, 198}, {4049, 199}},
     [](const Snapshot& s) {
       // the question at 33 cents answered on the bar, both Dartvel boxes crossed
       EXPECT_EQ(s.sensitivity, 7);
       EXPECT_EQ(s.tested, 328);
       EXPECT_EQ(s.reference, 307);
       EXPECT_EQ(s.distanceTest, 1);
       EXPECT_EQ(s.showDistanceTest, 1);
       EXPECT_EQ(s.barPointerState, 4);
       EXPECT_EQ(s.distancePoint, 148);
       EXPECT_EQ(s.distanceToggle, 0);
       EXPECT_EQ(s.gridPositionToggle, 0);
       EXPECT_EQ(s.allowedErrors, 8);
     }},
    {17, 4166, 6995,
     {{4166, 200}, {4290, 2},   {4296, 201}, {4363, 202}, {4422, 203}, {4556, 204}, {4746, 205}, {4854, 206},
      {4922, 2},   {4928, 207}, {5010, 208}, {5095, 209}, {5176, 210}, {5263, 211}, {5332, 212}, {5460, 213},
      {5573, 2},   {5579, 214}, {5742, 2},   {5756, 215}, {5891, 216}, {6059, 2},   {6065, 217}, {6188, 218},
      {6294, 219}, {6375, 220}, {6473, 221}, {6631, 222}, {6774, 223}},
     [](const Snapshot& s) {
       EXPECT_EQ(s.identifyToggle, 0);
       EXPECT_EQ(s.identifyGridDistance, 1);
       EXPECT_EQ(s.distanceToggle, 0);
       EXPECT_EQ(s.gridPositionToggle, 0);
       EXPECT_EQ(s.addDistance, 0);  // the add-distance exercise ends with the topic
       EXPECT_EQ(s.distanceTest, 1);
       EXPECT_EQ(s.showDistanceTest, 1);
       EXPECT_EQ(s.sensitivity, 5);
       EXPECT_EQ(s.reference, 101);
       EXPECT_EQ(s.tested, 63);
       EXPECT_EQ(s.phase, 5);
       EXPECT_EQ(s.answerTime, 4440);
     }},
    {18, 6996, 9510,
     {{6996, 224}, {7115, 225}, {7194, 2},   {7200, 226}, {7309, 227}, {7472, 228}, {7543, 229}, {7707, 230},
      {7835, 231}, {8013, 232}, {8208, 233}, {8454, 234}, {8593, 235}, {8780, 236}, {8945, 237}, {9129, 238},
      {9281, 239}},
     [](const Snapshot& s) {
       // the trainer's options reset: empty boxes, no exercise
       EXPECT_EQ(s.identifyToggle, 1);
       EXPECT_EQ(s.distanceToggle, 1);
       EXPECT_EQ(s.gridPositionToggle, 1);
       EXPECT_EQ(s.identifyGridDistance, 0);
       EXPECT_EQ(s.addDistance, 0);
       EXPECT_EQ(s.distanceTest, 0);
       EXPECT_EQ(s.showDistanceTest, 0);
     }},
    {19, 9511, 11639,
     {{9511, 240},   {9575, 241},   {9679, 242},   {9800, 2},     {9827, 2},     {9854, 2},
      {9876, 243},   {10038, 244},  {10181, 245},  {10282, 246},  {10363, 247},  {10407, 248},
      {10524, 249},  {10652, 2},    {10670, 2},    {10682, 250},  {10758, 2},    {10770, 251},
      {10966, 252},  {11032, 253},  {11195, 254},  {11297, 255},  {11490, 256}},
     [](const Snapshot& s) {
       EXPECT_EQ(s.octaveMask, 2);  // the row C4..C5 alone, until topic 20 or the end of the lesson
       EXPECT_EQ(s.sensitivity, 3);
       EXPECT_EQ(s.reference, 26);
       EXPECT_EQ(s.distanceTest, 0);
       EXPECT_EQ(s.showDistanceTest, 0);
       EXPECT_EQ(s.distanceToggle, 1);
     }},
    {20, 11640, 12695,
     {{11640, 257}, {11747, 2}, {11753, 258}, {11929, 259}, {12088, 260}, {12278, 261}, {12382, 2}, {12388, 262},
      {12483, 263}},
     [](const Snapshot& s) {
       EXPECT_EQ(s.equalTemperedCenter, 1);
       EXPECT_EQ(s.equalTemperedToggle, 0);
       EXPECT_EQ(s.fixedNote, NoFixedNote);  // the menu's caption changes, the note does not
       EXPECT_EQ(s.fixedNoteCaption, "C4");
       EXPECT_EQ(s.octaveMask, 15);
       EXPECT_EQ(s.sensitivity, 7);
       EXPECT_EQ(s.reference, 292);
       EXPECT_EQ(s.listOpen, 0);
     }},
    {21, 12696, 13813,
     {{12696, 264}, {12867, 265}, {12981, 2}, {12987, 266}, {13105, 267}, {13192, 268}, {13253, 269}, {13302, 270},
      {13372, 271}, {13471, 272}, {13588, 273}, {13673, 274}},
     [](const Snapshot& s) {
       EXPECT_EQ(s.sensitivity, 5);
       EXPECT_EQ(s.reference, 91);
       EXPECT_EQ(s.statisticsState, StateNormal);
     }},
    {22, 13814, 15604,
     {{13814, 275}, {13939, 276}, {14063, 277}, {14285, 278}, {14459, 279}, {14551, 280}, {14606, 281},
      {14739, 282}, {14869, 283}, {14984, 284}, {15124, 285}, {15255, 286}, {15415, 287}},
     [](const Snapshot& s) {
       // the end of the introduction: the lesson choice, the next entry starts with the loading
       EXPECT_EQ(s.screen, LessonChoiceScreen);
       EXPECT_EQ(s.progress, IntroPreparation);
       EXPECT_EQ(s.topic, TopicsEnded);
       EXPECT_EQ(s.clock, 0);
       EXPECT_EQ(s.octaveMask, UsersOctaves);
       // the demonstrated values stay as the last cues left them
       EXPECT_EQ(s.sensitivity, 4);
       EXPECT_EQ(s.reference, 304);
       EXPECT_EQ(s.answerArea, 294);
     }},
};

TEST(Topics13To22, EachPlaysFromItsFirstToItsLastFrameWithItsClipsAndLeavesItsValues) {
  for (const TopicCase& c : Cases) {
    SCOPED_TRACE("topic " + std::to_string(c.topic));
    const Played& played = playedTopics().at(c.topic);
    const std::vector<dry_run::Frame>& frames = played.frames;
    // Entered by a button: the first frame twice, then every frame up to the last, none skipped.
    ASSERT_EQ(frames.size(), static_cast<size_t>(c.last - c.first + 2));
    EXPECT_EQ(frames[0].clock, c.first);
    for (size_t i = 1; i < frames.size(); ++i) ASSERT_EQ(frames[i].clock, c.first + static_cast<int32_t>(i) - 1);
    for (const dry_run::Frame& f : frames) {
      EXPECT_EQ(f.state, c.topic + 1);
      ASSERT_EQ(f.count("teacher "), 1) << f.clock;
    }
    // The clips in order at their frames; those of the first frame once more on its repetition.
    EXPECT_EQ(cuedClips(frames, 1), c.clips);
    EXPECT_EQ(cuedClips(frames, 0).size(), c.clips.size() + 1);
    EXPECT_EQ(played.after.screenJumps, 0);
    if (c.topic < 22) {
      EXPECT_EQ(played.after.progress, c.topic + 2);
      EXPECT_EQ(played.after.clock, topicStartFrame(c.topic + 2));
    }
    c.leaves(played.after);
  }
}

// Frames whose drawing the lesson gives to the pixel, as the dry run records it.
TEST(Topics13To22, SpotFramesByTable) {
  struct Spot {
    const char* what;
    int32_t topic;
    int32_t clock;
    const char* draw;
    bool drawn;
  };
  const Spot spots[] = {
      // the accuracy sweep at 200 cents: the band opens, the tip one pixel short of its edge
      {"band at its start", 13, 18353, "blended-quad -6 295,400 295,400 295,480 295,480", true},
      {"tip at its start", 13, 18353, "arrow 4 120 440 294 440 3 -7", true},
      {"band in phase 1", 13, 18360, "blended-quad -6 295,400 365,400 365,480 295,480", true},
      {"tip in phase 1", 13, 18360, "arrow 4 120 440 364 440 3 -7", true},
      {"band closing", 13, 18375, "blended-quad -6 295,400 374,400 374,480 295,480", true},
      {"band fully open", 13, 18398, "blended-quad -6 295,400 444,400 444,480 295,480", true},
      {"tip at the middle", 13, 18398, "arrow 4 120 440 368 440 3 -7", true},
      {"teacher before its jump", 13, 18374, "teacher 339 260 ", true},
      {"teacher after its jump", 13, 18375, "teacher 334 260 ", true},
      {"screen at the sensitivity of the frame before", 13, 18354, "large 30 690 'Pelmora Test: 200'", true},
      {"band at 100 cents", 13, 18612, "blended-quad -6 335,400 407,400 407,480 335,480", true},
      {"tip at 100 cents", 13, 18612, "arrow 4 120 440 371 440 3 -7", true},
      {"band at 33 cents", 13, 18791, "blended-quad -6 360,400 381,400 381,480 360,480", true},
      {"tip at 33 cents", 13, 18791, "arrow 4 120 440 371 440 3 -7", true},
      {"the octave areas one after another", 13, 19025, "area 4 2 2 0 0 at 1", true},
      {"", 13, 19025, "area 5 2 2 0 0 at 1", false},
      {"", 13, 19026, "area 5 2 2 0 0 at 1", true},
      // the lowest row filled area by area, then crossed out
      {"no area at the row's first frame", 14, 20262, "area 58 ", false},
      {"the first area", 14, 20263, "area 58 2 1 3 0 at 5", true},
      {"", 14, 20267, "area 59 ", false},
      {"the last area", 14, 20313, "area 68 2 1 3 0 at 5", true},
      {"", 14, 20312, "area 68 ", false},
      {"the row crossed out", 14, 20340, "lines -5 50,70 820,170 50,170 820,70", true},
      // the glide of the last range lands on halves: 7.5 and 22.5 to the even neighbours
      {"glide on 7.5", 14, 20440, "teacher 568 246 ", true},
      {"glide on 22.5", 14, 20444, "teacher 582 258 ", true},
      {"glide at its end", 14, 20477, "teacher 706 357 ", true},
      // the walk along the bar at 100 cents
      {"point 0", 16, 757, "point 43 2 0 0 0", true},
      {"point +1", 16, 758, "point 44 2 0 0 0", true},
      {"teacher at +1", 16, 758, "teacher 524 120 ", true},
      {"point -3", 16, 800, "point 40 2 0 0 0", true},
      {"teacher at -3", 16, 800, "teacher 348 120 ", true},
      // the perfect fifth: no second arrow up to 1270, 169 at 1271, 447 at 1302, then 446
      {"first arrow at the row's end", 16, 1270, "arrow 1 833 440 993 440 3 -3", true},
      {"", 16, 1270, "arrow 1 60 597 ", false},
      {"first arrow as a line", 16, 1271, "lines -5 833,440 993,440", true},
      {"second arrow starts", 16, 1271, "arrow 1 60 597 169 597 3 -3", true},
      {"second arrow at its end", 16, 1302, "arrow 1 60 597 447 597 3 -3", true},
      {"second arrow stands", 16, 1303, "arrow 1 60 597 446 597 3 -3", true},
      {"the whole bar in red", 16, 1906, "blended-quad -6 8,283 1044,283 1044,348 8,348", true},
      {"the way down, first row", 16, 3144, "arrow 1 834 443 70 443 3 -3", true},
      {"the way down, second row", 16, 3174, "arrow 1 1000 290 60 290 3 -3", true},
      {"the way down, lowest row", 16, 3189, "arrow 1 1000 140 680 140 3 -3", true},
      // the pointer at 33 cents, a third of a half-step every 7 frames, and its click
      {"before the walk", 16, 3858, "area 307 2 2 0 0 at 7", true},
      {"first step", 16, 3859, "area 308 2 2 0 0 at 7", true},
      {"teacher at the first step", 16, 3859, "teacher 492 120 ", true},
      {"last step", 16, 3901, "area 314 2 2 0 0 at 7", true},
      {"teacher at the last step", 16, 3901, "teacher 576 120 ", true},
      {"the hop", 16, 3911, "teacher 576 121 ", true},
      {"the hop's end", 16, 3916, "teacher 576 122 ", true},
      {"the click", 16, 3917, "teacher 576 120 ", true},
      {"the clicked area", 16, 3917, "area 314 2 5 4 0 at 7", true},
      // counting half-steps and clicking on the bar
      {"counting 3", 17, 4884, "arrow 1 602 594 830 594 3 -7", true},
      {"counting 4", 17, 4894, "arrow 1 602 594 906 594 3 -7", true},
      {"hop before the click", 17, 4916, "teacher 650 121 ", true},
      {"hop's top", 17, 4920, "teacher 650 125 ", true},
      {"back at the click", 17, 4922, "teacher 650 120 ", true},
      // the handle and the grid position step together while the teacher slides 4 pixels a frame
      {"handle at 0", 17, 5696, "point 43 2 0 0 0", true},
      {"position G5", 17, 5696, "area 101 2 2 0 0 at 5", true},
      {"teacher sliding", 17, 5696, "teacher 490 120 ", true},
      {"handle at +1", 17, 5704, "point 44 2 0 0 0", true},
      {"position G#5", 17, 5704, "area 102 2 2 0 0 at 5", true},
      {"handle at +4", 17, 5725, "point 47 2 0 0 0", true},
      {"position B5", 17, 5725, "area 105 2 2 0 0 at 5", true},
      {"handle kept", 17, 5735, "point 47 2 0 0 0", true},
      {"teacher at the slide's end", 17, 5735, "teacher 646 120 ", true},
      {"hop of the second click", 17, 5736, "teacher 650 121 ", true},
      {"second click", 17, 5742, "teacher 650 120 ", true},
      // the add-distance exercise: red frame, octave count on the bar
      {"red frame", 17, 6473, "strip -5 8,279 1048,279 ", true},
      {"octave count", 17, 6473, "large 388 358 '-3 Octaves'", true},
      {"half-step count", 17, 6473, "large 541 358 '-38 Halfsteps'", true},
      {"the octaves marked", 17, 6473, "lines -6 602,614 602,574 602,594 60,594 986,438 60,438 986,274 60,274 450,158 450,118", true},
      // the octave toggles clicked through: page 8 still at the click, page 4 after it
      {"all four octaves at the click", 19, 9800, "widget '2' 0 0", true},
      {"C2 off after the click", 19, 9801, "widget '2' 0 1", true},
      {"seventeen areas", 19, 9876, "area 32 2 2 3 0 at 3", true},
      {"five areas", 19, 10038, "area 29 ", false},
      {"down arrow not yet", 19, 10381, "arrow 1 510 440 350 440 3 -7", false},
      {"down arrow", 19, 10382, "arrow 1 510 440 350 440 3 -7", true},
      {"teacher moves with it", 19, 10382, "teacher 330 255 ", true},
      // the equal-tempered reference and the fixed-note list
      {"F4 not yet", 20, 11968, "area 292 ", false},
      {"F4 from 11969", 20, 11969, "area 292 2 1 3 0 at 7", true},
      {"the list open over the panel", 20, 12382, "list 5 rows", true},
      {"the list open over the panel", 20, 12388, "list 5 rows", true},
      {"the caption written", 20, 12483, "widget 'C4' ", true},
      // the timeline's button pressed for a click
      {"button highlighted", 21, 12981, "widget 'Statistics last test' 1 ", true},
      {"button released", 21, 12986, "widget 'Statistics last test' 0 ", true},
      // the grid's frame; the test screen joins from 13835
      {"no test screen yet", 22, 13834, "large 30 690 ", false},
      {"test screen", 22, 13835, "large 30 690 ", true},
      {"the last column line", 22, 13814, "lines -5 1024.7,54 1024.7,659", true},
      {"the top row line", 22, 13814, "lines -5 25,659 1024.7,659", true},
      // the growing box and its arrow
      {"box 451", 22, 15255, "blended-quad -6 451,400 451,400 451,480 451,480", true},
      {"tip 450", 22, 15255, "arrow 4 276 440 450 440 3 -7", true},
      {"box 590", 22, 15269, "blended-quad -6 451,400 590,400 590,480 451,480", true},
      {"tip 589", 22, 15269, "arrow 4 276 440 589 440 3 -7", true},
      {"box 600", 22, 15270, "blended-quad -6 451,400 600,400 600,480 451,480", true},
      {"tip 599", 22, 15270, "arrow 4 276 440 599 440 3 -7", true},
      {"box 461", 22, 15284, "blended-quad -6 451,400 461,400 461,480 451,480", true},
      {"tip 460", 22, 15284, "arrow 4 276 440 460 440 3 -7", true},
      {"box 451 again", 22, 15285, "blended-quad -6 451,400 451,400 451,480 451,480", true},
      {"box 590 again", 22, 15299, "blended-quad -6 451,400 590,400 590,480 451,480", true},
      {"tip 519 at half speed", 22, 15299, "arrow 4 276 440 519 440 3 -7", true},
      {"box 600 at last", 22, 15300, "blended-quad -6 451,400 600,400 600,480 451,480", true},
      {"tip at the middle", 22, 15300, "arrow 4 276 440 524 440 3 -7", true},
      {"the last frame drawn whole", 22, 15604, "teacher 610 140 ", true},
  };
  for (const Spot& s : spots) {
    const dry_run::Frame& frame = frameAt(s.topic, s.clock);
    EXPECT_EQ(frame.has(s.draw), s.drawn) << s.what << ": topic " << s.topic << " frame " << s.clock << ": "
                                          << s.draw;
  }
}

TEST(Topics13To22, ThePanelOfTheFixedNoteIsDrawnUnderTheOpenListAndWithoutIt) {
  // 12382..12387: the panel twice, the first time under the open list; from 12388 once, with the list.
  EXPECT_EQ(frameAt(20, 12382).count("large 110 680 'Dartvel'"), 2);
  EXPECT_EQ(frameAt(20, 12382).count("list 5 rows"), 1);
  EXPECT_EQ(frameAt(20, 12388).count("large 110 680 'Dartvel'"), 1);
  EXPECT_EQ(frameAt(20, 12388).count("list 5 rows"), 1);
}

TEST(Topics13To22, ClicksStopTheNarrationAndTheClipsOfTheFirstFrameRestartOnce) {
  // A click is a clip of its own: it cuts off the narration still playing.
  for (const auto& [topic, clock] : {std::pair{16, 627}, {16, 3504}, {19, 9800}, {21, 12981}}) {
    const dry_run::Frame& frame = frameAt(topic, clock);
    ASSERT_EQ(frame.cues.size(), 2u) << topic << " " << clock;
    EXPECT_EQ(frame.cues[0], "stop 1");
    EXPECT_EQ(frame.cues[1], "clip 2 on 1");
  }
  const std::vector<dry_run::Frame>& frames = playedTopics().at(17).frames;
  EXPECT_TRUE(frames[0].cued("clip 200 on 1"));
  EXPECT_TRUE(frames[1].cued("clip 200 on 1"));
  EXPECT_FALSE(frames[2].cued("clip 200"));
}
}  // namespace
