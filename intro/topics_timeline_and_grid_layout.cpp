// Topics 21 and 22, the last of the introduction, on lip-sync script two: the trainer's timeline of 100
// training days and one day's statistic, then the grid's layout (piano keys at equal-tempered pitches, the
// deviations from standard distances at 33 cents, pitches that start off the tuning), the score growing
// and the thanks. The last topic ends the introduction once its frames pass 15603.
//
// The growing box of 15255..15526 opens from x 451 over 149 pixels, closes and opens again in 15-frame
// phases, while the first arrow's tip follows its right edge one pixel apart and, in the third phase, moves
// at half speed to end at 524, the box's middle.
#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;
using W = IntroWidgetId;

// Red at 40% opacity, the colour of the growing box in 15255..15526. The grid lines of
// 13814..13938 use the same four values written out in their own colour step, so changing this
// constant does not recolour them.
constexpr Colour Red = {1.0f, 0.0f, 0.0f, 0.4f};
// Where options() places the option list. Every row of TimelineSteps draws the list at this spot
// with item 6, matching the settingsPage(6) on which the topic starts.
constexpr int32_t ListX = 30, ListY = 425;
// Depth for every blendedQuad of the growing box, in all four phases and in the closing row, so
// the box keeps one depth as each phase hands over to the next.
constexpr float BoxDepth = -6.0f;
// The grid's frame: 14 columns of 76.9 pixels from x 25, 5 rows of 151.25 pixels from y 54.
constexpr int32_t GridColumnLines = 14, GridRowLines = 5;
// Row lines stand at y 54, 205.25, 356.5, 507.75 and 659, so four rows of 151.25 span exactly from
// GridBottom to GridTop. Column lines stand at 25, 101.9, 178.8 and so on, in steps of 76.9. Long
// double keeps these fractional steps for lineRun and lineRunAcross.
constexpr long double GridLeft = 25.0L, GridColumn = 76.9L, GridBottom = 54.0L, GridRow = 151.25L;
// The x of the fourteenth column line, thirteen steps from GridLeft. lineRunAcross ends every row
// line here, so the rows meet the last column exactly, and the value follows GridColumn or
// GridColumnLines if either changes.
constexpr long double GridRight = GridLeft + GridColumn * (GridColumnLines - 1);  // 1024.7
// The top end of the column lines, which is 54 + 4 × 151.25. Unlike GridRight it is written out
// rather than derived, so a change to GridRow or GridRowLines needs it updated for the columns to
// reach the top row line.
constexpr int32_t GridTop = 659;
// Shared by both grid line runs, so the columns and the rows are drawn alike.
constexpr int32_t GridLineWidth = 4;
// The growing box uses −6 instead, but the two never share a row, so they never overlap on screen.
constexpr float GridLineDepth = -5.0f;

// Binds the option list to ListX and ListY, so each row only names its item, which is handed to
// optionList unchanged.
constexpr TopicStep options(int32_t item) { return optionList(ListX, ListY, item); }

// A4 the reference, 33 cents below F#4 the answer: three and a third half-steps.
constexpr TopicStep deviationScreen() { return testScreen(5, false, false, 39); }

// Topic 21 covers frames 12696..13813 in thirteen rows with no gaps, each row starting one frame
// after the last one ends. The click row 12975..12986 shows the Statistics widget in state 1 from
// the click sound at 12981, and back in state 0 at 12986, one frame before the timeline first
// appears. From 13588, timeline(2) replaces timeline(1) for the day's details. The last row sets
// grid sensitivity 5 and reference position 91, so the test screen that topic 22 shows from 13835
// finds them already in place.
constexpr TopicStep TimelineSteps[] = {
    row(12696, 12866),
    icons(12696),
    clip(12696, 264),  // "ZibboSixthAndLastSinceDartvel.ogg"
    settingsPage(6),
    options(6),
    teacher(230, 45),
    bubbleBelow(100, 210, 550, 50, 205, "Sixth and lastly, since Dartvel is not a test, ",
                "the program not only evaluates your sense of relative pitch,"),

    row(12867, 12974),
    clip(12867, 265),  // "ZibboButAlsoContainsATimelineStatistic.ogg"
    settingsPage(6),
    options(6),
    teacher(200, 45),
    bubbleBelow(100, 210, 370, 50, 205, "but also contains a timeline, ", "so you can better observe your progress."),

    row(12975, 12986),
    clip(12981, 2),  // "ZibboMouseClick.ogg"
    widgetState(12981, W::Statistics, 1),
    widgetState(12986, W::Statistics, 0),
    settingsPage(6),
    options(6),
    teacher(200, 45),

    row(12987, 13104),
    clip(12987, 266),  // "ZibboTheStatisticsDisplaysThePelmora.ogg"
    timeline(1),
    options(6),
    teacher(610, 190),
    bubbleAbove(500, 145, 450, 50, 155, "The timeline displays the Pelmora Test scores ",
                "for the last 100 training days."),

    row(13105, 13191),
    clip(13105, 267),  // "ZibboSinceTheScoreNotOnlyTakesTheNumber.ogg"
    timeline(1),
    options(6),
    teacher(610, 190),
    bubbleAbove(500, 145, 400, 50, 155, "Since the scores take into account not only  ", "the number of errors,"),

    row(13192, 13252),
    clip(13192, 268),  // "ZibboButAlsoHowManyOctavesYou.ogg"
    timeline(1),
    options(6),
    teacher(610, 190),
    bubbleAbove(500, 165, 410, 30, 155, "but also how many octaves you have selected,"),

    row(13253, 13301),
    clip(13253, 269),  // "ZibboAndTheMaximumTimeUsed.ogg"
    timeline(1),
    options(6),
    teacher(610, 190),
    bubbleAbove(500, 165, 245, 30, 155, "and the maximum time used,"),

    row(13302, 13371),
    clip(13302, 270),  // "ZibboTheScoreShowsAlsoSmall.ogg"
    timeline(1),
    options(6),
    teacher(790, 200),
    bubbleAbove(750, 175, 380, 30, 115, "the statistics show even slight progress."),

    row(13372, 13470),
    clip(13372, 271),  // "ZibboHopefullyTheLineWillGoUpWithout.ogg"
    timeline(1),
    options(6),
    teacher(700, 190),
    bubbleAbove(620, 145, 300, 50, 155, "Hopefully, your line will go up, ", "without too many backslides."),

    row(13471, 13587),
    clip(13471, 272),  // "ZibboIfYouWantToSeeDetailsOfADay.ogg"
    timeline(1),
    redEllipse(620, 39, 50, 160, 20, 3),
    options(6),
    teacher(750, -30),
    bubbleBelow(650, 135, 335, 50, 185, "If you want to see details of a day,", "select the day, and click 'Show'."),

    row(13588, 13672),
    clip(13588, 273),  // "ZibboThisWillShowYouTheLastPassed.ogg"
    timeline(2),
    options(6),
    teacher(610, 60),
    bubbleBelow(400, 215, 320, 50, 275, "This will show you the best passed ", "sensitivity level for that day,"),

    row(13673, 13773),
    clip(13673, 274),  // "ZibboInlcudingMaxTimeNoOfOctaves.ogg"
    timeline(2),
    options(6),
    teacher(610, 60),
    bubbleBelow(400, 215, 430, 50, 285, "including max time, number of octaves selected, ", "and errors made."),

    row(13774, 13813),
    stopNarration(13774),
    set(13774, V::GridSensitivity, 5),
    set(13774, V::ReferencePosition, 91),  // A4
    testScreen(1, false, false, 0),
    teacher(610, 60),
    nextTopic(13813),
};

// Topic 22 covers frames 13814..15666. Its first test screen waits until 13835, and no set step in
// that row changes the variables, so it shows the values topic 21 left. From 14285 the deviation
// rows rely on sensitivity 7, reference 304 and answer area 294, each set once. Row 14984 changes
// only the sensitivity, to 6, and row 15124 puts 7 back, leaving the reference and answer area as
// set at 14285. In the growing-box rows, each area is drawn under the sensitivity set just before
// it, so 84 lies on the 100-cent grid and 48 on the 200-cent grid.
constexpr TopicStep GridLayoutSteps[] = {
    row(13814, 13938),
    icons(13814),
    clip(13814, 275),  // "ZibboUsingAGridLayoutSupportsThe.ogg"
    testScreen(1, false, false, 0).from(13835),
    colour(1.0f, 0.0f, 0.0f, 0.4f),
    lineRun(GridColumnLines, GridLeft, GridColumn, 54, GridTop, GridLineWidth, GridLineDepth),
    lineRunAcross(GridRowLines, GridBottom, GridRow, 25, GridRight, GridLineWidth, GridLineDepth),
    teacher(610, 60),
    bubbleBelow(470, 215, 320, 70, 215, "Using a grid layout supports ", "the association of the heard sound ",
                "in relation to the grid location."),

    row(13939, 14062),
    clip(13939, 276),  // "ZibboTheGridLocationsCorrespondToPiano.ogg"
    testScreen(4, false, false, 0),
    teacher(610, 60),
    bubbleBelow(400, 215, 455, 50, 285, "The grid locations correspond to piano keys ",
                "that are tuned to the equal-tempered frequencies."),

    row(14063, 14284),
    clip(14063, 277),  // "ZibboWhenListeningToMusicWeHearThese.ogg"
    testScreen(4, false, false, 0),
    teacher(610, 60),
    bubbleBelow(400, 215, 570, 70, 285, "When listening to music, we hear these frequencies most often.  ",
                "Therefore, the associated grid frequencies can be used ", "as a bridge to enforce standard tuning."),

    row(14285, 14458),
    clip(14285, 278),  // "ZibboHoweverTheMainGoalOfDartvel.ogg"
    set(14285, V::GridSensitivity, 7),
    set(14285, V::ReferencePosition, 304),  // A4
    set(14285, V::AnswerArea, 294),         // 33 cents below F#4
    deviationScreen(),
    area(304, 1, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    teacher(610, 260),
    bubbleRight(180, 295, 480, 70, 15, "However, the main goal of Dartvel is to allow you ",
                "to better hear relative pitch deviations from", "standard pitch distances."),

    row(14459, 14550),
    clip(14459, 279),  // "ZibboInTodaysMusicThereIsATrend.ogg"
    deviationScreen(),
    area(304, 1, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    teacher(610, 260),
    bubbleRight(360, 315, 300, 50, 15, "Today, there is a trend toward", "flexible and experimental music."),

    row(14551, 14605),
    clip(14551, 280),  // "ZibboThatMansYouHearMoreSlides.ogg"
    deviationScreen(),
    area(304, 1, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    teacher(610, 260),
    bubbleRight(270, 335, 390, 30, 15, "That means you hear more slides and bends."),

    row(14606, 14738),
    clip(14606, 281),  // "ZibboThereforeItIsImportantToHearDeviations.ogg"
    deviationScreen(),
    area(304, 1, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    teacher(610, 260),
    bubbleRight(250, 315, 410, 50, 15, "Therefore, it is important, to recognize ",
                "deviations from standard notes or intervals."),

    row(14739, 14868),
    clip(14739, 282),  // "ZibboDartvelIsAGoodWayToTrain.ogg"
    deviationScreen(),
    area(304, 1, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    teacher(610, 260),
    bubbleRight(180, 315, 480, 50, 15, "Dartvel is a good way to train this ability, ",
                "and thus helps you to improve your listening skills."),

    row(14869, 14983),
    clip(14869, 283),  // "ZibboYouLearnToDescribeDistancesInStepsAnd.ogg"
    deviationScreen(),
    area(304, 1, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    teacher(580, 260),
    bubbleRight(270, 315, 390, 50, 15, "You learn to describe pitch distances",
                "in half-steps and fractions of half-steps."),

    // A minor third between two tones 50 cents above E4 and G4.
    row(14984, 15123),
    clip(14984, 284),  // "ZibboYouAlsoLearnToWorkWithPitchesThatStart.ogg"
    set(14984, V::GridSensitivity, 6),
    testScreen(1, false, false, clockPlus(0)),
    area(164, 1, 3),
    area(170, 2, 0),
    caption(460, 450, 135, 60, "minor third", "3 half-steps"),
    arrow(4, 480, 440, 640, 440, 3),
    arrow(4, 480, 440, 410, 440, 3),
    teacher(370, 260),
    bubbleAbove(200, 195, 330, 70, 245, "You also learn to work with pitches ", "that start with a deviation from ",
                "the standard equal-tempered tuning."),

    row(15124, 15254),
    clip(15124, 285),  // "ZibboTakeTheChallengeAndTryToBeat.ogg"
    set(15124, V::GridSensitivity, 7),
    deviationScreen(),
    area(304, 1, 3),
    redEllipse(960, 690, 50, 84, 20, 3),
    arrow(4, 670, 440, 502, 440, 3),
    arrow(4, 670, 440, 756, 440, 3),
    caption(518, 450, 218, 60, "Three half-steps and", "a third of a half-step"),
    redEllipse(630, 480, 60, 120, 50, 4),
    redEllipse(495, 430, 100, 40, 80, 4),
    arrow(1, 630, 385, 630, 425, 4),
    arrow(1, 630, 385, 535, 385, 4),
    teacher(990, 500),
    bubbleRight(700, 545, 360, 70, 15, "Take the challenge and try", "to outperform your own best mark ",
                "by answering the questions even faster."),

    // D4 at 100 cents and F#4 at 200 cents over the timeline, the box growing between them.
    row(15255, 15414),
    clip(15255, 286),  // "ZibboAndSeeYourScoreGrowing.ogg"
    timeline(1),
    setEveryFrame(V::GridSensitivity, 5),
    area(84, 1, 3),
    setEveryFrame(V::GridSensitivity, 4),
    area(48, 2, 0),
    blendedQuad(451, 400, glide(451, 15255, 15, 149), 480, BoxDepth, Red).upTo(15269),
    blendedQuad(451, 400, glide(600, 15270, 15, -149), 480, BoxDepth, Red).between(15270, 15284),
    blendedQuad(451, 400, glide(451, 15285, 15, 149), 480, BoxDepth, Red).between(15285, 15299),
    blendedQuad(451, 400, 600, 480, BoxDepth, Red).from(15300),
    caption(441, 520, 165, 60, "Grid Accuracy", "200 cents"),
    arrow(4, 276, 440, glide(450, 15255, 15, 149), 440, 3).upTo(15269),
    arrow(4, 276, 440, glide(599, 15270, 15, -149), 440, 3).between(15270, 15284),
    arrow(4, 276, 440, glide(450, 15285, 15, 74), 440, 3).between(15285, 15299),
    arrow(4, 276, 440, 524, 440, 3).from(15300),
    arrow(4, 276, 440, 219, 440, 3),
    caption(274, 450, 160, 60, "Pitch Distance", "Precision"),
    teacher(610, 140),
    bubbleBelow(620, 295, 435, 70, 65, "See your score growing,", "and gain confidence in your ability to reliably ",
                "estimate pitch distances with precision."),

    row(15415, 15526),
    clip(15415, 287),  // "ZibboThankYouForTryingMy.ogg"
    timeline(1),
    setEveryFrame(V::GridSensitivity, 5),
    area(84, 1, 3),
    setEveryFrame(V::GridSensitivity, 4),
    area(48, 2, 0),
    blendedQuad(451, 400, 600, 480, BoxDepth, Red),
    caption(441, 520, 165, 60, "Grid Accuracy", "200 cents"),
    arrow(4, 276, 440, 524, 440, 3),
    arrow(4, 276, 440, 219, 440, 3),
    caption(274, 450, 160, 60, "Pitch Distance", "Precision"),
    teacher(610, 140),
    bubbleBelow(620, 295, 360, 50, 65, "Thank you; for trying my approach", "to improve your relative pitch hearing."),

    row(15527, 15566),
    stopNarration(15527),
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(610, 140),

    // The introduction ends after the first frame past 15603; the rest of the row never shows.
    row(15567, 15666),
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(610, 140),
    nextTopicFrom(15604),
};
}  // namespace

// constinit forces compile-time initialization from scriptOf, so both scripts exist before any
// dynamic initializer runs and may be read from other files' static initializers.
constinit const TopicScript Topic21Script = scriptOf(TimelineSteps);
// Unlike the other topics, which end with nextTopic at their last frame, this script ends with
// nextTopicFrom ahead of the end of its last row.
constinit const TopicScript Topic22Script = scriptOf(GridLayoutSteps);
