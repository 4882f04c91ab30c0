// Topics 11 and 12: the allowed error, the result page and the parts of the score; the test's start at 1,200
// cents with 120 questions, the starting sensitivity that shortens it (the demonstrated settings page with its
// sensitivity list held open), and why a low first score need not discourage.
#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;

constexpr Colour MarkRed = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr int32_t RingPoints = 40;  // the rings on the result page: 40 points, line width 3
constexpr int32_t RingWidth = 3;

// The pointer lines from the result page's score to the part of it the narration names.
constexpr IntroPoint ToLevel[] = {{364, 452}, {360, 470}};
constexpr IntroPoint ToOctaves[] = {{364, 452}, {260, 466}};
constexpr IntroPoint ToErrors[] = {{364, 452}, {344, 448}};
constexpr IntroPoint ToMaxTime[] = {{364, 452}, {286, 436}};

// The sensitivity list's highlight walks down with the teacher beside it: 600 to 50 cents, then 33 to 7.
constexpr FrameValue UpperListRows[] = {{16318, 1}, {16333, 2}, {16348, 3}, {16363, 4}, {INT32_MAX, 5}};
constexpr FrameValue UpperTeacherHeights[] = {{16318, 360}, {16333, 340}, {16348, 320}, {16363, 300}, {INT32_MAX, 280}};
constexpr FrameValue LowerListRows[] = {{16664, 6}, {16672, 7}, {16680, 8}, {16688, 9}, {16696, 10}, {INT32_MAX, 11}};
constexpr FrameValue LowerTeacherHeights[] = {{16664, 250}, {16672, 230}, {16680, 210},
                                              {16688, 190}, {16696, 170}, {INT32_MAX, 150}};

// Topic 11, `ScoreCalculation` (script one, frames 15259..15993). It sets no grid sensitivity: its test screen
// shows the one the topic before left.
constexpr TopicStep ScoreSteps[] = {
    row(15259, 15330),
    icons(15259),
    clip(15259, 129),  // "ZibboDuringTheTestYouAreAllowedToMake.ogg"
    set(15259, V::AllowedErrors, 1),
    testScreen(1, false, false, clockPlus(0)),
    teacher(590, 500),
    bubbleAbove(430, 465, 305, 50, 245, "During the test, you are allowed  ", "to make one error."),
    row(15331, 15429),
    clip(15331, 130),  // "ZibboIfTheAllowedErrorCountGoesBelowZero.ogg"
    set(15331, V::AllowedErrors, -1),
    testScreen(1, false, false, clockPlus(0)),
    teacher(620, 500),
    bubbleAbove(430, 465, 415, 50, 215, "If the allowed errors count falls below zero, ", "the test stops,"),
    // The result page of a test that passed 33 cents, with the longest answer 4.33 s.
    row(15430, 15495),
    clip(15430, 131),  // "ZibboAndYourPitchAbilityIsShownAsTheLastGrid.ogg"
    scoreOverview(1, 7, 433),
    colour(MarkRed.r, MarkRed.g, MarkRed.b, MarkRed.a),
    ellipse(320, 310, RingPoints, 40, 20, RingWidth),
    teacher(280, 120),
    bubbleAbove(230, 95, 385, 30, 135, "and your pitch ability is calculated from: "),
    row(15496, 15704),
    clip(15496, 132),  // "ZibboCalculatedFromTheLastGridSensitivity.ogg"
    scoreOverview(1, 7, 433),
    colour(MarkRed.r, MarkRed.g, MarkRed.b, MarkRed.a),
    ellipse(330, 485, RingPoints, 40, 20, RingWidth).upTo(15547),
    lines(IntroShapeKind::Lines, ToLevel, 3, -11.0f).upTo(15547),
    ellipse(240, 465, RingPoints, 20, 20, RingWidth).between(15548, 15587),
    lines(IntroShapeKind::Lines, ToOctaves, 3, -11.0f).between(15548, 15587),
    ellipse(325, 445, RingPoints, 20, 20, RingWidth).between(15588, 15627),
    lines(IntroShapeKind::Lines, ToErrors, 3, -11.0f).between(15588, 15627),
    ellipse(240, 425, RingPoints, 50, 20, RingWidth).from(15628),
    lines(IntroShapeKind::Lines, ToMaxTime, 3, -11.0f).from(15628),
    scoreFormula(30, 50, 6),  // all five lines, none highlighted
    teacher(350, 380),
    bubbleBelow(100, 545, 555, 70, 365, "The last grid sensitivity you passed,  ",
                "the number of octaves selected, the remaining allowed errors,",
                "and the maximum time you needed to answer a question."),
    row(15705, 15968),
    clip(15705, 133),  // "ZibboIfTheAllowedErrorsCountIsPositive.ogg"
    set(15705, V::AllowedErrors, 1),
    testScreen(1, false, false, clockPlus(0)),
    teacher(760, 500),
    bubbleAbove(300, 435, 690, 70, 540, "If the allowed errors count is positive and you have answered ten questions, ",
                "then the grid sensitivity statistic is displayed, and ",
                "the test continues automatically thereafter with the next sensitivity level."),
    row(15969, 15993),
    stopNarration(15969),
    testScreen(1, false, false, clockPlus(0)),
    teacher(glide(790, 15969, 25, 250), glide(520, 15969, 25, -120)),
    nextTopic(15993),
};

// Topic 12, `EstimationOfRelativePitchSense` (script one, frames 15994..17900). The sensitivity list is opened,
// filled and drawn by the settings page, and closed again, all within the frame.
constexpr TopicStep EstimationSteps[] = {
    row(15994, 16167),
    icons(15994),
    clip(15994, 134),  // "ZibboTheTestStartsWithAGridSensitivityOf1200.ogg"
    widgetCaption(15994, IntroWidgetId::SensitivityMenu, "Grid1200"),
    settingsPage(1),
    teacher(1000, 410),
    bubbleBelow(900, 575, 360, 70, 205, "The test starts with a grid sensitivity ", "of 1,200 cents, meaning ",
                "you have to answer 120 questions."),
    // The pointer clicks the sensitivity menu.
    row(16168, 16179),
    clip(16174, 2),  // "ZibboMouseClick.ogg"
    widgetState(16174, IntroWidgetId::SensitivityMenu, StatePointerOver),
    widgetState(16179, IntroWidgetId::SensitivityMenu, StateNormal),
    settingsPage(1),
    teacher(1000, 410),
    row(16180, 16287),
    clip(16180, 135),  // "ZibboYouCanShortenTheTest.ogg"
    openList(),
    fillSensitivityList(0),
    settingsPage(1),
    closeList(),
    teacher(1000, 410),
    bubbleBelow(900, 575, 350, 50, 205, "You can shorten the test by selecting ", "another starting grid sensitivity."),
    row(16288, 16404),
    clip(16288, 136),  // "ZibboEachSensitivityLevelSkipped.ogg"
    openList(),
    fillSensitivityList(steps(UpperListRows)),
    settingsPage(1),
    closeList(),
    teacher(1000, steps(UpperTeacherHeights)),
    bubbleBelow(900, 525, 360, 50, 205, "Each sensitivity level skipped ", "reduces the number of questions by ten."),
    row(16405, 16468),
    clip(16405, 137),  // "ZibboByGoingBeyondThePrecisionOfHalfSteps.ogg"
    openList(),
    fillSensitivityList(5),
    settingsPage(1),
    closeList(),
    teacher(1000, 270),
    bubbleAbove(1040, 230, 230, 50, 35, "In going beyond the  ", "precision of half-steps,"),
    row(16469, 16548),
    clip(16469, 138),  // "ZibboThePelmoraTestIsAListeningTest.ogg"
    openList(),
    fillSensitivityList(5),
    settingsPage(1),
    closeList(),
    teacher(1030, 270),
    bubbleAbove(1040, 210, 200, 70, 35, "the Pelmora-Test   ", "is a listening test", "that quantifies your: "),
    row(16549, 16656),
    clip(16549, 139),  // "ZibboYourDistanceHearingAbility.ogg"
    openList(),
    fillSensitivityList(5),
    settingsPage(1),
    closeList(),
    teacher(1000, 270),
    bubbleAbove(1040, 210, 240, 70, 35, "distance-hearing ability", "beyond the usual relative",
                "interval hearing accuracy."),
    row(16657, 16706),
    stopNarration(16657),
    openList(),
    fillSensitivityList(steps(LowerListRows)),
    settingsPage(1),
    closeList(),
    teacher(1000, steps(LowerTeacherHeights)),
    row(16707, 16867),
    clip(16707, 140),  // "ZibboSinceYouDoNotNeedAnyMusicalEducation.ogg"
    settingsPage(1),
    teacher(1030, 150),
    bubbleBelow(850, 315, 410, 70, 255, "Since you do not need any musical education,  ",
                "this test has the advantage of ", "being usable by non-musicians as well."),
    row(16868, 17032),
    clip(16868, 141),  // "ZibboOfCourseIfYouAreNotUsedToListenToPitch.ogg"
    settingsPage(1),
    teacher(1030, 150),
    bubbleBelow(850, 315, 410, 70, 255, "Of course, if you are not used ",
                "listening for pitch, you will probably reach ", "a Pelmora sensitivity of only one octave."),
    row(17033, 17122),
    clip(17033, 142),  // "ZibboToMakeProgressYouNeedAppropriate.ogg"
    settingsPage(1),
    teacher(1030, 150),
    bubbleBelow(920, 315, 320, 50, 185, "To make progress, you need ", "appropriate feedback and training."),
    // The result page of a test that passed 300 cents, with the longest answer 3.62 s.
    row(17123, 17190),
    clip(17123, 143),  // "ZibboALowScoreInTheBeginningShould.ogg"
    scoreOverview(2, 3, 362),
    colour(MarkRed.r, MarkRed.g, MarkRed.b, MarkRed.a),
    ellipse(320, 310, RingPoints, 40, 20, RingWidth),
    teacher(275, 120),
    bubbleRight(85, 175, 270, 50, 10, "A low score in the beginning  ", "should not discourage you."),
    row(17191, 17265),
    clip(17191, 144),  // "ZibboEvenForMusiciansThePelmoraTest.ogg"
    scoreOverview(2, 3, 362),
    colour(MarkRed.r, MarkRed.g, MarkRed.b, MarkRed.a),
    ellipse(320, 310, RingPoints, 40, 20, RingWidth),
    teacher(305, 120),
    bubbleRight(45, 175, 310, 50, 10, "Even for musicians the Pelmora  ", "test is challenging."),
    row(17266, 17404),
    clip(17266, 145),  // "ZibboManyMusiciansWillBeDisappointedWhen.ogg"
    scoreOverview(2, 3, 362),
    colour(MarkRed.r, MarkRed.g, MarkRed.b, MarkRed.a),
    ellipse(570, 330, RingPoints, 45, 20, RingWidth),
    teacher(550, 120),
    bubbleRight(260, 155, 380, 70, 10, "Many musicians will be disappointed  ",
                "when they do the test for the first time, ", "and see a low grid sensitivity."),
    row(17405, 17506),
    clip(17405, 146),  // "ZibboTheyBaseTheirEstimationOfRelativePitchSense.ogg"
    scoreOverview(2, 3, 362),
    teacher(580, 120),
    bubbleRight(130, 175, 500, 50, 10, "They base their own assessment of relative pitch sense ",
                "on simple interval recognition."),
    row(17507, 17684),
    clip(17507, 147),  // "ZibboAndOfCourseTheyCanIdentifySimple.ogg"
    scoreOverview(2, 3, 362),
    teacher(580, 120),
    bubbleRight(200, 155, 430, 70, 10, "And of course, they identify simple intervals  ",
                "with their instruments - that produce a lot of ", "familiar overtones - quite easily."),
    row(17685, 17900),
    clip(17685, 148),  // "ZibboOrTheyBaseTheirEvaluationOfPitchSense.ogg"
    scoreOverview(2, 3, 362),
    teacher(580, 120),
    bubbleRight(115, 155, 515, 70, 10, "Or, they base their own pitch-sense evaluation ",
                "on complex real situations - within a musical context -", "from which they obtain related information."),
    nextTopic(17900),
};
}  // namespace

constinit const TopicScript Topic11Script = scriptOf(ScoreSteps);
constinit const TopicScript Topic12Script = scriptOf(EstimationSteps);
