// Topics 17 and 18 on lip-sync script two: the trainer's third option, identifying grid distances (the
// answer already highlighted, the half-steps counted from G5 to B5 and clicked on the bar; "Show Grid
// Position" slides the handle to it; the reverse, add-distance exercise with its red frame and, beyond an
// octave, its octave count), and the test's easy test, which leaves out the lowest octave, with the
// warnings about loudspeakers: no low sine tones, housing resonance and clattering parts.
#include <climits>

#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;
using W = IntroWidgetId;

// Colour for every redLines call in this file. Its fourth component, 0.4, is the same as in the
// blue colour(...) call in EasyTestSteps. The ellipse at frame 6473 is drawn with plain ellipse
// rather than redEllipse, and its own comment ties it to the arrow's red.
constexpr Colour Red = {1.0f, 0.0f, 0.0f, 0.4f};
// Every redLines call uses this depth, so the reference mark and the octave traces of the
// add-distance rows always sit at the same depth. The octaves topic passes its own -5.0f straight
// to linesIn.
constexpr float RedLineDepth = -6.0f;
// One width for all red traces, so the two-point ReferenceMark and the longer octave traces are
// drawn with the same weight.
constexpr int32_t RedLineWidth = 3;
// Every options(item) call shares this position, so between rows only the item changes and the
// list never moves, here or in the octaves topics.
constexpr int32_t ListX = 30, ListY = 425;

// The item matches the ordinal the narration gives ('Third', 'Fourth', 'Fifth'). It goes up by one
// on a topic's closing row, for example from 3 to 4 at frame 6971. That way the list already shows
// the next topic's option when nextTopic fires.
constexpr TopicStep options(int32_t item) { return optionList(ListX, ListY, item); }
// question() and feedback() differ only in testScreen's first argument, 4 versus 5. question() is
// drawn on every row where the tone is answered on the grid or the bar. The trailing 0 sits where
// the fixed-reference topic passes clockPlus(0).
constexpr TopicStep question() { return testScreen(4, false, false, 0); }
// Used only on the three rows from 5010 to 5262, which talk about the recorded time. They come
// after AnswerTime was copied from AnswerStamp (4440) in the two click rows before them.
constexpr TopicStep feedback() { return testScreen(5, false, false, 0); }
// Taking the array by reference lets Count be deduced. So redLines accepts the 2-point
// ReferenceMark, the 10-point OctavesDown and the 8-point OctavesDownUnmarked with no length
// argument, and stays usable in the constexpr step tables.
template <size_t Count>
constexpr TopicStep redLines(const IntroPoint (&points)[Count]) {
  // With IntroShapeKind::Lines the points are read as consecutive pairs, one segment each, as the
  // coordinates show. ReferenceMark is the single vertical stroke at x 602. OctavesDown is that
  // stroke, three horizontal runs, and the final vertical mark at x 450.
  return linesIn(Red, IntroShapeKind::Lines, points, RedLineWidth, RedLineDepth);
}

// The reference's mark on the bar, and the count of half-steps from it.
constexpr IntroPoint ReferenceMark[] = {{602, 614}, {602, 574}};
// -38 half-steps: the first row leftwards, two whole rows, the lowest row to F2 and its mark.
constexpr IntroPoint OctavesDown[] = {{602, 614}, {602, 574}, {602, 594}, {60, 594}, {986, 438},
                                      {60, 438},  {986, 274}, {60, 274},  {450, 158}, {450, 118}};
// This is OctavesDown without its last pair, the vertical mark at x 450 over F2. It is used from
// frame 6631 on, where area(63, 6, 0) highlights F2 on the grid instead; the caption, arrow and
// distance point stay as in the marked row. The -38 works out as 36 half-steps from G5 down to G2
// plus 2 more to F2, which is why three row traces lead to the mark.
constexpr IntroPoint OctavesDownUnmarked[] = {{602, 614}, {602, 574}, {602, 594}, {60, 594},
                                              {986, 438}, {60, 438},  {986, 274}, {60, 274}};

// The teacher's hops of the two clicks on the bar.
constexpr FrameValue BarClickHop[] = {{4916, 121}, {4917, 122}, {4918, 123}, {4919, 124},
                                      {4920, 125}, {4921, 122}, {INT32_MAX, 120}};
// This is BarClickHop shifted by 820 frames (4916 to 5736). The teacher's y rises from 121 to 125
// over five frames, drops to 122, then rests at 120. The INT32_MAX entry, the reason for
// <climits>, stands for every later frame of the row. Each row's mouse-click clip falls right
// after the hop (4922, 5742).
constexpr FrameValue HandleClickHop[] = {{5736, 121}, {5737, 122}, {5738, 123}, {5739, 124},
                                         {5740, 125}, {5741, 122}, {INT32_MAX, 120}};
// The handle slides from distance 0 to +4 while the grid position follows from G5 to B5.
constexpr FrameValue HandlePoints[] = {{5703, 43}, {5710, 44}, {5717, 45}, {5724, 46}, {5731, 47}};
// Grid areas run from 101 (G5) to 105 (B5) on the same frames as HandlePoints runs from 43
// (distance 0) to 47 (+4): one area per point, stepping every seven frames. Unlike HandlePoints,
// this table ends in an INT32_MAX entry. The reason is that area(steps(HandleAreas), 2, 0) runs to
// the row's end at 5735, while the DistancePoint setter is cut off by upTo(5731). So B5 stays
// highlighted for the rest of the row.
constexpr FrameValue HandleAreas[] = {{5703, 101}, {5710, 102}, {5717, 103}, {5724, 104}, {INT32_MAX, 105}};

// Rows cover frames 4166 to 6995 back to back with no gap. Narration clips start on a row's first
// frame. Clip 2, the click, falls six frames into each click row (4290, 4922, 5573, 5742, 6059),
// together with the state it changes. On those clicks a toggle's widgetValue goes from 1 to 0
// while its variable goes from 0 to 1, as with IdentifyGridDistance at 4290 and AddDistance at
// 6059. In the counting rows the arrow grows 76 pixels per half-step: 602 + 4 × 76 = 906 at +4.
constexpr TopicStep GridDistanceSteps[] = {
    // The trainer's options shown as a fresh page: every box empty, no exercise chosen.
    row(4166, 4283),
    icons(4166),
    clip(4166, 200),  // "ZibboThirdDartvelLetsYouImprove.ogg"
    widgetValue(4166, W::IdentifyGridDistanceToggle, 1),
    set(4166, V::IdentifyGridDistance, 0),
    set(4166, V::AddDistance, 0),
    widgetValue(4166, W::ShowGridPositionToggle, 1),
    widgetValue(4166, W::DistanceTestToggle, 1),
    set(4166, V::DistanceTest, 1),
    set(4166, V::ShowDistanceTest, 1),
    settingsPage(2),
    options(3),
    redEllipse(250, 145, 50, 100, 20, 3),
    teacher(310, 70),
    bubbleBelow(210, 230, 430, 50, 215, "Third, Dartvel lets you improve", "your speed in identifying Pelmora distances."),

    row(4284, 4295),
    clip(4290, 2),  // "ZibboMouseClick.ogg"
    widgetValue(4290, W::IdentifyGridDistanceToggle, 0),
    set(4290, V::IdentifyGridDistance, 1),
    settingsPage(2),
    options(3),
    redEllipse(250, 145, 50, 100, 20, 3),
    teacher(310, 70),

    row(4296, 4362),
    clip(4296, 201),  // "ZibboActuallyThisIsTheSimplest.ogg"
    widgetValue(4296, W::IdentifyGridDistanceToggle, 0),
    settingsPage(2),
    options(3),
    redEllipse(250, 145, 50, 100, 20, 3),
    teacher(310, 70),
    bubbleBelow(210, 230, 370, 30, 215, "Actually, this is the simplest exercise.  "),

    // G5 the reference, B5 highlighted before the tone plays.
    row(4363, 4421),
    clip(4363, 202),  // "ZibboYouDontEvenHaveTolistenFor.ogg"
    set(4363, V::GridSensitivity, 5),
    set(4363, V::ReferencePosition, 101),  // G5
    set(4363, V::AnswerArea, 105),         // B5
    question(),
    area(105, 6, 0),
    options(3),
    teacher(910, 330),
    bubbleRight(680, 415, 280, 50, 15, "You don't even have to listen ", "for the tones."),

    row(4422, 4555),
    clip(4422, 203),  // "ZibboThereforeThisIsTheBestExercise.ogg"
    question(),
    area(105, 6, 0),
    options(3),
    teacher(910, 330),
    bubbleRight(560, 395, 400, 70, 15, "This is thus the best exercise to try ", "when getting started and ",
                "familiarizing yourself with the Pelmora."),

    row(4556, 4745),
    clip(4556, 204),  // "ZibboTheExerciseIsSimpleBecause.ogg"
    question(),
    area(105, 6, 0),
    redEllipse(910, 585, 100, 40, 80, 3),
    options(3),
    teacher(880, 330),
    bubbleRight(470, 395, 460, 70, 15, "The exercise is simple, because when the tone ",
                "- for which you have to find the distance - plays, ", "the answer is already highlighted."),

    row(4746, 4853),
    clip(4746, 205),  // "ZibboThisReducesYourTaskToCounting.ogg"
    question(),
    area(105, 6, 0),
    options(3),
    teacher(910, 330),
    bubbleRight(615, 415, 350, 50, 15, "This reduces your task to: counting ", "the half-steps and possible fractions"),

    // Counting the half-steps along the bar, ten frames each.
    row(4854, 4863),
    clip(4854, 206),  // "ZibboFromTheReferenceToneToThePlaying.ogg"
    question(),
    area(105, 6, 0),
    options(3),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "0 half-steps"),
    teacher(560, 385),
    bubbleRight(410, 450, 220, 50, 15, "from the reference tone ", "to the played tone;"),

    row(4864, 4873),
    question(),
    area(105, 6, 0),
    options(3),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "1 half-steps"),
    arrow(1, 602, 594, 678, 594, 3),
    teacher(644, 385),
    bubbleRight(410, 450, 220, 50, 15, "from the reference tone ", "to the played tone;"),

    row(4874, 4883),
    question(),
    area(105, 6, 0),
    options(3),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "2 half-steps"),
    arrow(1, 602, 594, 754, 594, 3),
    teacher(728, 385),
    bubbleRight(410, 450, 220, 50, 15, "from the reference tone ", "to the played tone;"),

    row(4884, 4893),
    question(),
    area(105, 6, 0),
    options(3),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "3 half-steps"),
    arrow(1, 602, 594, 830, 594, 3),
    teacher(802, 385),
    bubbleRight(410, 450, 220, 50, 15, "from the reference tone ", "to the played tone;"),

    row(4894, 4915),
    question(),
    area(105, 6, 0),
    options(3),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    teacher(878, 385),
    bubbleRight(410, 450, 220, 50, 15, "from the reference tone ", "to the played tone;"),

    // The click on +4: the answer logged after 4.44 s.
    row(4916, 4927),
    set(4916, V::BarPointerState, 1),
    set(4916, V::AnswerStamp, 4440),
    set(4916, V::QuestionStart, 0),
    set(4916, V::AnswerFrames, 110),
    copy(4916, V::AnswerTime, V::AnswerStamp),
    clip(4922, 2),  // "ZibboMouseClick.ogg"
    set(4922, V::Phase, 5),
    set(4922, V::BarPointerState, 4),
    set(4922, V::GridPointerState, 4),
    setEveryFrame(V::DistancePoint, 47),  // +4
    question(),
    area(105, 6, 0),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    options(3),
    teacher(650, steps(BarClickHop)),

    row(4928, 5009),
    clip(4928, 207),  // "ZibboAndThenClickTheAppropriateDistance.ogg"
    set(4928, V::BarPointerState, 4),
    set(4928, V::GridPointerState, 4),
    set(4928, V::Phase, 5),
    set(4928, V::AnswerStamp, 4440),
    set(4928, V::QuestionStart, 0),
    set(4928, V::AnswerFrames, 110),
    copy(4928, V::AnswerTime, V::AnswerStamp),
    setEveryFrame(V::DistancePoint, 47),
    question(),
    area(105, 6, 0),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    options(3),
    teacher(650, 120),
    bubbleRight(340, 180, 390, 50, 15, "and then clicking the appropriate distance ", "in the distance bar."),

    row(5010, 5094),
    clip(5010, 208),  // "ZibboYetTheTimeYouNeedFor.ogg"
    feedback(),
    redEllipse(960, 690, 50, 84, 20, 3),
    options(3),
    teacher(960, 500),
    bubbleAbove(820, 455, 315, 50, 215, "The time you take to do this task", "will be recorded and scored."),

    row(5095, 5175),
    clip(5095, 209),  // "ZibboThusYouWillImproveYourGridDistance.ogg"
    feedback(),
    options(3),
    teacher(990, 500),
    bubbleAbove(890, 455, 265, 50, 145, "Thus, you will improve your ", "grid distance reading speed."),

    row(5176, 5262),
    clip(5176, 210),  // "ZibboWithThisTrainingYouWillAlsoSupport.ogg"
    feedback(),
    options(3),
    teacher(990, 500),
    bubbleAbove(840, 455, 315, 50, 195, "With this training, you will also  ", "support the reverse task of:"),

    row(5263, 5331),
    clip(5263, 211),  // "ZibboAddingAGivenDistanceToAGiven.ogg"
    question(),
    area(105, 6, 0),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    options(3),
    teacher(720, 385),
    bubbleRight(545, 450, 245, 50, 15, "Adding a given distance to ", "a given grid point."),

    row(5332, 5459),
    clip(5332, 212),  // "ZibboInThePelmoraTestThisReverse.ogg"
    question(),
    area(105, 6, 0),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    options(3),
    teacher(750, 385),
    bubbleRight(470, 430, 320, 70, 15, "In the Pelmora Test, ", "this reverse ability will help you ",
                "to be faster and score better."),

    row(5460, 5566),
    clip(5460, 213),  // "ZibboIfYouAlsoSelectedShowGridPosition.ogg"
    settingsPage(2),
    options(3),
    teacher(520, 50),
    bubbleBelow(590, 215, 380, 50, 35, "If you also select \"Show Grid Position\",", "then answering gets even simpler:"),

    row(5567, 5578),
    clip(5573, 2),  // "ZibboMouseClick.ogg"
    widgetValue(5573, W::ShowGridPositionToggle, 0),
    settingsPage(2),
    options(3),
    teacher(520, 50),

    row(5579, 5695),
    clip(5579, 214),  // "ZibboYouCanJustSlideTheAnsweringHandle.ogg"
    set(5579, V::DistanceTest, 1),
    set(5579, V::BarPointerState, 1),
    set(5579, V::GridSensitivity, 5),
    set(5579, V::TestedPosition, 101),
    set(5579, V::ReferencePosition, 101),
    set(5579, V::DistancePoint, 43),  // distance 0
    question(),
    area(105, 6, 0),
    options(3),
    teacher(490, 120),
    bubbleRight(110, 180, 460, 50, 15, "You can just slide the answering handle",
                "until the grid position matches the result shown."),

    // The handle and the grid position step together; the teacher slides 4 pixels a frame.
    row(5696, 5735),
    stopNarration(5696),
    setEveryFrame(V::DistancePoint, steps(HandlePoints)).upTo(5731),
    question(),
    area(105, 6, 0),
    area(steps(HandleAreas), 2, 0),
    options(3),
    teacher(glide(490, 5696, 1, 4), 120),

    row(5736, 5755),
    clip(5742, 2),  // "ZibboMouseClick.ogg"
    set(5742, V::DistancePoint, 47),
    set(5742, V::BarPointerState, 4),
    question(),
    area(105, 5, 0),
    options(3),
    teacher(650, steps(HandleClickHop)),

    row(5756, 5890),
    clip(5756, 215),  // "ZibboIfYouHaveNoMusicEducationAtAll.ogg"
    question(),
    area(105, 6, 0),
    options(3),
    teacher(680, 120),
    bubbleRight(430, 195, 310, 70, 15, "If you have no music education, ", "this could be your entry point to ",
                "the realm of relative pitch."),

    row(5891, 6052),
    clip(5891, 216),  // "ZibboOfCourseDartvelSupportsTraining.ogg"
    widgetValue(5891, W::DistanceTestToggle, 1),
    settingsPage(2),
    options(3),
    teacher(520, 70),
    bubbleBelow(590, 235, 380, 70, 35, "Of course, Dartvel supports training ", "of the reverse ability: adding a given ",
                "distance to a reference - in a beeline."),

    // The add-distance exercise: from here to 6970 the bar's frame is red.
    row(6053, 6064),
    clip(6059, 2),  // "ZibboMouseClick.ogg"
    widgetValue(6059, W::DistanceTestToggle, 0),
    set(6059, V::AddDistance, 1),
    settingsPage(2),
    options(3),
    teacher(520, 70),

    row(6065, 6187),
    clip(6065, 217),  // "ZibboIfYouClickThisOptionTheDistanceResult.ogg"
    set(6065, V::TestedPosition, 105),
    set(6065, V::DistancePoint, 0),
    set(6065, V::BarPointerState, 0),
    question(),
    distancePoint(47, 6, 1, 0, 0),
    options(3),
    teacher(650, 120),
    bubbleRight(335, 195, 355, 70, 15, "If you click this option, the distance ", "to add to the reference tone is shown ",
                "on the distance bar."),

    row(6188, 6293),
    clip(6188, 218),  // "ZibboAsAHintThatYourDoing.ogg"
    set(6188, V::DistancePoint, 0),
    set(6188, V::BarPointerState, 0),
    question(),
    distancePoint(47, 6, 1, 0, 0),
    options(3),
    teacher(650, 120),
    bubbleRight(405, 195, 285, 70, 15, "As a hint that you're doing ", "the Add Distance exercise,",
                "the color of the frame is red."),

    row(6294, 6374),
    clip(6294, 219),  // "ZibboYourTaskIsToAddTheGivenDistance.ogg"
    question(),
    distancePoint(47, 6, 1, 0, 0),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    options(3),
    teacher(720, 385),
    bubbleRight(580, 430, 210, 70, 15, "Your task is to add ", "the given distance", "to the reference tone,"),

    row(6375, 6472),
    clip(6375, 220),  // "ZibboAndClickTheAppropriateNote.ogg"
    question(),
    area(105, 2, 0).upTo(6395),
    area(105, 5, 0).from(6396),
    distancePoint(47, 6, 1, 0, 0),
    redLines(ReferenceMark),
    caption(700, 610, 135, 40, "4 half-steps"),
    arrow(1, 602, 594, 906, 594, 3),
    options(3),
    teacher(880, 385),
    bubbleRight(550, 450, 400, 50, 15, "and click the appropriate tone in the grid", "- as soon as possible."),

    // F2, 38 half-steps below G5: three octaves marked on the bar.
    row(6473, 6630),
    clip(6473, 221),  // "ZibboIfTheDistanceExceedsAnOctave.ogg"
    set(6473, V::TestedPosition, 63),  // F2
    question(),
    distancePoint(41, 6, 1, 0, 0),
    redLines(OctavesDown),
    caption(380, 610, 160, 40, "-38 half-steps"),
    arrow(1, 986, 138, 450, 138, 3),
    ellipse(440, 365, 50, 74, 20, 3),  // in the arrow's red
    options(3),
    teacher(430, 170),
    bubbleRight(100, 200, 415, 70, 15, "If the distance exceeds an octave, as in this ",
                "example, the number of octaves is also ", "marked in the distance bar."),

    row(6631, 6773),
    clip(6631, 222),  // "ZibboInThisWayYouCanTheSolveProblemBbyCounting.ogg"
    question(),
    area(63, 6, 0),
    distancePoint(41, 6, 1, 0, 0),
    redLines(OctavesDownUnmarked),
    caption(380, 610, 160, 40, "-38 half-steps"),
    arrow(1, 986, 138, 450, 138, 3),
    options(3),
    teacher(460, 170),
    bubbleRight(95, 200, 415, 70, 15, "In this way, you can solve the problem  ",
                "by counting to the correct answer on the grid", "without listening to the tones."),

    row(6774, 6970),
    clip(6774, 223),  // "ZibboIgnoringTonesInTheBeginningMay.ogg"
    question(),
    area(63, 6, 0),
    distancePoint(41, 6, 1, 0, 0),
    redLines(OctavesDownUnmarked),
    caption(380, 610, 160, 40, "-38 half-steps"),
    arrow(1, 986, 138, 450, 138, 3),
    options(3),
    teacher(460, 170),
    bubbleRight(15, 200, 495, 70, 15, "Ignoring tones in the beginning may help to bring you ",
                "up to speed in the notation space, but ultimately, ",
                "the Pelmora Test is a relative listening test."),

    row(6971, 6995),
    stopNarration(6971),
    set(6971, V::AddDistance, 0),
    settingsPage(1),
    options(4),
    teacher(630, 120),
    nextTopic(6995),
};

// Runs from frame 6996 to 9510, right after the grid-distance topic, and calls nextTopic on its
// own last frame with no silent closing row. The first row repeats the trainer reset of
// GridDistanceSteps but sets DistanceTest and ShowDistanceTest to 0 instead of 1. The one click,
// at 7194, turns settingsPage from 1 to 3, and that row draws its ellipse after an explicit blue
// colour call. panelPictureKind is 1 on the sine-wave rows (7472 to 8012) and 2 from 8013 on, for
// overtones, housing and clatter.
constexpr TopicStep EasyTestSteps[] = {
    // The trainer's options reset; only the test's option page is shown.
    row(6996, 7114),
    icons(6996),
    clip(6996, 224),  // "ZibboFourthThePelmoraTestOnly.ogg"
    widgetValue(6996, W::IdentifyGridDistanceToggle, 1),
    set(6996, V::IdentifyGridDistance, 0),
    set(6996, V::AddDistance, 0),
    widgetValue(6996, W::ShowGridPositionToggle, 1),
    widgetValue(6996, W::DistanceTestToggle, 1),
    set(6996, V::DistanceTest, 0),
    set(6996, V::ShowDistanceTest, 0),
    settingsPage(1),
    options(4),
    redEllipse(810, 140, 50, 20, 20, 3),
    teacher(810, 70),
    bubbleBelow(500, 230, 550, 50, 415, "Fourth, the Pelmora Test  ",
                "lets you decide wether to do the easy test or the full test."),

    row(7115, 7193),
    clip(7115, 225),  // "ZibboTheFullTestWillPresentYou.ogg"
    settingsPage(1),
    options(4),
    redEllipse(810, 140, 50, 20, 20, 3),
    teacher(870, 200),
    bubbleBelow(900, 360, 285, 50, 75, "The full test will present you  ", "all tones in the four octaves,"),

    row(7194, 7199),
    clip(7194, 2),  // "ZibboMouseClick.ogg"
    settingsPage(3),
    options(4),
    colour(0.0f, 0.0f, 1.0f, 0.4f),
    ellipse(810, 140, 50, 20, 20, 3),
    teacher(870, 200),

    row(7200, 7308),
    clip(7200, 226),  // "ZibboWhileTheEasyTestWillPresent.ogg"
    settingsPage(3),
    options(4),
    redEllipse(810, 140, 50, 20, 20, 3),
    teacher(870, 320),
    bubbleBelow(900, 480, 340, 70, 75, "while the easy test,  ", "will present you with only the tones",
                "from the upper three octaves."),

    row(7309, 7471),
    clip(7309, 227),  // "ZibboTheEasyTestOptionWasIntroducedTo.ogg"
    settingsPage(3),
    options(4),
    teacher(900, 320),
    bubbleBelow(880, 480, 380, 70, 95, "The easy test option was introduced, ", "due to the fact that most laptops ",
                "are not capable of reproducing low tones."),

    // Laptop speakers and their sine waves.
    row(7472, 7542),
    clip(7472, 228),  // "ZibboThisIsEspeciallyTrueForPureSinus.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 1),
    teacher(610, 260),
    bubbleBelow(700, 420, 220, 50, 15, "This is especially true  ", "for pure sinus waves."),

    row(7543, 7706),
    clip(7543, 229),  // "ZibboSincePureSinusWaveDontHave.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 1),
    teacher(610, 260),
    bubbleBelow(340, 420, 630, 50, 375, "Since pure sinus waves don't have any overtones,  ",
                "you hear nothing if the loudspeaker cannot reproduce low frequencies."),

    row(7707, 7834),
    clip(7707, 230),  // "ZibboThisFactShowsYouAlsoWhyYou.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 1),
    teacher(640, 260),
    bubbleBelow(340, 420, 505, 50, 375, "Again, this fact underscores  ",
                "why you should use quality equipment for ear training."),

    row(7835, 8012),
    clip(7835, 231),  // "ZibboThePelmoraTestWorksWithSinus.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 1),
    teacher(640, 100),
    bubbleBelow(700, 265, 575, 50, 45, "Because relative pitch training is frequency-ratio hearing, ",
                "the use of pure sinus waves facilitates the focus on this task."),

    // Overtones and the resonating housing.
    row(8013, 8207),
    clip(8013, 232),  // "ZibboWithNormalTonesYouProbablyWill.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(640, 260),
    bubbleBelow(340, 425, 710, 50, 405, "With normal tones, you will probably use overtones ",
                "- that characterize an instrument - as hints to identify the destination tone."),

    row(8208, 8453),
    clip(8208, 233),  // "ZibboEvenWithSinusWavesYouWillUse.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(640, 140),
    bubbleBelow(700, 305, 525, 70, 35, "Even with sinus waves, you can use these hints, ",
                "since the loudspeaker-housing will remodel the soundwaves ",
                "through its own resonance body, and thus adds overtones."),

    row(8454, 8592),
    clip(8454, 234),  // "ZibboThusIfAPitchIsNearToTheResonant.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    redEllipse(270, 180, 40, 25, 25, 3),
    teacher(640, 60),
    bubbleBelow(700, 225, 470, 50, 35, "Thus, if a pitch is near to the resonant frequency   ",
                "of the housing, it will result in a louder sound."),

    row(8593, 8779),
    clip(8593, 235),  // "ZibboInThisWayYouMayUseTheLoudness.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(670, 60),
    bubbleBelow(700, 225, 445, 70, 35, "In this way, you may be tempted to use loudness ",
                "as a wrong hint when solving the pitch questions ", "through absolute pitch techniques."),

    row(8780, 8944),
    clip(8780, 236),  // "ZibboHoweverYouShouldUseRelativePitchTechniques.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(670, 60),
    bubbleBelow(700, 225, 460, 70, 35, "However, you should use relative pitch techniques ", "to find the result, ",
                "and let go of absolute pitch-detection patterns."),

    row(8945, 9128),
    clip(8945, 237),  // "ZibboEspeciallyAnnoyingIsThisEffect.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(670, 60),
    bubbleBelow(700, 225, 400, 70, 35, "The effect of sound-wave remodeling is ",
                "especially annoying when loose device parts", "start to clatter with a specific frequency."),

    row(9129, 9280),
    clip(9129, 238),  // "ZibboMostLikelyYouWillUseThisClatter.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(670, 60),
    bubbleBelow(700, 225, 470, 50, 35, "Most likely, you will use this clatter to identify ",
                "the pitch easily by absolute sound identification."),

    row(9281, 9510),
    clip(9281, 239),  // "ZibboUnfortunatelyBecauseInAnotherEnvironmentTheResonant.ogg"
    settingsPage(3),
    options(4),
    panelPictureKind(155, 100, 2),
    teacher(670, 60),
    bubbleBelow(700, 225, 550, 70, 35, "Unfortunately, because the resonant frequency will be on ",
                "a different frequency in other environments, you should try ",
                "to ignore clattering sounds during pitch identification."),
    nextTopic(9510),
};
}  // namespace

// constinit makes the build fail if this initializer cannot be evaluated at compile time, so
// scriptOf and every step helper used in the tables must stay constexpr. These two objects are the
// only names in this file outside the unnamed namespace; the step arrays cannot be named from
// other files.
constinit const TopicScript Topic17Script = scriptOf(GridDistanceSteps);
// EasyTestSteps begins at frame 6996, the frame right after GridDistanceSteps calls nextTopic at
// 6995, so the frames run on without a gap across the two scripts.
constinit const TopicScript Topic18Script = scriptOf(EasyTestSteps);
