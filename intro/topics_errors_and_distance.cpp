// Topics 15 and 16, the first of lip-sync script two: the trainer Dartvel allows eight errors where the test
// ends after the second, and its Distance Test option forces the answer onto the distance bar (the question
// F5 after A#4, answered by a perfect fifth; the bar's two octaves; a distance over an octave answered
// within one; the end position shown on the grid; at 33 cents a pointer walks the finer bar and clicks).
#include <climits>

#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;
using W = IntroWidgetId;

constexpr Colour Red = {1.0f, 0.0f, 0.0f, 0.4f};
// Handed to linesIn so that line pieces joining arrows drawn with code 4 take their colour.
// RowBelowAt270 sits between arrowAt(4, …) calls. Its alpha is 1.0, against Red's 0.4.
constexpr Colour Mauve = {0.8f, 0.4f, 0.6f, 1.0f};  // the colour of arrow code 4
// Unlike the two float depths below, this is an int32_t and goes only through arrowAt. Changing it
// moves every arrow of topics 15 and 16 at once, while topic 13 and 14 arrows keep their own depth
// argument.
constexpr int32_t ArrowDepth = -3;
// Every lines and linesIn step in this file passes this value. The arrows sit at -3 and the bar
// quads at -6.
constexpr float LineDepth = -5.0f;
// Used only by the blendedQuad highlights of the distance bar. It has the same value as BandDepth
// in topic 13's accuracy sweeps.
constexpr float QuadDepth = -6.0f;
// The one place the option list is positioned. Every options() step, and so every optionList in
// both topics, shares these coordinates.
constexpr int32_t ListX = 30, ListY = 425;

// Every arrow of these topics is drawn at depth -3.
constexpr TopicStep arrowAt(int32_t colourCode, Num x0, Num y0, Num x1, Num y1) {
  return arrow(colourCode, x0, y0, x1, y1, 3, ArrowDepth);
}
// Only the highlighted item changes across the topics. It is 0 in the row at 125, before
// AllowedErrors rises to 8. It is 1 while the eight errors are explained. It is 2 from the
// settings page at 458 through the whole Distance Test topic. It is 3 only in the closing row at
// 4126.
constexpr TopicStep options(int32_t item) { return optionList(ListX, ListY, item); }
// Each question row draws screen kind 4 with a plain 0, where topic 14 passes screen kind 1 and
// clockPlus(0). Which notes the screen shows follows the TestedPosition, ReferencePosition,
// GridSensitivity and DistanceTest values set in earlier rows. These values persist until a later
// set changes them.
constexpr TopicStep question() { return testScreen(4, false, false, 0); }

// The pointer on the bar from distance 0 up two half-steps and down to -3, the teacher beside it.
constexpr FrameValue BarPointWalk[] = {{757, 43}, {764, 44}, {771, 45}, {778, 44},
                                       {785, 43}, {792, 42}, {799, 41}, {INT32_MAX, 40}};
// The keys match BarPointWalk frame for frame, so the teacher moves with the pointer. Each pointer
// point is 44 pixels: x = 480 + 44 × (point − 43), so 45 gives 568 and 40 gives 348. Editing one
// table without the other separates the teacher from the pointer. Both tables close on an
// INT32_MAX key, which no frame can pass.
constexpr FrameValue BarTeacherWalk[] = {{757, 480}, {764, 524}, {771, 568}, {778, 524},
                                         {785, 480}, {792, 436}, {799, 392}, {INT32_MAX, 348}};
// At 33 cents the pointer steps a third of a half-step every 7 frames from 3859; the teacher follows.
constexpr FrameValue FineTeacherWalk[] = {{3858, 480}, {3865, 492}, {3872, 504}, {3879, 516},
                                          {3886, 528}, {3893, 540}, {3900, 564}, {INT32_MAX, 576}};
// The teacher's hop of a click.
constexpr FrameValue ClickHop[] = {{3911, 121}, {3912, 122}, {3913, 123}, {3914, 124},
                                   {3915, 125}, {3916, 122}, {INT32_MAX, 120}};

// The perfect fifth from A#4 to the right end of its row and on from the next row's left end to F5.
constexpr IntroPoint FifthRowEnd[] = {{833, 440}, {993, 440}};
// A short vertical tick 30 pixels above and below y 440 at x 833. It marks where the first fifth
// arrow starts, at A#4. It is drawn in every frame of the row, while FifthRowEnd appears only from
// 1271.
constexpr IntroPoint FifthStart[] = {{833, 410}, {833, 470}};
// Two octaves and two half-steps down: along A#4's row, the whole row below, the lowest row to G#2.
constexpr IntroPoint RowBelowAt270[] = {{60, 270}, {1000, 270}};
// The same span as RowBelowAt270, 20 pixels lower. It is used only in the regular-test row at
// 2979, and it matches the second segment of DownTwoRows, which is drawn from 3175. The Distance
// Test rows at 2189 and 2346 use the 270 line instead.
constexpr IntroPoint RowBelowAt290[] = {{60, 290}, {1000, 290}};
// The start tick for the way down, centred on y 443. That is the y of the leftward code-4 arrows
// from A#4, one pixel right of FifthStart's x 833.
constexpr IntroPoint DownStart[] = {{834, 423}, {834, 463}};
// The first row's stretch from A#4 back to its left end. It is shown from 3145 to 3174, after the
// arrow along it has finished. That arrow's glide(810, 3114, 30, -740) ends at x 70.
constexpr IntroPoint DownFirstRow[] = {{60, 443}, {834, 443}};
// The first row plus the whole next row at y 290. From 3175, a third arrow glides 980 → 680 on y
// 140 over 15 frames and then stands at 680 from 3190. At that point the drawing shows all two
// octaves and two half-steps. The row at 3216 keeps this line and the final arrow.
constexpr IntroPoint DownTwoRows[] = {{60, 443}, {834, 443}, {60, 290}, {1000, 290}};

// Topic 15 sets AllowedErrors first to 1 (at 125) and then to 8 (at 150), matching the bubble's
// "second error" against "eight errors". The last row ends on settingsPage(2) with options(2), the
// same view topic 16's first row opens with. nextTopic(482) falls on the last frame of that row,
// and topic 16 begins at 483.
constexpr TopicStep ErrorsSteps[] = {
    row(1, 124),
    icons(1),
    clip(1, 168),  // "ZibboNowLetMeShowTheDifferencesOfTheTraining.ogg"
    panelPicture(200, 120),
    teacher(710, 360),
    bubbleBelow(590, 520, 365, 70, 195, "Now, let me show the differences  ", "between the training program Dartvel",
                "and the Pelmora Test."),

    row(125, 149),
    stopNarration(125),
    set(125, V::AllowedErrors, 1),
    testScreen(1, false, false, clockPlus(0)),
    options(0),
    teacher(710, 360),

    row(150, 339),
    clip(150, 169),  // "ZibboFirstItIsNotATest.ogg"
    set(150, V::AllowedErrors, 8),
    testScreen(1, false, false, clockPlus(0)),
    options(1),
    teacher(590, 500),
    bubbleAbove(510, 440, 520, 70, 155, "First, Dartvel is not a test:",
                "Instead of evaluating your score after the second error,", "Dartvel allows you to make eight errors."),

    row(340, 457),
    clip(340, 170),  // "ZibboThisInvitesYouToKeepGoing.ogg"
    testScreen(1, false, false, clockPlus(0)),
    options(1),
    teacher(620, 500),
    bubbleAbove(510, 440, 330, 70, 155, "This invites you to keep trying, as ", "a minor error does not block you",
                "from reaching the next level."),

    row(458, 482),
    stopNarration(458),
    settingsPage(2),
    options(2),
    teacher(620, 500),
    nextTopic(482),
};

// At 100 cents, DistancePoint 43 is distance 0, and each half-step adds one. So 50 is +7, the
// fifth from A#4 (92) to F5 (99), and 41 is −2. At 33 cents, three points make a half-step. There
// F5 (328) lies 21 positions above A#4 (307), and 141 is distance 0. The pointer's ramp from 141
// runs beside an area ramp from 307, so pointer 148 lights area 314. The click at 3917 sets
// BarPointerState 4 and changes that area's arguments from (2, 0) to (5, 4). Sound 2 is the click,
// and each use shares its frame with a widgetValue or set step.
constexpr TopicStep DistanceSteps[] = {
    row(483, 620),
    icons(483),
    clip(483, 171),  // "ZibboSecondAndMoreImportant.ogg"
    settingsPage(2),
    options(2),
    teacher(525, 70),
    bubbleBelow(380, 235, 420, 50, 255, "Second, and more important, with Dartvel, ",
                "you can activate a mode called Distance Test."),

    row(621, 632),
    clip(627, 2),  // "ZibboMouseClick.ogg"
    widgetValue(627, W::DistanceTestToggle, 0),
    settingsPage(2),
    options(2),
    teacher(525, 70),

    // The question F5 after A#4 at 100 cents, answered on the bar.
    row(633, 749),
    clip(633, 172),  // "ZibboWhenActivatedYouAreForcedToAnswerThePitchQuestionRelative.ogg"
    set(633, V::GridSensitivity, 5),
    set(633, V::TestedPosition, 99),    // F5
    set(633, V::ReferencePosition, 92),  // A#4
    set(633, V::DistanceTest, 1),
    set(633, V::Phase, 0),
    set(633, V::BarPointerState, 1),
    question(),
    options(2),
    teacher(480, 100),
    bubbleRight(140, 145, 430, 50, 15, "When activated, Distance Test forces you  ",
                "to answer pitch questions in a relative manner."),

    row(750, 814),
    stopNarration(750),
    set(750, V::GridSensitivity, 5),
    set(750, V::TestedPosition, 99),
    set(750, V::ReferencePosition, 92),
    set(750, V::DistanceTest, 1),
    set(750, V::Phase, 0),
    setEveryFrame(V::DistancePoint, steps(BarPointWalk)),
    teacher(steps(BarTeacherWalk), 120),
    question(),
    options(2),

    row(815, 914),
    clip(815, 173),  // "ZibboWithThePelmoraTestItIsUpToYou.ogg"
    set(815, V::DistanceTest, 0),
    set(815, V::DistancePoint, 0),
    question(),
    options(2),
    teacher(378, 120),
    bubbleRight(185, 185, 250, 70, 15, "With the Pelmora Test, ", "it is up to you, ", "how to solve each question."),

    row(915, 1031),
    clip(915, 174),  // "ZibboUnfortunatelyManyPeopleAreTemptedToAnswerAbsolute.ogg"
    question(),
    options(2),
    teacher(378, 120),
    bubbleRight(75, 185, 360, 70, 15, "Unfortunately, many people are tempted   ", "to answer the question",
                "according to absolute pitch:"),

    row(1032, 1205),
    clip(1032, 175),  // "ZibboForExampleIfTheTestedNoteIsF5.ogg"
    question(),
    area(99, 2, 3),
    options(2),
    teacher(403, 360),
    bubbleAbove(355, 305, 380, 70, 125, "For example, if the tone tested is an F5,   ",
                "people try to find the tone - they hear - ", "directly on the grid."),

    row(1206, 1259),
    clip(1206, 176),  // "ZibboInsteadOfGoingTheRouteViaDistance.ogg"
    question(),
    area(99, 2, 3),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    caption(518, 450, 136, 60, "Perfect Fifth", "7 half-step"),
    options(2),
    teacher(570, 300),
    bubbleRight(485, 355, 175, 50, 15, "Instead of using ", "distance detection"),

    // The fifth drawn out: the first arrow grows to the row's end, then stands as a line while the second
    // arrow grows from the next row's left end (none up to 1270; 169 at 1271, 447 at 1302, then 446).
    row(1260, 1359),
    clip(1260, 177),  // "ZibboAndDeterminingTheEndNoteViaApplying.ogg"
    question(),
    area(99, 2, 3),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    arrowAt(1, 833, 440, glide(853, 1260, 10, 140), 440).upTo(1270),
    colour(1.0f, 0.0f, 0.0f, 0.4f).from(1271),
    lines(IntroShapeKind::Lines, FifthRowEnd, 3, LineDepth).from(1271),
    arrowAt(1, 60, 597, glide(70, 1260, 33, 296), 597).between(1271, 1302),
    arrowAt(1, 60, 597, 446, 597).from(1303),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    lines(IntroShapeKind::Lines, FifthStart, 2, LineDepth),
    caption(918, 450, 136, 60, "Perfect Fifth", "7 half-step"),
    options(2),
    teacher(430, 400),
    bubbleAbove(290, 355, 380, 50, 215, "and determining the end tone via applying ", "the distance to the reference tone,"),

    row(1360, 1424),
    clip(1360, 178),  // "ZibboTheyThinkThatTheyJustCanClickTheNote.ogg"
    question(),
    area(99, 2, 3),
    options(2),
    teacher(430, 400),
    bubbleAbove(290, 355, 265, 50, 215, "people think they can simply", "click the tone they heard."),

    row(1425, 1521),
    clip(1425, 179),  // "ZibboYesThatIsEasyIfYouPossessAbsolute.ogg"
    question(),
    area(99, 6, 3),
    options(2),
    teacher(460, 400),
    bubbleAbove(290, 355, 285, 50, 215, "Yes, doing so is easy,  ", "if you possess absolute pitch."),

    row(1522, 1688),
    clip(1522, 180),  // "ZibboHoweverYouShouldReallyConcentrateRelative.ogg"
    set(1522, V::DistanceTest, 1),
    question(),
    area(99, 6, 3),
    setEveryFrame(V::DistancePoint, 50),  // +7
    options(2),
    teacher(788, 120),
    bubbleRight(490, 145, 390, 70, 15, "However, you should first concentrate ",
                "on listening for relative pitch distances, ", "and advance this skill to blitz speed."),

    row(1689, 1792),
    clip(1689, 181),  // "ZibboAndInASecondStepDetermine.ogg"
    set(1689, V::DistanceTest, 1),
    question(),
    area(99, 6, 3),
    setEveryFrame(V::DistancePoint, 50),
    options(2),
    teacher(818, 120),
    bubbleRight(465, 165, 385, 50, 15, "You should then determine the position of ", "the tone in the notation space."),

    row(1793, 1905),
    clip(1793, 182),  // "ZibboWithDistanceTestActivatedYou.ogg"
    question(),
    options(2),
    teacher(818, 120),
    bubbleRight(350, 165, 500, 50, 15, "With Distance Test activated,  ",
                "you are forced to give the answer as a pitch distance."),

    // The bar in red: whole, its upper octave, its lower octave.
    row(1906, 2018),
    clip(1906, 183),  // "ZibboThatIsYouOnlyCanClickInTheDistance.ogg"
    set(1906, V::DistancePoint, 0),
    question(),
    blendedQuad(8, 283, 1044, 348, QuadDepth, Red),
    options(2),
    teacher(500, 120),
    bubbleRight(135, 155, 455, 50, 15, "That means you can click only in the distance bar.",
                "You cannot click on tones in the grid."),

    row(2019, 2139),
    clip(2019, 184),  // "ZibboTheDistanceBarOnlyCoversTwo.ogg"
    question(),
    blendedQuad(525, 283, 1044, 348, QuadDepth, Red),
    options(2),
    teacher(710, 120),
    bubbleRight(400, 155, 400, 50, 15, "The distance bar covers only two octaves:  ",
                "one octave going up from the reference tone,"),

    row(2140, 2188),
    clip(2140, 185),  // "ZibboAndTheSecondOctaveGoing.ogg"
    question(),
    blendedQuad(8, 283, 523, 348, QuadDepth, Red),
    options(2),
    teacher(350, 120),
    bubbleRight(120, 175, 310, 30, 15, "and the second octave going down."),

    // G#2, two octaves and two half-steps below A#4.
    row(2189, 2345),
    clip(2189, 186),  // "ZibboThereforeIfATestedDistanceIsLarger.ogg"
    question(),
    area(66, 6, 3),
    arrowAt(4, 60, 443, 832, 443),
    linesIn(Mauve, IntroShapeKind::Lines, RowBelowAt270, 3, LineDepth),
    arrowAt(4, 1000, 140, 680, 140),
    caption(600, 480, 136, 60, "2 octaves +", "2 half-steps"),
    options(2),
    teacher(710, 460),
    bubbleBelow(500, 615, 540, 50, 285, "Therefore, if the tested distance is larger than an octave, ",
                "as in this example, you must ignore octaves."),

    row(2346, 2425),
    clip(2346, 187),  // "ZibboMeaningYouMustSelectADistance.ogg"
    question(),
    area(66, 6, 3),
    setEveryFrame(V::DistancePoint, 41),  // -2
    arrowAt(4, 60, 443, 832, 443),
    linesIn(Mauve, IntroShapeKind::Lines, RowBelowAt270, 3, LineDepth),
    arrowAt(4, 1000, 140, 680, 140),
    caption(600, 480, 136, 60, "2 octaves +", "2 half-steps"),
    options(2),
    teacher(392, 120),
    bubbleRight(170, 175, 300, 50, 15, "Thus, you must select a distance  ", "that ignores octaves,"),

    // An octave up: G#3, then G#4, the area within the octave.
    row(2426, 2547),
    clip(2426, 188),  // "ZibboAndClickAnAreaThatCorrespondsToAn.ogg"
    question(),
    setEveryFrame(V::DistancePoint, 41),
    area(66, 6, 3),
    area(78, 2, 0).upTo(2471),
    arrowAt(1, 680, 140, 680, 290).upTo(2471),
    arrowAt(4, 60, 443, 832, 443).upTo(2471),
    arrowAt(4, 1000, 270, 680, 270).upTo(2471),
    caption(600, 480, 136, 60, "1 octave +", "2 half-steps").upTo(2471),
    area(90, 2, 0).from(2472),
    arrowAt(1, 680, 140, 680, 440).from(2472),
    arrowAt(4, 680, 443, 832, 443).from(2472),
    arrowAt(4, 800, 443, 680, 443).from(2472),
    caption(600, 505, 136, 35, "2 half-steps").from(2472),
    options(2),
    teacher(700, 460),
    bubbleBelow(500, 625, 525, 50, 305, "instead clicking a distance that has a corresponding area",
                "within the range of an octave."),

    row(2548, 2632),
    clip(2548, 189),  // "ZibboThisIsAlsoAGoodTrainingOctaveConcept.ogg"
    question(),
    area(66, 6, 3),
    area(90, 2, 0),
    setEveryFrame(V::DistancePoint, 41),
    arrowAt(1, 680, 140, 680, 440),
    options(2),
    teacher(730, 460),
    bubbleBelow(500, 625, 360, 50, 305, "This is also good training  ", "to understand the concept of an octave."),

    row(2633, 2811),
    clip(2633, 190),  // "ZibboInManyCasesYouCanIgnoreOctaveSkips.ogg"
    question(),
    area(66, 6, 3),
    area(90, 2, 0),
    setEveryFrame(V::DistancePoint, 41),
    arrowAt(1, 680, 140, 680, 440),
    options(2),
    teacher(730, 460),
    bubbleBelow(500, 625, 420, 70, 305, "In many cases, you can ignore octave skips:  ",
                "Octave changes have less influence", "on musical perception than non-octave changes."),

    row(2812, 2978),
    clip(2812, 191),  // "ZibboTheDistanceTestOptionAlsoEases.ogg"
    question(),
    area(66, 6, 3),
    area(90, 2, 0),
    setEveryFrame(V::DistancePoint, 41),
    arrowAt(1, 680, 140, 680, 440),
    options(2),
    teacher(730, 460),
    bubbleBelow(500, 625, 430, 70, 305, "The 'Distance Test' option also eases the task  ", "of giving a correct answer,",
                "because you only have to identify the distance."),

    // The regular test: the end tone two octaves and two half-steps down.
    row(2979, 3113),
    clip(2979, 192),  // "ZibboWherasInTheTestYouHave.ogg"
    set(2979, V::DistanceTest, 0),
    question(),
    area(66, 2, 0),
    arrowAt(4, 60, 443, 832, 443),
    linesIn(Mauve, IntroShapeKind::Lines, RowBelowAt290, 3, LineDepth),
    arrowAt(4, 1000, 140, 680, 140),
    caption(600, 480, 136, 60, "2 octaves +", "2 half-steps"),
    setEveryFrame(V::DistancePoint, 41),
    options(2),
    teacher(700, 460),
    bubbleBelow(500, 625, 465, 50, 305, "Whereas in the regular test, you have to apply ",
                "the recognized distance - including octave skips -, "),

    // The way down drawn out row by row.
    row(3114, 3215),
    clip(3114, 193),  // "ZibboAndMustCalculateTheResultingEndTone.ogg"
    set(3114, V::DistanceTest, 0),
    question(),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    lines(IntroShapeKind::Lines, DownStart, 3, LineDepth),
    arrowAt(1, 834, 443, glide(810, 3114, 30, -740), 443).upTo(3144),
    lines(IntroShapeKind::Lines, DownFirstRow, 3, LineDepth).between(3145, 3174),
    arrowAt(1, 1000, 290, glide(980, 3144, 30, -920), 290).between(3145, 3174),
    lines(IntroShapeKind::Lines, DownTwoRows, 3, LineDepth).from(3175),
    arrowAt(1, 1000, 140, glide(980, 3174, 15, -300), 140).between(3175, 3189),
    arrowAt(1, 1000, 140, 680, 140).from(3190),
    caption(590, 480, 145, 60, "-(2 octaves +", "2 half-steps)"),
    setEveryFrame(V::DistancePoint, 41),
    options(2),
    teacher(830, 370),
    bubbleBelow(630, 545, 410, 50, 305, "and must calculate the resulting end-tone ",
                "by adding the distance to the reference tone,"),

    row(3216, 3294),
    clip(3216, 194),  // "ZibboBeforeYouCanClickTheLocation.ogg"
    set(3216, V::DistanceTest, 0),
    question(),
    area(66, 2, 0).from(3231),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    lines(IntroShapeKind::Lines, DownStart, 3, LineDepth),
    lines(IntroShapeKind::Lines, DownTwoRows, 3, LineDepth),
    arrowAt(1, 1000, 140, 680, 140),
    caption(590, 480, 145, 60, "-(2 octaves +", "2 half-steps)"),
    setEveryFrame(V::DistancePoint, 41),
    options(2),
    teacher(860, 370),
    bubbleBelow(700, 545, 340, 50, 235, "before you can click ", "the location of the tone on the grid."),

    row(3295, 3497),
    clip(3295, 195),  // "ZibboSelectingTheDoDistanceTestOption.ogg"
    widgetValue(3295, W::DistanceTestToggle, 0),
    set(3295, V::DistanceTest, 1),
    set(3295, V::ShowDistanceTest, 1),
    settingsPage(2),
    options(2),
    teacher(520, 50),
    bubbleBelow(130, 225, 640, 70, 505, "Selecting the 'Do Distance Test' option also allows to simultaneously ",
                "highlight at the same time, ",
                "the corresponding grid area that you would have to click in the test."),

    row(3498, 3509),
    clip(3504, 2),  // "ZibboMouseClick.ogg"
    widgetValue(3504, W::ShowGridPositionToggle, 0),
    settingsPage(2),
    options(2),
    teacher(520, 50),

    row(3510, 3665),
    clip(3510, 196),  // "ZibboWithThisOptionTheEndPosition.ogg"
    widgetValue(3510, W::ShowGridPositionToggle, 0),
    settingsPage(8),
    options(2),
    teacher(520, 50),
    bubbleBelow(130, 225, 600, 50, 505, "With this option, the end position of the selected sound ",
                "is automatically calculated for you and made visible on the grid."),

    // The same question at 33 cents: F5 after A#4, three points per half-step.
    row(3666, 3850),
    clip(3666, 197),  // "ZibboNoteThatHereWithAGridSensitivity.ogg"
    set(3666, V::DistanceTest, 1),
    set(3666, V::GridSensitivity, 7),
    set(3666, V::TestedPosition, 328),    // F5
    set(3666, V::ReferencePosition, 307),  // A#4
    set(3666, V::DistancePoint, 141),      // distance 0
    question(),
    options(2),
    teacher(480, 120),
    bubbleRight(100, 155, 470, 70, 15, "Note that here, with a grid sensitivity of 33 cents",
                "the distance bar also contains  ", "more selectable distance points."),

    // The teacher stands in front of the test screen while the pointer walks.
    row(3851, 3910),
    stopNarration(3851),
    setEveryFrame(V::DistancePoint, ramp(141, 3859, 7, 7)),
    teacher(steps(FineTeacherWalk), 120),
    question(),
    area(ramp(307, 3859, 7, 7), 2, 0),
    options(2),

    row(3911, 3922),
    clip(3917, 2),  // "ZibboMouseClick.ogg"
    set(3917, V::BarPointerState, 4),
    setEveryFrame(V::DistancePoint, 148),
    question(),
    area(314, 2, 0).upTo(3916),
    area(314, 5, 4).from(3917),
    options(2),
    teacher(576, steps(ClickHop)),

    row(3923, 4048),
    clip(3923, 198),  // "ZibboClickingInTheBarLogs.ogg"
    set(3923, V::BarPointerState, 4),
    setEveryFrame(V::DistancePoint, 148),
    question(),
    area(314, 5, 4),
    options(2),
    teacher(606, 120),
    bubbleRight(160, 155, 490, 70, 15, "Clicking in the bar,", "logs the selected distance and appropriate grid area",
                "as your answer."),

    row(4049, 4125),
    clip(4049, 199),  // "ZibboThenTheFeedbackCycleStartsAs.ogg"
    setEveryFrame(V::DistancePoint, 148),
    question(),
    area(314, 5, 4),
    options(2),
    teacher(606, 120),
    bubbleRight(370, 175, 280, 50, 15, "Then the feedback cycle starts", "as described before."),

    row(4126, 4165),
    stopNarration(4126),
    settingsPage(2),
    options(3),
    teacher(606, 120),
    nextTopic(4165),
};
}  // namespace

// Both scripts are built at compile time from the step arrays. The arrays stay in the anonymous
// namespace, so these two constants are all that other files can reach, as with Topic13Script and
// Topic14Script.
constinit const TopicScript Topic15Script = scriptOf(ErrorsSteps);
// Topic 16 continues the frame numbering right after topic 15, from 483 to 4165.
constinit const TopicScript Topic16Script = scriptOf(DistanceSteps);
