// Topics 1 and 2: the welcome, in which the teacher presents Dartvel and the settings page of the Pelmora
// Test while the last pictures load, and the overview of how a question of the test begins.
#include "intro/topic_scripts.h"

namespace {
using V = IntroVariable;

constexpr Colour BarGroove = {0.5f, 0.0f, 0.3f, 0.9f};
// Colour of the bar's fill, drawn at depth -6 over the same y range as the groove. Its right edge
// is glide(615, 1, 3, 250). The glide's 250 is exactly the groove's width, 865 − 615, so at the
// glide's full extent the fill's right edge reaches 865 and covers the whole groove.
constexpr Colour BarFill = {1.0f, 0.0f, 0.3f, 0.9f};
// Passed only to chordVoices on frame 3. The table lists that step before the frame's jump to 54,
// so the voices are set up in the same frame that starts the packs loading and the new frame
// schedule. Topic 2's TestedPosition and ReferencePosition of 27 are separate variables, set at
// frame 1111.
constexpr int32_t C4 = 27;  // NoteIndex of the voices the lesson stands on

// Topic 1, "Welcome" (drawZibboPicture, frames 1..1070). Frame 3 reads the packs of the demonstrated test
// and jumps to 54, so frames 4..53 never show.
constexpr TopicStep WelcomeSteps[] = {
    row(1, 3),
    stopNarration(1),
    stopMusic(1),
    loadPictures(2, PictureLoad::Stills),
    loadPictures(3, PictureLoad::TestPictures),
    loadPictures(3, PictureLoad::PanelPictures),
    loadPictures(3, PictureLoad::Images50),
    newFrameSchedule(3),
    chordVoices(3, C4),
    jump(3, 54),
    quad(615, 100, 865, 120, -9.0f, BarGroove),                  // the progress bar's groove
    quad(615, 100, glide(615, 1, 3, 250), 120, -6.0f, BarFill),  // and its fill; frame 3 draws it at 54
    row(54, 63),
    stopNarration(54),
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(580, 390),
    row(64, 65),
    stopNarration(64),
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(580, 390),
    row(66, 173),
    clip(66, 4),  // "ZibboDartvelIsATraining.ogg"
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(580, 390),
    bubbleBelow(610, 555, 300, 70, 50, "Dartvel is a training program", "that prepares you for ", "the Pelmora Test."),
    row(174, 315),
    clip(174, 5),  // "ZibboBeforeIExplainTheDifferencesBetweenThePelmora.ogg"
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(580, 390),
    bubbleBelow(610, 555, 365, 70, 50, "Therefore, before I explain the ", "differences between the Pelmora Test ",
                "and the training program Dartvel,"),
    row(316, 376),
    clip(316, 6),  // "ZibboLetMeGiveYouAnOverviewVQX.ogg"
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(580, 390),
    bubbleBelow(610, 555, 290, 50, 50, "Let me give you an overview of  ", "the Pelmora Test."),
    row(377, 416),
    stopNarration(377),
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(glide(580, 377, 40, 360), glide(390, 377, 40, -230)),
    row(417, 586),
    clip(417, 7),  // "ZibboThePelmoraTestIsARelativePitch.ogg"
    octaveFlags(417, 1),
    widgetValue(417, IntroWidgetId::OctaveToggle5, 1),
    settingsPage(1),
    teacher(940, 160),
    bubbleBelow(850, 325, 410, 70, 170, "The Pelmora Test is a relative pitch test",
                "that evaluates your ability to discriminate ", "relative pitch in a sensitivity grid."),
    row(587, 650),
    clip(587, 8),  // "ZibboDontLetYouMisleadByTheDisplayed.ogg"
    settingsPage(1),
    teacher(940, 160),
    bubbleBelow(850, 325, 265, 50, 170, "Don't be misled ", "by the displayed Pelmora."),
    row(651, 710),
    clip(651, 9),  // "ZibboItSeemsLikeAnAbsolute.ogg"
    settingsPage(1),
    teacher(940, 160),
    bubbleBelow(850, 325, 230, 50, 170, "While this may seem like ", "an absolute pitch test,"),
    row(711, 771),
    clip(711, 10),  // "ZibboYesYouHaveToClickTheHeard.ogg"
    settingsPage(1),
    teacher(940, 160),
    bubbleBelow(850, 325, 275, 50, 170, "and you do have to click ", "the correct tone in the grid,"),
    row(772, 848),
    clip(772, 11),  // "ZibboAnEasyTaskForAbsolutePitchPossessors.ogg"
    settingsPage(1),
    teacher(940, 160),
    bubbleBelow(850, 325, 295, 50, 170, "which is an easy task for those ", "who possess absolute pitch,"),
    row(849, 993),
    clip(849, 12),  // "ZibboHoweverThePelmoraTestIsARelative.ogg"
    settingsPage(1),
    teacher(940, 160),
    bubbleBelow(850, 325, 380, 70, 170, "the Pelmora Test is in fact a relative", "pitch test, since you identify",
                "a tone relative to a given pitch."),
    row(994, 1018),
    stopNarration(994),
    settingsPage(1),
    teacher(glide(940, 994, 25, 10), glide(160, 994, 25, -92)),
    row(1019, 1030),
    clip(1025, 2),  // "ZibboMouseClick.ogg"
    widgetState(1025, IntroWidgetId::StartTest, StatePointerOver),
    widgetState(1030, IntroWidgetId::StartTest, StateNormal),
    settingsPage(1),
    teacher(920, 68),
    row(1031, 1070),
    settingsPage(1),
    teacher(950, 68),
    nextTopic(1031),
};

// Topic 2, "Test Program Overview" (script one, frames 1071..2397). Frame 1073 jumps to 1111, so frames
// 1074..1110 never show.
constexpr TopicStep OverviewSteps[] = {
    row(1071, 1110),
    stopNarration(1071),
    stopMusic(1071),
    set(1071, V::OctaveMask, 15),
    set(1071, V::AnswerTime, 4444),
    set(1071, V::Timeout, 0),
    set(1071, V::Phase, 0),
    set(1071, V::GridSensitivity, 3),
    set(1071, V::AllowedErrors, 1),
    set(1071, V::DistanceTest, 0),
    set(1071, V::EqualTemperedCenter, 0),
    set(1071, V::FixedNote, 74),
    icons(1072),
    jump(1073, 1111),
    testScreen(1, false, false, clockPlus(0)),
    teacher(950, 68),
    row(1111, 1183),
    clip(1111, 13),  // "ZibboThePelmoraTestStarts.ogg"
    set(1111, V::TestedPosition, 27),     // A4 at 300 cents
    set(1111, V::ReferencePosition, 27),
    testScreen(2, false, false, 40),
    teacher(950, 68),
    bubbleBelow(830, 235, 270, 50, 200, "The Pelmora Test starts ", "by playing a reference tone."),
    row(1184, 1285),
    clip(1184, 14),  // "ZibboAtTheSameTimeThePosition.ogg"
    testScreen(2, false, false, 40),
    redEllipse(755, 430, 100, 40, 80, 3),
    teacher(720, 168),
    bubbleAbove(640, 105, 315, 70, 150, "At the same time, ", "the position of the reference tone",
                "is also shown on the grid."),
    row(1286, 1325),
    stopNarration(1286),
    set(1286, V::PitchShiftMode, 2),
    set(1286, V::Voice1SoundKind, 2),  // a sine
    tone(1286, variable(V::TestedPosition)),
    testScreen(2, true, false, clockPlus(-1286)),
    teacher(750, 168),
    row(1326, 1478),
    clip(1326, 15),  // "ZibboWithThisReferenceToneInYourMind.ogg"
    testScreen(2, false, false, 40),
    teacher(750, 168),
    bubbleAbove(640, 105, 415, 70, 150, "With this reference tone in mind,", "your task is to identify a new pitch and",
                "click the appropriate pitch area in the grid."),
    row(1479, 1589),
    clip(1479, 16),  // "ZibboYourTaskIsNotToIdentify.ogg"
    testScreen(2, false, false, 40),
    teacher(750, 168),
    bubbleAbove(640, 125, 350, 50, 150, "Your task is not to identify the tone ", "by means of absolute pitch techniques,"),
    row(1590, 1716),
    clip(1590, 17),  // "ZibboButThroughRelativePitchTechniques.ogg"
    testScreen(2, false, false, 40),
    teacher(750, 168),
    bubbleAbove(640, 125, 415, 50, 150, "but to, through relative pitch techniques ",
                "identify the distance to the tone just heard."),
    row(1717, 1841),
    clip(1717, 18),  // "ZibboBeforeTheToneToIdentifyIsSounded.ogg"
    testScreen(2, false, false, 40),
    teacher(750, 168),
    bubbleAbove(640, 125, 435, 50, 150, "Before the tone to identify is played, there is ",
                "a short pause, which allows you to get ready."),
    row(1842, 1891),
    stopNarration(1842),
    testScreen(3, false, false, clockPlus(-1842)),
    teacher(750, 168),
    row(1892, 1916),
    stopNarration(1892),
    set(1892, V::Phase, 0),
    set(1892, V::GridPointerInside, 0),
    set(1892, V::BarPointerInside, 0),
    testScreen(4, false, false, 0),
    teacher(glide(750, 1892, 25, -690), glide(168, 1892, 25, -210)),
    row(1917, 1981),
    clip(1917, 19),  // "ZibboAsSoonAsTheNoteToIdentify.ogg"
    testScreen(4, false, false, 0),
    redEllipse(70, 30, 30, 18, 18, 3),
    teacher(60, -42),
    bubbleBelow(80, 125, 300, 50, 90, "As soon as the tone to identify  ", "starts playing,"),
    row(1982, 2024),
    clip(1982, 20),  // "ZibboTheTimeUsedCounterStartsRunning.ogg"
    testScreen(4, false, false, 0),
    redEllipse(570, 28, 40, 120, 20, 3),
    teacher(660, -42),
    bubbleBelow(720, 125, 235, 30, 60, "the timer starts running."),
    row(2025, 2063),
    clip(2025, 21),  // "ZibboMovingTheMouseOverTheGrid.ogg"
    testScreen(4, false, false, 0),
    teacher(690, -42),
    bubbleBelow(720, 125, 290, 30, 60, "Moving the mouse over the grid,"),
    row(2064, 2116),
    clip(2064, 22),  // "ZibboHighlightsThePitchAreaComprised.ogg"
    set(2064, V::GridPointerInside, 1),
    set(2064, V::GridPointerState, 1),
    set(2064, V::AnswerArea, 19),
    set(2064, V::Phase, 2),
    testScreen(4, false, false, 0),
    teacher(710, -42),
    bubbleBelow(820, 125, 335, 30, 5, "highlights the selected pitch area."),
    row(2117, 2285),
    clip(2117, 23),  // "ZibboHereAGridSensitivityOf300.ogg"
    set(2117, V::GridPointerInside, 0),
    set(2117, V::GridPointerState, 1),
    set(2117, V::Phase, 0),
    testScreen(4, false, false, 0),
    redEllipse(130, 700, 50, 120, 20, 3),
    teacher(180, 500),
    bubbleAbove(200, 465, 495, 50, 60, "Here a grid sensitivity of 300 cents has been chosen.",
                "So, the comprised area is three half-steps."),
    row(2286, 2372),
    clip(2286, 24),  // "ZibboThereforeTheHighlightedAreaWillJumpBy.ogg"
    testScreen(4, false, false, 0),
    teacher(210, 500),
    bubbleAbove(200, 465, 290, 50, 60, "Therefore, the highlighted area ", "jumps by three half-steps."),
    row(2373, 2397),
    stopNarration(2373),
    testScreen(4, false, false, 0),
    teacher(glide(220, 2373, 25, 540), glide(490, 2373, 25, -250)),
    nextTopic(2397),
};
}  // namespace

// Topic 1's steps form a flat list: each row(first, last) opens a frame range, and the steps after
// it belong to that range until the next row. Steps with a frame act on that frame, as clip(1025,
// 2) and the two widgetState calls do inside row 1019..1030 to show the pointer passing over the
// start button. Drawing steps take no frame and are listed again in every row that shows them.
// constinit has the table initialised at compile time, so it is ready before any dynamic
// initialisation reads it.
constinit const TopicScript Topic1Script = scriptOf(WelcomeSteps);
// Topic 2 numbers its frames on from topic 1's last frame, 1070, starting at 1071. Its first frame
// sets the test variables before any testScreen draws them; GridSensitivity 3 matches the 300
// cents, three half-steps, that the narration at 2117 names. The pointer over the grid is staged
// by hand: at 2064, GridPointerInside 1, AnswerArea 19 and Phase 2 show an area highlighted, and
// at 2117 GridPointerInside and Phase return to 0. Topic 1's nextTopic sits at its last row's
// first frame, 1031, while topic 2 hands over at 2397, its last row's final frame.
constinit const TopicScript Topic2Script = scriptOf(OverviewSteps);
