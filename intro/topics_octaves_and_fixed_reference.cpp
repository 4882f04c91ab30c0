// Topics 19 and 20 on lip-sync script two: the trainer's fourth option, the selection of single octaves
// (seventeen answer areas at 300 cents over four octaves, five in one; minor thirds from several starting
// tones, up and down; the octave toggles clicked through), and its fifth, the equal-tempered setting with
// its fixed reference note (the pull-down list held open within the frame).
#include <climits>

#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;
using W = IntroWidgetId;

// Used only for the short reference mark in the up-and-down row. The ellipses in this file come
// from redEllipse, which takes no colour argument in these calls.
constexpr Colour Red = {1.0f, 0.0f, 0.0f, 0.4f};
// The same option-list position as the grid-distance topics, so the list does not move between
// topics 18 and 19.
constexpr int32_t ListX = 30, ListY = 425;
// Passed as a seventh argument to arrow, and only for the minor-third arrows; every other arrow in
// this file uses the six-argument form.
constexpr int32_t ThirdsArrowDepth = -3;

// The item is 4 through the octaves topic and 5 in the fixed-reference topic. Each moves up by one
// on its topic's closing row.
constexpr TopicStep options(int32_t item) { return optionList(ListX, ListY, item); }
// At 300 cents areas 16..32 are C, D#, F# and A of the four octaves; 24..28 are C4 to C5.
constexpr TopicStep allFourOctaves() { return areaRun(16, 32, 2, 3); }
// Areas 24 to 28 inclusive give 28 - 24 + 1 = 5, the 'only five' of the narration at 10038.
// allFourOctaves spans 16 to 32, which gives 17: four areas per octave over four octaves, plus the
// top C. oneOctave is only drawn in rows that set OctaveMask to 2. OctaveMask is set back to 15 at
// 10181, before allFourOctaves returns.
constexpr TopicStep oneOctave() { return areaRun(24, 28, 2, 3); }
// Fixes the sixth argument at 3, as in the other arrows, and adds ThirdsArrowDepth. In the thirds
// row the calls come in pairs that share a start point, one pointing left and one right. There are
// four pairs along y 400 for single thirds, and one pair each at y 320, 240 and 160 for two, three
// and four thirds, matching the captions above them.
constexpr TopicStep thirdsArrow(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return arrow(1, x0, y0, x1, y1, 3, ThirdsArrowDepth);
}

// The octave toggles clicked through: all four, then C3..C5, C4 and C5, C4 alone.
constexpr FrameValue ClickedPages[] = {{9800, 8}, {9827, 4}, {9854, 5}, {INT32_MAX, 6}};
// The teacher's x changes at frames 9806 and 9833, six frames after the first two clicks. The last
// value, 802, covers the rest of the row through the INT32_MAX entry. ClickedPages switches the
// page on the click frames themselves.
constexpr FrameValue ClickingTeacher[] = {{9806, 706}, {9833, 736}, {INT32_MAX, 802}};
// The reference walks from C4 to C5; the teacher stands under it.
constexpr FrameValue WalkingTeacher[] = {{10302, 20}, {10317, 252}, {10332, 496}, {10347, 714}, {INT32_MAX, 948}};
// The teacher stays at x 610, by the rightward arrow, until 10381, then moves to 330 for the
// leftward arrow, which is drawn from 10382.
constexpr FrameValue UpAndDownTeacher[] = {{10381, 610}, {INT32_MAX, 330}};
// C4 off and C5 on: another octave.
constexpr FrameValue AnotherOctavePages[] = {{10652, 6}, {10670, 10}, {INT32_MAX, 9}};
// The teacher is at 760 until 10664, which lies between the two clicks (10652, 10670) that take
// the page from 6 through 10 to 9.
constexpr FrameValue AnotherOctaveTeacher[] = {{10664, 760}, {INT32_MAX, 800}};
// Page 9 holds until 10757, then page 7 for the two combined octaves, which the following rows
// keep. The click clip at 10758 falls on the first frame of page 7.
constexpr FrameValue CombinedPages[] = {{10757, 9}, {INT32_MAX, 7}};

// A vertical stroke at x 530 from y 410 to 470. It is drawn with width 2 and depth -5.0f, slimmer
// than the width-3 traces of the grid-distance topics.
constexpr IntroPoint ReferenceMark[] = {{530, 410}, {530, 470}};

// Rows cover frames 9511 to 11639 back to back. testScreen(4, ...) appears only on rows that set
// ReferencePosition; testScreen(1, ...) appears on the rows that only count areas. The reference
// steps from 24 to 28 at 10302, 10317, 10332 and 10347, the same frames as WalkingTeacher, so
// teacher and reference move together.
constexpr TopicStep OctavesSteps[] = {
    row(9511, 9574),
    icons(9511),
    clip(9511, 240),  // "ZibboInsteadOfOfferingOnlyTheOption.ogg"
    settingsPage(3),
    redEllipse(810, 140, 50, 20, 20, 3),
    options(4),
    teacher(810, 70),
    bubbleBelow(600, 235, 440, 30, 315, "Instead of offering only the 'Easy Test' option, "),

    row(9575, 9678),
    clip(9575, 241),  // "ZibboDartvelLetsYouSelectIndividual.ogg"
    settingsPage(8),
    redEllipse(690, 145, 50, 140, 20, 3),
    options(4),
    teacher(810, 70),
    bubbleBelow(600, 235, 420, 50, 315, "Dartvel lets you select individual octaves ",
                "for a narrowed training environment."),

    row(9679, 9783),
    clip(9679, 242),  // "ZibboThatReducesTheSelectionPossibilitiesDrastically.ogg"
    settingsPage(8),
    options(4),
    teacher(810, 70),
    bubbleBelow(600, 225, 370, 50, 285, "Taking away octaves reduces ", "the selection possibilities drastically."),

    row(9784, 9875),
    stopNarration(9784),
    clip(9800, 2),  // "ZibboMouseClick.ogg"
    clip(9827, 2),
    clip(9854, 2),
    settingsPage(steps(ClickedPages)),
    options(4),
    teacher(steps(ClickingTeacher), 70),

    row(9876, 10037),
    clip(9876, 243),  // "ZibboForExampleThePelmoraTestWith.ogg"
    widgetValue(9876, W::DistanceTestToggle, 1),
    set(9876, V::DistanceTest, 0),
    set(9876, V::ShowDistanceTest, 0),
    set(9876, V::GridSensitivity, 3),
    testScreen(1, false, false, 0),
    allFourOctaves(),
    options(4),
    teacher(810, 70),
    bubbleBelow(600, 235, 590, 50, 285, "For example, the Pelmora Test with a sensitivity of 300 cents  ",
                "offers you seventeen clickable answer locations."),

    row(10038, 10180),
    clip(10038, 244),  // "ZibboWhereasIfYouSelectOnlyOneOctave.ogg"
    set(10038, V::OctaveMask, 2),  // the row C4..C5 alone
    testScreen(1, false, false, 0),
    oneOctave(),
    options(4),
    teacher(810, 70),
    bubbleBelow(600, 235, 500, 50, 285, "Whereas if you select only one octave,",
                "the possible clickable areas are reduced to only five."),

    // Multiples of minor thirds from C4, in each row of the grid.
    row(10181, 10281),
    clip(10181, 245),  // "ZibboSinceDartvelTestsMnyCombinations.ogg"
    set(10181, V::OctaveMask, 15),
    set(10181, V::ReferencePosition, 24),  // C4
    testScreen(4, false, false, 0),
    allFourOctaves(),
    thirdsArrow(170, 400, 63, 400),
    thirdsArrow(170, 400, 294, 400),
    thirdsArrow(410, 400, 294, 400),
    thirdsArrow(410, 400, 526, 400),
    thirdsArrow(650, 400, 526, 400),
    thirdsArrow(650, 400, 759, 400),
    thirdsArrow(890, 400, 759, 400),
    thirdsArrow(890, 400, 985, 400),
    thirdsArrow(410, 320, 63, 320),
    thirdsArrow(410, 320, 526, 320),
    thirdsArrow(650, 240, 63, 240),
    thirdsArrow(650, 240, 759, 240),
    thirdsArrow(890, 160, 63, 160),
    thirdsArrow(890, 160, 985, 160),
    caption(107, 330, 136, 60, "minor third", "3 half-step"),
    caption(347, 330, 136, 60, "minor third", "3 half-step"),
    caption(579, 330, 136, 60, "minor third", "3 half-step"),
    caption(811, 330, 136, 60, "minor third", "3 half-step"),
    caption(228, 250, 156, 60, "2 minor thirds", "6 half-step"),
    caption(340, 170, 156, 60, "3 minor thirds", "9 half-step"),
    caption(460, 90, 156, 60, "4 minor thirds", "12 half-step"),
    options(4),
    teacher(730, 420),
    bubbleRight(370, 475, 400, 50, 15, "Since Dartvel tests many combinations of  ", "multiples of minor thirds,"),

    row(10282, 10362),
    clip(10282, 246),  // "ZibboAndTestsVariousStartingLocations.ogg"
    set(10282, V::ReferencePosition, 24),
    set(10302, V::ReferencePosition, 25),
    set(10317, V::ReferencePosition, 26),
    set(10332, V::ReferencePosition, 27),
    set(10347, V::ReferencePosition, 28),
    testScreen(4, false, false, 0),
    allFourOctaves(),
    options(4),
    teacher(steps(WalkingTeacher), 260),
    bubbleAbove(100, 235, 340, 30, 185, "and tests various starting locations, "),

    row(10363, 10406),
    clip(10363, 247),  // "ZibboAndDirectionsUpAndDown.ogg"
    set(10363, V::ReferencePosition, 26),  // F#4
    testScreen(4, false, false, 0),
    allFourOctaves(),
    arrow(1, 510, 440, 670, 440, 3),
    arrow(1, 510, 440, 350, 440, 3).from(10382),
    linesIn(Red, IntroShapeKind::Lines, ReferenceMark, 2, -5.0f),
    options(4),
    teacher(steps(UpAndDownTeacher), 255),
    bubbleAbove(500, 235, 290, 30, 185, "and directions - up and down -, "),

    row(10407, 10523),
    clip(10407, 248),  // "ZibboItGetsALotEasierForYouToMakeProgressIf.ogg"
    set(10407, V::OctaveMask, 2),
    testScreen(1, false, false, 0),
    oneOctave(),
    options(4),
    teacher(360, 255),
    bubbleAbove(140, 215, 425, 50, 265, "it gets a lot easier for you to make progress ",
                "if only one octave is selected."),

    row(10524, 10645),
    clip(10524, 249),  // "ZibboOnceYouHaveAGoodGrabOfLocating.ogg"
    settingsPage(6),
    options(4),
    teacher(760, 70),
    bubbleBelow(560, 235, 490, 50, 305, "Once you have a good grasp of locating the right tone ",
                "within one octave: try another octave."),

    row(10646, 10681),
    clip(10652, 2),  // "ZibboMouseClick.ogg"
    clip(10670, 2),
    settingsPage(steps(AnotherOctavePages)),
    options(4),
    teacher(steps(AnotherOctaveTeacher), 70),

    row(10682, 10751),
    clip(10682, 250),  // "ZibboThenExtendYourRangeByCombining.ogg"
    settingsPage(9),
    options(4),
    teacher(830, 70),
    bubbleBelow(600, 235, 485, 30, 305, "Then extend your range by combining the two octaves."),

    row(10752, 10769),
    clip(10758, 2),  // "ZibboMouseClick.ogg"
    settingsPage(steps(CombinedPages)),
    options(4),
    teacher(760, 70),

    row(10770, 10965),
    clip(10770, 251),  // "ZibboHereTheSimilarityOfSoundsThatAre.ogg"
    settingsPage(7),
    options(4),
    teacher(690, 260),
    bubbleAbove(590, 215, 640, 50, 145, "Here, the similarities - of sounds that are an octave apart - help you  ",
                "learn this very important aspect of the function of the octave:"),

    row(10966, 11031),
    clip(10966, 252),  // "ZibboAddingAndSubtractingImaginary.ogg"
    settingsPage(7),
    options(4),
    teacher(690, 260),
    bubbleAbove(480, 235, 380, 30, 255, "adding and subtracting imaginary octaves."),

    row(11032, 11194),
    clip(11032, 253),  // "ZibboUnderstandingTheDividingOfTheSoundSpace.ogg"
    settingsPage(7),
    options(4),
    teacher(690, 260),
    bubbleAbove(480, 195, 420, 70, 255, "Understanding the division of the sound space  ",
                "through the concept of the octave", "sharpens the ability to classify distances."),

    row(11195, 11296),
    clip(11195, 254),  // "ZibboMostProfessionalMusiciansWillFeelAtHome.ogg"
    settingsPage(6),
    options(4),
    teacher(690, 260),
    bubbleAbove(480, 215, 420, 50, 255, "Most professional musicians will feel at home  ",
                "when selecting just one octave."),

    row(11297, 11489),
    clip(11297, 255),  // "ZibboHoweverEvenWithOnlyOneOctave.ogg"
    settingsPage(6),
    options(4),
    teacher(690, 260),
    bubbleAbove(480, 195, 440, 70, 255, "However, even with only one octave selected,  ",
                "the Pelmora Test is challenging", "when the grid sensitivity drops below 100 cents."),

    row(11490, 11599),
    clip(11490, 256),  // "ZibboThusThePelmoraTestGivesANew.ogg"
    settingsPage(6),
    options(4),
    teacher(690, 260),
    bubbleAbove(480, 215, 425, 50, 255, "Thus, the Pelmora Test gives you a new tool ",
                "to improve your relative pitch listening."),

    row(11600, 11639),
    stopNarration(11600),
    settingsPage(6),
    options(5),
    teacher(690, 260),
    nextTopic(11639),
};

// Rows cover frames 11640 to 12695. The click at 11747 sets EqualTemperedCenter to 1 while its
// toggle widget goes to 0, the same inverted pairing as the trainer toggles. It also sets
// FixedNote to 74 with the menu caption 'No'. In the list rows, openList, fillFixedNoteList,
// settingsPage and closeList run in that order, so the page is drawn while the list is open.
// fillFixedNoteList's argument moves from 0 to 3, and the caption becomes 'C4' only at 12483, once
// no list is drawn.
constexpr TopicStep FixedReferenceSteps[] = {
    row(11640, 11740),
    icons(11640),
    clip(11640, 257),  // "ZibboFifthTheDartvelProgramLets.ogg"
    settingsPage(6),
    options(5),
    teacher(770, 50),
    bubbleBelow(500, 215, 420, 50, 365, "Fifth, the program Dartvel lets you select ", "an equal-tempered setting."),

    row(11741, 11752),
    clip(11747, 2),  // "ZibboMouseClick.ogg"
    set(11747, V::EqualTemperedCenter, 1),
    widgetValue(11747, W::EqualTemperedCenterToggle, 0),
    set(11747, V::FixedNote, 74),  // "No"
    widgetCaption(11747, W::FixedNoteMenu, "No"),
    settingsPage(6),
    options(5),
    teacher(770, 50),

    row(11753, 11928),
    clip(11753, 258),  // "ZibboWithThisOptionSetTheReference.ogg"
    settingsPage(6),
    options(5),
    teacher(770, 50),
    bubbleBelow(400, 215, 630, 70, 445, "With this option set, the exercises start by playing ",
                "a reference tone that corresponds to the nearest equal-tempered note ", "of the last tone heard."),

    // 33 cents below F4 as the last target, F4 the equal-tempered reference.
    row(11929, 12087),
    clip(11929, 259),  // "ZibboThisIsEspeciallyUsefulIfTheDestination.ogg"
    set(11929, V::OctaveMask, 15),
    set(11929, V::GridSensitivity, 7),
    testScreen(1, false, false, clockPlus(0)),
    area(291, 6, 3),
    area(292, 1, 3).from(11969),
    arrow(1, 380, 440, 446, 440, 3).from(11969),
    options(5),
    teacher(410, 260),
    bubbleAbove(100, 215, 650, 50, 385, "This is especially useful, if the destination tone of the last exercise ",
                "did not fall on an equal-tempered note."),

    row(12088, 12277),
    clip(12088, 260),  // "ZibboHoweverKeepInMindThatInARealWorld.ogg"
    set(12088, V::ReferencePosition, 292),  // F4
    testScreen(4, false, false, 0),
    arrow(1, 380, 440, 446, 440, 3),
    options(5),
    teacher(440, 260),
    bubbleAbove(100, 195, 450, 70, 385, "However, keep in mind, that - in the real world - ", "deviations may be present, ",
                "and you have to cope with these circumstances."),

    row(12278, 12375),
    clip(12278, 261),  // "ZibboTheEqualTemperedSettingAlso.ogg"
    settingsPage(6),
    options(5),
    teacher(930, 50),
    bubbleBelow(850, 215, 395, 50, 185, "The equal-tempered setting also offers you  ", "the 'fixed-note' option."),

    row(12376, 12381),
    settingsPage(6),
    options(5),
    teacher(930, 50),

    // The fixed-note list open over the panel within each frame: "No" hovered, then "C4".
    row(12382, 12387),
    clip(12382, 2),  // "ZibboMouseClick.ogg"
    openList(),
    fillFixedNoteList(0),
    settingsPage(6),
    closeList(),
    settingsPage(6),
    options(5),
    teacher(930, 50),

    row(12388, 12482),
    clip(12388, 262),  // "ZibboThisAllowsYouToTrainYourRelativePitchSense.ogg"
    openList(),
    fillFixedNoteList(3),
    settingsPage(6),
    closeList(),
    options(5),
    teacher(930, 50),
    bubbleBelow(850, 215, 280, 70, 185, "This allows you to train your  ", "relative pitch sense",
                "from a fixed reference point."),

    row(12483, 12655),
    clip(12483, 263),  // "ZibboForExampleIfYouSetTheFixedReference.ogg"
    widgetCaption(12483, W::FixedNoteMenu, "C4"),
    settingsPage(6),
    options(5),
    teacher(960, 50),
    bubbleBelow(810, 215, 390, 70, 215, "For example, if you set the fixed  ", "reference note to C4, then you always have ",
                "to determine the distance relative to C4."),

    row(12656, 12695),
    stopNarration(12656),
    settingsPage(6),
    options(6),
    teacher(960, 50),
    nextTopic(12695),
};
}  // namespace

// constinit keeps this initialisation at compile time, so a non-constexpr helper in either table
// is a build error rather than a dynamic initialisation.
constinit const TopicScript Topic19Script = scriptOf(OctavesSteps);
// OctavesSteps calls nextTopic at 11639, and FixedReferenceSteps starts at 11640, keeping the
// frames continuous across the two scripts.
constinit const TopicScript Topic20Script = scriptOf(FixedReferenceSteps);
