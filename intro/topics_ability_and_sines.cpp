// Topics 13 and 14, the last of lip-sync script one: what the Pelmora Test measures (the acceptance band of
// a major third swept out at 200, 100 and 33 cents, all intervals from the start, the result page) and why
// it sounds pure sine tones (an octave across two rows, the lowest row crossed out for laptop speakers).
//
// The accuracy sweeps of topic 13, from the range's first frame t0, in 15-frame phases: the red band's right
// edge x opens from x0 over the band's width d, closes, and opens again; the arrow's tip follows the edge one
// pixel apart (b), then in the third phase moves only h and stops at the band's middle:
//   phase   frames          x                       tip
//   1       t0 .. t0+14     x0 + (f-t0)/15 d        x0 + b + (f-t0)/15 d
//   2       t0+15 .. t0+29  x0 + d - (f-t0-15)/15 d x0 + d + b - (f-t0-15)/15 d
//   3       t0+30 .. t0+44  x0 + (f-t0-30)/15 d     x0 + b + (f-t0-30)/15 h
//   4       from t0+45      x0 + d                  x0 + b + h
#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;

constexpr Colour Red = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr float BandDepth = -6.0f;
constexpr IntroPoint CrossedOutRow[] = {{50, 70}, {820, 170}, {50, 170}, {820, 70}};

constexpr TopicStep AbilitySteps[] = {
    row(17901, 18066),
    icons(17901),
    clip(17901, 149),  // "ZibboHoweverThePelmoraTestDoesNotTestIf.ogg"
    testScreen(1, false, false, clockPlus(0)),
    teacher(580, 120),
    bubbleRight(170, 155, 460, 70, 10, "The Pelmora Test evaluates a general ", "pitch-distance hearing ability and does ",
                "not focus on specific simple interval recognition:"),

    row(18067, 18138),
    clip(18067, 150),  // "ZibboForExampleAPerfectFifth100Cents.ogg"
    set(18067, V::GridSensitivity, 5),
    testScreen(1, false, false, clockPlus(0)),
    area(82, 1, 3),  // C4
    area(89, 2, 0),  // G4
    caption(200, 450, 135, 60, "Perfect Fifth", "7 half-steps"),
    arrow(4, 120, 440, 600, 440, 3),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(250, 280),
    bubbleAbove(100, 255, 380, 30, 235, "For example, recognizing a Perfect fifth "),

    row(18139, 18185),
    clip(18139, 151),  // "ZibboOrAAMajorThird100Cents.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(82, 1, 3),
    area(86, 2, 0),  // E4
    caption(130, 450, 135, 60, "Major third", "4 half-steps"),
    arrow(4, 120, 440, 370, 440, 3),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(150, 280),
    bubbleAbove(100, 255, 280, 30, 135, "or recognizing a Major third, "),

    row(18186, 18352),
    clip(18186, 152),  // "ZibboButMeasuresYourAbilityToDifferentiateSoundDistances.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(82, 1, 3),
    area(86, 2, 0),
    caption(285, 520, 165, 60, "Grid Accuracy", "100 cents"),
    caption(130, 450, 135, 60, "Major third", "4 half-steps"),
    arrow(4, 120, 440, 370, 440, 3),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(410, 480),
    bubbleAbove(460, 425, 470, 70, 25, "but rather determines your ability to differentiate  ",
                "sound distances within a given accuracy:", "This is your relative pitch sensitivity."),

    // The sweep at 200 cents: x0 295, d 149, b -1, h 74.
    row(18353, 18566),
    clip(18353, 153),  // "ZibboForExampleAGridSensitivityof200.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    area(82, 1, 3),
    setEveryFrame(V::GridSensitivity, 4),
    area(47, 2, 0),  // E4
    blendedQuad(295, 400, glide(295, 18353, 15, 149), 480, BandDepth, Red).upTo(18367),
    blendedQuad(295, 400, glide(444, 18368, 15, -149), 480, BandDepth, Red).between(18368, 18382),
    blendedQuad(295, 400, glide(295, 18383, 15, 149), 480, BandDepth, Red).between(18383, 18397),
    blendedQuad(295, 400, 444, 480, BandDepth, Red).from(18398),
    caption(285, 520, 165, 60, "Grid Accuracy", "200 cents"),
    arrow(4, 120, 440, glide(294, 18353, 15, 149), 440, 3).upTo(18367),
    arrow(4, 120, 440, glide(443, 18368, 15, -149), 440, 3).between(18368, 18382),
    arrow(4, 120, 440, glide(294, 18383, 15, 74), 440, 3).between(18383, 18397),
    arrow(4, 120, 440, 368, 440, 3).from(18398),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(glide(250, 18353, 15, 149), 260).upTo(18367),
    teacher(glide(399, 18368, 15, -149), 260).between(18368, 18374),
    teacher(334, 260).from(18375),
    bubbleAbove(100, 200, 540, 70, 235, "For example, a grid sensitivity of 200 cents  ",
                "accepts answers covering a range from", "-100 to +100 cents of the actual distance still as correct."),

    // The sweep at 100 cents: x0 335, d 72, b 0, h 36.
    row(18567, 18745),
    clip(18567, 154),  // "ZibboForAGridSensitivityof100.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    area(82, 1, 3),
    setEveryFrame(V::GridSensitivity, 5),
    area(86, 2, 3),  // E4
    blendedQuad(335, 400, glide(335, 18567, 15, 72), 480, BandDepth, Red).upTo(18581),
    blendedQuad(335, 400, glide(407, 18582, 15, -72), 480, BandDepth, Red).between(18582, 18596),
    blendedQuad(335, 400, glide(335, 18597, 15, 72), 480, BandDepth, Red).between(18597, 18611),
    blendedQuad(335, 400, 407, 480, BandDepth, Red).from(18612),
    caption(285, 520, 165, 60, "Grid Accuracy", "100 cents"),
    arrow(4, 120, 440, glide(335, 18567, 15, 72), 440, 3).upTo(18581),
    arrow(4, 120, 440, glide(407, 18582, 15, -72), 440, 3).between(18582, 18596),
    arrow(4, 120, 440, glide(335, 18597, 15, 36), 440, 3).between(18597, 18611),
    arrow(4, 120, 440, 371, 440, 3).from(18612),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(375, 260),
    bubbleAbove(180, 200, 390, 70, 235, "For a grid sensitivity of 100 cents,  ", "your answers must be in the range from",
                "-50 to +50 cents of the correct distance."),

    // The sweep at 33 cents: x0 360, d 21, b 1, h 10.
    row(18746, 18898),
    clip(18746, 155),  // "ZibboAndForAGridSensitivityOf33Cents.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    area(82, 1, 3),
    setEveryFrame(V::GridSensitivity, 7),
    area(289, 2, 3),  // E4
    blendedQuad(360, 400, glide(360, 18746, 15, 21), 480, BandDepth, Red).upTo(18760),
    blendedQuad(360, 400, glide(381, 18761, 15, -21), 480, BandDepth, Red).between(18761, 18775),
    blendedQuad(360, 400, glide(360, 18776, 15, 21), 480, BandDepth, Red).between(18776, 18790),
    blendedQuad(360, 400, 381, 480, BandDepth, Red).from(18791),
    caption(285, 520, 165, 60, "Grid Accuracy", "33 cents"),
    arrow(4, 120, 440, glide(361, 18746, 15, 21), 440, 3).upTo(18760),
    arrow(4, 120, 440, glide(382, 18761, 15, -21), 440, 3).between(18761, 18775),
    arrow(4, 120, 440, glide(361, 18776, 15, 10), 440, 3).between(18776, 18790),
    arrow(4, 120, 440, 371, 440, 3).from(18791),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(375, 260),
    bubbleAbove(180, 220, 550, 50, 235, "And for a grid sensitivity of 33 cents,  ",
                "you must discriminate pitches with a precision of 16 cents. "),

    row(18899, 19014),
    clip(18899, 156),  // "ZibboThereforeItIsAMuchMoreAmbitious.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    area(82, 1, 3),
    setEveryFrame(V::GridSensitivity, 7),
    area(289, 2, 3),
    caption(285, 520, 165, 60, "Grid Accuracy", "7 cents"),
    arrow(4, 120, 440, 370, 440, 3),
    arrow(4, 120, 440, 63, 440, 3),
    teacher(375, 260),
    bubbleAbove(180, 220, 490, 50, 235, "Therefore, the Pelmora Test is much more ambitious ",
                "than the usual interval tests."),

    // Sensitivity 1: areas 2..6 are C2..C6, one octave each.
    row(19015, 19153),
    clip(19015, 157),  // "ZibboThisIsBecauseTheTestCoversAllIntervals.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 1),
    area(4, 2, 0).from(19016),
    area(5, 2, 0).from(19026),
    area(6, 2, 0).from(19036),
    area(3, 2, 0).from(19046),
    area(2, 2, 0).from(19056),
    teacher(375, 260),
    bubbleAbove(180, 220, 510, 50, 235, "This is also because the test covers multiple intervals ",
                "from the beginning, - including compound intervals."),

    row(19154, 19292),
    clip(19154, 158),  // "ZibboOnTheOtherHandTheSimplicityOfTheTest.ogg"
    scoreOverview(1, 7, 433),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    ellipse(320, 310, 40, 40, 20, 3),
    teacher(275, 120),
    bubbleAbove(145, 55, 455, 70, 210, "On the other hand, the Pelmora Test is simple, ", "in that it",
                "works out your pitch-distance accuracy score,"),

    row(19293, 19400),
    clip(19293, 159),  // "ZibboLetsYouEasilySeeWhereYourDiscrimination.ogg"
    scoreOverview(1, 7, 433),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    ellipse(570, 330, 40, 45, 20, 3),
    teacher(530, 120),
    bubbleRight(270, 165, 350, 50, 20, "and lets you easily see: where your  ", "relative discrimination abilities are."),

    row(19401, 19504),
    clip(19401, 160),  // "ZibboThusWithEarTrainingTechniquesYouCanImprove.ogg"
    scoreOverview(1, 7, 433),
    teacher(560, 120),
    bubbleRight(170, 165, 430, 50, 10, "With ear-training techniques,  ", "you can improve your interval listening skills."),

    row(19505, 19665),
    clip(19505, 161),  // "ZibboThePelmoraTestAllowsYouToMeasure.ogg"
    scoreOverview(1, 7, 433),
    teacher(560, 120),
    bubbleRight(220, 145, 380, 70, 10, "The Pelmora Test allows you to assess:", "your progress on interval skills,",
                "and your interval accuracy abilities."),
    nextTopic(19665),
};

constexpr TopicStep SinesSteps[] = {
    row(19666, 19834),
    icons(19666),
    clip(19666, 162),  // "ZibboNotNeedingAComplexEnvironment.ogg"
    testScreen(1, false, false, clockPlus(0)),
    teacher(560, 120),
    bubbleRight(165, 145, 435, 70, 10, "Its simple environment and easy reproducibility ",
                "make the Pelmora Test a scientific means of", "determining relative pitch hearing."),

    // The octave A4 to A5 across two rows: the arrows point at A5 from its row's left end and at A4 from
    // its row's right end.
    row(19835, 19953),
    clip(19835, 163),  // "ZibboThePureSinusSoundsUsedDuring.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    area(91, 1, 0),   // A4
    area(103, 2, 0),  // A5
    caption(300, 520, 145, 60, "1 Octave", "12 half-steps"),
    arrow(4, 60, 600, 758, 600, 3),
    arrow(4, 984, 440, 758, 440, 3),
    panelPictureKind(30, 100, 1),
    teacher(510, 260),
    bubbleAbove(560, 195, 220, 70, 35, "The pure sinus sounds ", "used during the tests", "eliminate side effects."),

    row(19954, 20132),
    clip(19954, 164),  // "ZibboItAlsoFocusesOnTheMainCriteriaForRelative.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    area(91, 1, 0),
    area(103, 2, 0),
    caption(300, 520, 145, 60, "1 Octave", "12 half-steps"),
    arrow(4, 60, 600, 758, 600, 3),
    arrow(4, 984, 440, 758, 440, 3),
    panelPictureKind(30, 100, 1),
    teacher(510, 100),
    bubbleAbove(560, 35, 435, 70, 35, "The sinus waves also help to keep the focus on   ",
                "the main criteria for relative pitch:", "the frequency-ratio of two sounds."),

    row(20133, 20261),
    clip(20133, 165),  // "ZibboTheFirstStrangeThingYouRealizeWith.ogg"
    testScreen(1, false, false, clockPlus(0)),
    panelPictureKind(30, 100, 1),
    teacher(510, 260),
    bubbleAbove(560, 195, 380, 70, 35, "The first notable point you realize with ", "this test is: that ",
                "you need good equipment for ear training."),

    // The lowest row, C2 to A#2, one more area every 5 frames.
    row(20262, 20339),
    clip(20262, 166),  // "ZibboLowPureSinusWavesWillNot.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    areaRun(58, 68, 1, 3, 20263, 5),
    teacher(540, 260),
    bubbleAbove(460, 215, 230, 50, 125, "Low pure sinus waves are  ", "not audible on laptops,"),

    row(20340, 20437),
    clip(20340, 167),  // "ZibboTheBuiltInLoudspeakersAreNotMeant.ogg"
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 5),
    areaRun(58, 68, 1, 3),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    lines(IntroShapeKind::Lines, CrossedOutRow, 2, -5.0f),
    teacher(540, 260),
    bubbleAbove(320, 215, 385, 50, 265, "as built-in laptop speakers are not meant ", "for reproducing low bass sounds."),

    row(20438, 20477),
    stopNarration(20438),
    testScreen(1, false, false, clockPlus(0)),
    teacher(glide(560, 20438, 40, 150), glide(240, 20438, 40, 120)),
    nextTopic(20477),
};
}  // namespace

constinit const TopicScript Topic13Script = scriptOf(AbilitySteps);
constinit const TopicScript Topic14Script = scriptOf(SinesSteps);
