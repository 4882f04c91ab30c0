// Topic 10: smaller grid sensitivities give more possible answers; the intervals above C4 on the 200-cent grid,
// the twelve half-steps of an octave and the quarter-steps of the 50-cent grid, and two sine tones 50 cents off
// the equal-tempered notes, a minor third apart.
#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;

// Passed as the first argument of every arrow step in topic 10, so all of its distance arrows look
// alike. Each distance is shown as two arrows from one point, one to either end, such as 120 to
// 217 and 120 to 63 for the major second. MarkPink holds the same colour for the marker lines,
// which are drawn through linesIn and colour() rather than as arrows.
constexpr int32_t PinkArrow = 4;
// Given to linesIn directly, and to colour() as its four channels before each pink lineRun, so
// marks drawn after it take this colour until the next colour step. In 14221..14293 the order
// matters: the pink run comes first and then the red one, which is what keeps the half-step marks
// pink and the quarter-step marks red.
constexpr Colour MarkPink = {0.8f, 0.4f, 0.6f, 1.0f};  // the colour of arrow code 4
// Red at 40% opacity marks the quarter-step positions in 14103..14293. It is used first for the
// single blinking mark at x 101, then for a run of thirteen marks from x 101, each 41 pixels right
// of a pink half-step mark. That run blinks up to 14250 and stays steady from 14251.
constexpr Colour MarkRed = {1.0f, 0.0f, 0.0f, 0.4f};

// The width of a half-step on the grid's rows, in pixels.
constexpr long double HalfStepWidth = 76.917L;
// HalfStepWidth times 1000 as an integer, for ramp, which is called with an integer step and the
// divisor 1000, while lineRun takes the long double width directly. The two constants must change
// together. Eleven widths come to 846.087 pixels, so the arrow tip starting at 140 ends near 986,
// next to the 985 where the octave arrow of 13364 ends. The teacher's ramp uses a whole 78
// instead.
constexpr int32_t HalfStepWidthThousandths = 76917;
// The marker lines of the half-step counting: one every seven frames from 13866, eleven at most.
constexpr int32_t FirstCountFrame = 13866, FramesPerCount = 7, LastCount = 11;

// Two vertical marks, one at x 60 and one at x 140, each running from y 400 to y 480; the points
// pair up as the start and end of each mark. They bracket the single half-step of 13807..13857,
// whose arrows run from 65 to 140 and from 95 to 60.
constexpr IntroPoint HalfStepMarkers[] = {{60, 400}, {60, 480}, {140, 400}, {140, 480}};
constexpr IntroPoint UnisonMarker[] = {{60, 400}, {60, 480}};
// Marks at x 60 and x 101, bracketing the quarter-step. 101 is 141 plus the −40 of the glides in
// 14004, so the gliding mark and arrow tip end where these fixed marks and the fixed arrow of
// 14034 take over, and the picture does not jump.
constexpr IntroPoint QuarterStepMarkers[] = {{60, 400}, {60, 480}, {101, 400}, {101, 480}};
// The right mark of QuarterStepMarkers on its own. It is drawn in red over the pink half-step run
// that starts at x 60, so the in-between position stands out while the left mark comes from that
// run.
constexpr IntroPoint QuarterStepMarker[] = {{101, 400}, {101, 480}};

// Topic 10, `SmallerGridSensitivities` (script one, frames 13198..15258). At 300 cents 24 is C4; at 200 cents
// 45 to 51 are C4, D4, E4, F#4, G#4, A#4 and C5; at 50 cents 164 lies 50 cents above E4 and 170 50 cents above G4.
constexpr TopicStep SensitivitiesSteps[] = {
    row(13198, 13272),
    icons(13198),
    clip(13198, 111),  // "ZibboAsTheSensitivityGetsSmallerYouHaveMore.ogg"
    set(13198, V::GridSensitivity, 4),
    testScreen(1, false, false, clockPlus(0)),
    setEveryFrame(V::GridSensitivity, 3).upTo(13228),
    area(24, 1, 3).upTo(13228),
    setEveryFrame(V::GridSensitivity, 4).from(13229),
    area(45, 1, 3).from(13229),
    teacher(130, 250),
    bubbleAbove(50, 225, 415, 30, 155, "As the sensitivity - in cents - gets smaller, "),
    // The intervals above C4, one every fifteen frames.
    row(13273, 13395),
    clip(13273, 112),  // "ZibboYouHaveMorePossibilities.ogg"
    set(13273, V::GridSensitivity, 4),
    testScreen(1, false, false, clockPlus(0)),
    area(45, 1, 3),
    area(46, 2, 0).upTo(13303),
    caption(100, 450, 135, 60, "Major 2", "2 half-steps").upTo(13303),
    arrow(PinkArrow, 120, 440, 217, 440, 3).upTo(13303),
    arrow(PinkArrow, 120, 440, 63, 440, 3).upTo(13303),
    area(47, 2, 0).between(13304, 13318),
    caption(160, 450, 135, 60, "Major 3", "4 half-steps").between(13304, 13318),
    arrow(PinkArrow, 120, 440, 371, 440, 3).between(13304, 13318),
    arrow(PinkArrow, 120, 440, 63, 440, 3).between(13304, 13318),
    area(48, 2, 0).between(13319, 13333),
    caption(200, 450, 135, 60, "Tritone", "6 half-steps").between(13319, 13333),
    arrow(PinkArrow, 120, 440, 530, 440, 3).between(13319, 13333),
    arrow(PinkArrow, 120, 440, 63, 440, 3).between(13319, 13333),
    area(49, 2, 0).between(13334, 13348),
    caption(330, 450, 135, 60, "minor 6", "8 half-steps").between(13334, 13348),
    arrow(PinkArrow, 120, 440, 680, 440, 3).between(13334, 13348),
    arrow(PinkArrow, 120, 440, 63, 440, 3).between(13334, 13348),
    area(50, 2, 0).between(13349, 13363),
    caption(360, 450, 135, 60, "minor 7", "10 half-steps").between(13349, 13363),
    arrow(PinkArrow, 120, 440, 836, 440, 3).between(13349, 13363),
    arrow(PinkArrow, 120, 440, 63, 440, 3).between(13349, 13363),
    area(51, 2, 0).from(13364),
    caption(460, 450, 135, 60, "octave", "12 half-steps").from(13364),
    arrow(PinkArrow, 120, 440, 985, 440, 3).from(13364),
    arrow(PinkArrow, 120, 440, 63, 440, 3).from(13364),
    teacher(210, 250),
    bubbleAbove(100, 205, 270, 50, 155, "you have more possibilities ", "when answering the questions."),
    row(13396, 13503),
    clip(13396, 113),  // "ZibboThusTheListeningRequresASharper.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(45, 1, 3),
    area(51, 2, 0),
    caption(460, 450, 135, 60, "octave", "12 half-steps"),
    arrow(PinkArrow, 120, 440, 985, 440, 3),
    arrow(PinkArrow, 120, 440, 63, 440, 3),
    teacher(210, 250),
    bubbleAbove(100, 205, 320, 50, 155, "Thus, listening requires a sharper ", "differentiation of tone distances."),
    row(13504, 13569),
    clip(13504, 114),  // "ZibboThisUsuallyLeadsToLonger.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(45, 1, 3),
    area(51, 2, 0),
    caption(460, 450, 135, 60, "octave", "12 half-steps"),
    arrow(PinkArrow, 120, 440, 985, 440, 3),
    arrow(PinkArrow, 120, 440, 63, 440, 3),
    teacher(210, 250),
    bubbleAbove(100, 225, 390, 30, 155, "This usually leads to longer answer times."),
    row(13570, 13626),
    clip(13570, 115),  // "ZibboToOvercomeThisKeep.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(45, 1, 3),
    area(51, 2, 0),
    caption(460, 450, 135, 60, "octave", "12 half-steps"),
    arrow(PinkArrow, 120, 440, 985, 440, 3),
    arrow(PinkArrow, 120, 440, 63, 440, 3),
    teacher(210, 250),
    bubbleAbove(100, 225, 315, 30, 155, "To overcome this, keep practicing."),
    row(13627, 13651),
    stopNarration(13627),
    testScreen(1, false, false, clockPlus(0)),
    teacher(glide(210, 13627, 25, -120), 250),
    row(13652, 13806),
    clip(13652, 116),  // "ZibboForExampleAPelmoraSensitivityOf50CentsGoes.ogg"
    set(13652, V::GridSensitivity, 6),
    testScreen(1, false, false, clockPlus(0)),
    teacher(90, 250),
    bubbleAbove(100, 185, 420, 70, 35, "A Pelmora sensitivity of 50 cents ",
                "goes beyond the 100 cents that separate notes ", "in the equal-tempered system."),
    row(13807, 13857),
    clip(13807, 117),  // "ZibboAHalfStepEquals100Cents.ogg"
    testScreen(1, false, false, clockPlus(0)),
    caption(60, 485, 125, 60, "1 half-step ", "= 100 cents"),
    arrow(PinkArrow, 65, 440, 140, 440, 3),
    arrow(PinkArrow, 95, 440, 60, 440, 3),
    linesIn(MarkPink, IntroShapeKind::Lines, HalfStepMarkers, 3, -6.0f),
    teacher(60, 250),
    bubbleAbove(100, 225, 270, 30, 35, "A half-step equals 100 cents."),
    // The twelve half-steps of an octave counted one every seven frames, the teacher walking along.
    row(13858, 14003),
    clip(13858, 118),  // "ZibboThusYouHave12Distance.ogg"
    testScreen(1, false, false, clockPlus(0)),
    caption(60, 485, 125, 60, "1 half-step ", "= 100 cents"),
    arrow(PinkArrow, 65, 440,
          ramp(140, FirstCountFrame, FramesPerCount, LastCount, HalfStepWidthThousandths, 1000), 440, 3),
    arrow(PinkArrow, 95, 440, 60, 440, 3),
    linesIn(MarkPink, IntroShapeKind::Lines, UnisonMarker, 3, -6.0f),
    lineRun(ramp(1, FirstCountFrame, FramesPerCount, LastCount), 140, HalfStepWidth, 400, 480, 3, -6.0f),
    teacher(ramp(90, FirstCountFrame, FramesPerCount, LastCount, 78), 250),
    bubbleAbove(100, 205, 490, 50, 35, "Thus, - if you omit the unison - you have ",
                "twelve distance possibilities to select in an octave."),
    // The half-step shrinks to a quarter-step: 100 cents down to 50 over 30 frames.
    row(14004, 14102),
    clip(14004, 119),  // "ZibboFiftyCentsCorrespondToAQuarter.ogg"
    testScreen(1, false, false, clockPlus(0)),
    captionNumber(60, 485, 125, 60, glide(100, 14004, 30, -50), " cents").upTo(14033),
    arrow(PinkArrow, 65, 440, glide(141, 14004, 30, -40), 440, 3).upTo(14033),
    arrow(PinkArrow, 95, 440, 60, 440, 3).upTo(14033),
    linesIn(MarkPink, IntroShapeKind::Lines, UnisonMarker, 3, -6.0f).upTo(14033),
    segment(glide(141, 14004, 30, -40), 400, glide(141, 14004, 30, -40), 480, 3, -6.0f).upTo(14033),
    caption(60, 485, 125, 60, "50 cents").from(14034),
    arrow(PinkArrow, 65, 440, 101, 440, 3).from(14034),
    arrow(PinkArrow, 95, 440, 60, 440, 3).from(14034),
    linesIn(MarkPink, IntroShapeKind::Lines, QuarterStepMarkers, 3, -6.0f).from(14034),
    teacher(60, 250),
    bubbleAbove(100, 205, 350, 50, 35, "50 cents correspond to a quarter-step", "or half the distance of a half-step."),
    // The quarter-step marker blinks, six frames on and six off, counted from 14103 across both rows.
    row(14103, 14220),
    clip(14103, 120),  // "ZibboThatMeansThatTheCorrectAnswerMayBeNotOn.ogg"
    testScreen(1, false, false, clockPlus(0)),
    caption(60, 485, 125, 60, "50 cents"),
    arrow(PinkArrow, 65, 440, 101, 440, 3),
    arrow(PinkArrow, 95, 440, 60, 440, 3),
    linesIn(MarkRed, IntroShapeKind::Lines, QuarterStepMarker, 3, -6.0f).blinking(14103, 6, false),
    colour(MarkPink.r, MarkPink.g, MarkPink.b, MarkPink.a).blinking(14103, 6, false),
    lineRun(13, 60, HalfStepWidth, 400, 480, 3, -6.0f),
    teacher(60, 250),
    bubbleAbove(100, 205, 460, 50, 35, "That means that the tested tone may not fall",
                "on a predefined note in the equal-tempered system. "),
    row(14221, 14293),
    clip(14221, 121),  // "ZibboThusDoublingTheChoice.ogg"
    testScreen(1, false, false, clockPlus(0)),
    caption(60, 485, 125, 60, "50 cents"),
    arrow(PinkArrow, 65, 440, 101, 440, 3),
    arrow(PinkArrow, 95, 440, 60, 440, 3),
    colour(MarkPink.r, MarkPink.g, MarkPink.b, MarkPink.a),
    lineRun(13, 60, HalfStepWidth, 400, 480, 3, -6.0f),
    colour(MarkRed.r, MarkRed.g, MarkRed.b, MarkRed.a),
    lineRun(13, 101, HalfStepWidth, 400, 480, 3, -6.0f).upTo(14250).blinking(14103, 6, false),
    lineRun(13, 101, HalfStepWidth, 400, 480, 3, -6.0f).from(14251),
    teacher(90, 250),
    bubbleAbove(100, 225, 365, 30, 35, "Thus, doubling the choice of distances."),
    // A tone 50 cents above E4.
    row(14294, 14375),
    clip(14294, 122),  // "ZibboForExampleHereTheHeardPitchIsBetween.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 6, 3),
    teacher(370, 250),
    bubbleAbove(220, 205, 340, 50, 235, "For example: the tone played here is ", "between the note E and F."),
    row(14376, 14415),
    stopNarration(14376),
    tone(14376, 164),
    testScreen(1, false, false, clockPlus(0)),
    area(164, 6, 3, clockPlus(0)),
    teacher(400, 250),
    row(14416, 14621),
    stopVoices(14416),
    clip(14416, 123),  // "ZibboSoYouMustRecognizeThatTheHeardDistance.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 6, 3),
    teacher(400, 250),
    bubbleAbove(220, 185, 585, 70, 235, "In the test, you must therefore recognize when a heard distance ",
                "is: off of the standard interval distances, ", "and thus leads to a tone between the official notes."),
    row(14622, 14696),
    clip(14622, 124),  // "ZibboSinceTheLastHeardToneGets.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    teacher(370, 250),
    bubbleAbove(240, 205, 295, 50, 215, "Since the last heard tone ", "becomes the new reference tone,"),
    row(14697, 14820),
    clip(14697, 125),  // "ZibboYouMustBeFlexibleEnough.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    teacher(400, 250),
    bubbleAbove(220, 185, 370, 70, 235, "you must be flexible enough ", "to work with tones that deviate ",
                "from the standard equal-tempered system."),
    // A minor third higher: the tone 50 cents above G4.
    row(14821, 14934),
    clip(14821, 126),  // "ZibboForExampleADistanceOfAMinorThirdWill.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    caption(460, 450, 135, 60, "minor third", "3 half-steps"),
    arrow(PinkArrow, 480, 440, 640, 440, 3),
    arrow(PinkArrow, 480, 440, 410, 440, 3),
    teacher(490, 270),
    bubbleAbove(340, 225, 375, 50, 235, "For example: a distance of a minor third ",
                "will lead to an in-between tone again:"),
    row(14935, 15023),
    clip(14935, 127),  // "ZibboHereToTheToneBetween.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    area(170, 2, 0),
    caption(460, 450, 135, 60, "minor third", "3 half-steps"),
    arrow(PinkArrow, 480, 440, 640, 440, 3),
    arrow(PinkArrow, 480, 440, 410, 440, 3),
    teacher(600, 250),
    bubbleAbove(450, 225, 345, 30, 235, "Here: to the tone between G4 and G#4."),
    row(15024, 15063),
    stopNarration(15024),
    tone(15024, 170),  // left to the voice sequencer to end
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    area(170, 2, 0, clockPlus(0)),
    caption(460, 450, 135, 60, "minor third", "3 half-steps"),
    arrow(PinkArrow, 480, 440, 640, 440, 3),
    arrow(PinkArrow, 480, 440, 410, 440, 3),
    teacher(630, 250),
    row(15064, 15233),
    clip(15064, 128),  // "ZibboThatMeansIfYouHearAMinorThirdThen.ogg"
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    area(170, 2, 0),
    caption(460, 450, 135, 60, "minor third", "3 half-steps"),
    arrow(PinkArrow, 480, 440, 640, 440, 3),
    arrow(PinkArrow, 480, 440, 410, 440, 3),
    teacher(630, 250),
    bubbleAbove(450, 185, 460, 70, 235, "That means, if you hear a minor third, ",
                "then you must keep in mind that the starting tone ", "was 50 cents off of the equal-tempered system."),
    row(15234, 15258),
    stopNarration(15234),
    testScreen(1, false, false, clockPlus(0)),
    teacher(glide(630, 15234, 25, -10), glide(250, 15234, 25, 250)),
    nextTopic(15258),
};
}  // namespace

// constinit makes this a compile-time initialization from scriptOf(SensitivitiesSteps).
// Topic10Script therefore holds its value before any dynamic initializer runs, and other
// translation units may read it during their own static initialization.
constinit const TopicScript Topic10Script = scriptOf(SensitivitiesSteps);
