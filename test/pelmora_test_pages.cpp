// What the Pelmora Test screen draws in each state: the preparation, the reference, the count-in, the answer and
// the feedback pages, through the exercise instance of the grid painters.
#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "grid/model/area_label.h"
#include "grid/model/distance_bar.h"
#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"
#include "grid/render/grid_painters.h"
#include "notation/grand_staff.h"
#include "notation/pitch_arithmetic.h"
#include "shell/halt.h"
#include "shell/media/figure.h"
#include "shell/ui/toolkit.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/pelmora_test_frames.h"
#include "test/pelmora_test_layout.h"
#include "test/pelmora_test_screen.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

namespace {
// Every painter call in this file passes this exercise instance of the grid painters, so all pages
// draw on the same grid layout.
const GridRenderInstance& Grid = ExerciseGridRender;

// --- positions of the texts and pictures ---
constexpr int32_t TitleX = 30, TitleY = 690;
constexpr int32_t HeadingX = 300, HeadingY = 680;
constexpr int32_t FeedbackLineX = 280;
constexpr int32_t BackdropX = 20, BackdropY = 50, BackdropKind = 1;
constexpr int32_t SmallIconX = 760, SmallIconY = 4;
constexpr int32_t MaximumX = 710, BottomTextY = 17;
constexpr int32_t TimeGoneX = 470;
constexpr int32_t ResponseIconX = 880, ResponseIconY = 670, ResponseTextX = 920;
constexpr int32_t FigureSlowFrames = 20;  // the figure turns one picture per 5 frames before this
constexpr int32_t FigureFramesPerPicture = 5;
constexpr int32_t NavigationX = 620, NavigationY = 77, QuitLineY = 28;
constexpr int32_t MessageX = 300, PrepareLineY = 415, ReferenceLineY = 380;
constexpr int32_t ReadyX = 460, SetX = 540, GoX = 590, WordsY = 380;
constexpr int32_t LastPitchX = 393, LastPitchNoteX = 458, LastPitchY = 236;
constexpr int32_t ArrowColour = 7, ArrowX = 524, ArrowTopY = 236, ArrowBottomY = 161, ArrowWidth = 4;

// --- the reference page ---
constexpr int32_t ReferenceTremblesUntil = 39;
// The reference area is drawn on frames 0 to 49. Through frame 39 it trembles, because the frame
// number is passed as its wobble. From 40 to 49 it stands still, and after 49 it is no longer
// drawn.
constexpr int32_t ReferenceShownUntil = 49;
// Area codes of the painters.
constexpr int32_t ReferenceBlueFill = 1, NoOutline = 0, ReferenceOutline = 3, NoWobble = 0, TargetFill = 6;

constexpr char WaitHeadline[] = "Please wait: Initializing";
constexpr int32_t InitialisingPicture = 1;

void setColour(Colour colour) { glColor4f(colour.r, colour.g, colour.b, colour.a); }

// The colour set here stays current after the call, so later plain drawLargeText calls inherit it.
void largeText(Colour colour, const std::string& text, int32_t x, int32_t y) {
  setColour(colour);
  drawLargeText(PelmoraTestVariables.TextFont, text, x, y);
}

void smallText(Colour colour, const std::string& text, int32_t x, int32_t y) {
  setColour(colour);
  drawText(PelmoraTestVariables.TextFont, text, x, y);
}

// The line width goes back to ThinLine afterwards, so shapes rendered later are drawn thin unless
// they also go through this helper.
void drawThick(const ShapeList& shapes) {
  glLineWidth(ThickLine);
  renderShapes(shapes);
  glLineWidth(ThinLine);
}

// --- shared elements ---
void drawTitle() {
  // The title shows the cents value listed for the current test sensitivity in
  // GridSensitivityCents.
  largeText(TitleGrey, "Pelmora Test: " + std::to_string(GridSensitivityCents[TestGridSensitivity]), TitleX, TitleY);
}

void drawBackdrop() { drawGridBackdrop(Grid, BackdropX, BackdropY, BackdropKind); }

// An area drawn at another sensitivity than the test's, which the painters read from TestGridSensitivity.
void drawAreaAtSensitivity(int32_t sensitivity, int32_t area, int32_t fill, int32_t outline, int32_t wobble) {
  // The painters take the sensitivity only from the global. The global is swapped in for this one
  // area and then restored, so the test's own sensitivity is unchanged once the call returns.
  const int32_t kept = TestGridSensitivity;
  TestGridSensitivity = sensitivity;
  drawGridArea(Grid, area, NoPitchShift, fill, outline, wobble);
  TestGridSensitivity = kept;
}

// The previous target in blue; on the coarse grids at its half-step, on the layout of sensitivity 5.
void drawReference() {
  // At HalfStepSensitivity and coarser, the previous target is drawn as it stands. Finer grids
  // instead parse the note name from the target's label and draw the matching half-step area. An
  // empty name, or a note outside GridLowestNote..GridHighestNote, draws nothing.
  if (TestGridSensitivity >= HalfStepSensitivity) {
    drawGridArea(Grid, PreviousTarget, NoPitchShift, ReferenceBlueFill, NoOutline, NoWobble);
    return;
  }
  std::string noteName, centsText;
  getAreaLabel(ExerciseGrid, static_cast<GridArea>(PreviousTarget), noteName, centsText);
  if (noteName.empty()) return;
  const int32_t n = parseNoteName(noteName);
  if (n < GridLowestNote || n > GridHighestNote) return;
  drawAreaAtSensitivity(HalfStepSensitivity, halfStepAreaOfNote(n), ReferenceBlueFill, NoOutline, NoWobble);
}

void drawMaximum() {
  // MaximumResponsTime is in milliseconds, so dividing by 1000 gives seconds; for example, 2500
  // becomes 2.5 before it is formatted.
  largeText(TitleGrey, "Max         =" + twoDecimals(MaximumResponsTime / 1000.0) + " sec", MaximumX, BottomTextY);
}

void drawBoxes() {
  drawNotesToDoBox(Grid);
  drawAllowedErrorsBox(Grid);
}

// In the colour set last, as the painters left it.
void drawTimeGone(double seconds) {
  drawLargeText(PelmoraTestVariables.TextFont, "Time gone=" + twoDecimals(seconds) + " sec", TimeGoneX, BottomTextY);
}

// --- the distance-bar panel of the answer page ---
void checkExpectedPointRange() {
  // Zero areas per octave means the sensitivity has no bar layout, so the run halts before the
  // range is looked up.
  const int32_t n = areasPerOctaveOf(TestGridSensitivity);
  if (n == 0) haltWithStop(0, BarSensitivityStop);
  const DistancePointRange& range = distancePointRange(TestGridSensitivity);
  // The expected point is the range's centre plus the target distance folded into one octave. It
  // must fall within first..last. For example, with centre 10, a distance of 3 and a last point of
  // 12, the point is 13, which is above the range, so the run halts with the high stop.
  const int32_t d = foldIntoOctave(CurrentTarget - PreviousTarget, n);
  const int32_t m = range.centre;
  const bool above = m + d > range.last;
  if (!above && m + d >= range.first) return;
  char text[96];
  // The stop text records the direction (H or L), the centre, the distance, the bound that was
  // crossed, and both targets.
  std::snprintf(text, sizeof text, " Z D %c %d %d %d %d %d", above ? 'H' : 'L', m, d,
                above ? range.last : range.first, CurrentTarget, PreviousTarget);
  haltWithStopText(0, above ? BarRangeHighStop : BarRangeLowStop, text);
}

void drawDistancePanel() {
  // The scale, frame, label and arrow are all drawn before the range check, so a frame that halts
  // still shows the complete panel.
  drawDistanceBarScale(Grid);
  drawThick(distancePanelShapes());
  std::string noteName, centsText;
  getAreaLabel(ExerciseGrid, static_cast<GridArea>(PreviousTarget), noteName, centsText);
  setColour(FrameBlue);
  // When the label carries a cents part, it starts further left (393 instead of 458) to make room
  // for the longer text.
  const int32_t x = centsText.empty() ? LastPitchNoteX : LastPitchX;
  drawLargeTextAtDepth(PelmoraTestVariables.TextFont, "Last Pitch=" + noteName + centsText, LabelDepth, x, LastPitchY);
  drawArrowAtDepth(ArrowColour, ArrowX, ArrowTopY, ArrowX, ArrowBottomY, ArrowWidth, LabelDepth);
  checkExpectedPointRange();
}

// --- the feedback's highlights and statistic page ---
void drawHighlights(int32_t frame, FeedbackOutcome outcome) {
  // Which areas light up, and how, is looked up from the frame number and the outcome.
  const FeedbackHighlights highlights = feedbackHighlightsAt(frame, outcome);
  if (highlights.timeoutOverlay) drawTimeoutOverlay();
  for (int32_t i = 0; i < highlights.count; ++i) {
    const FeedbackHighlight& h = highlights.areas[i];
    // An answer highlight marks AnswerArea with the pitch-shift mode. Every other highlight marks
    // CurrentTarget with no shift.
    const bool answer = h.area == HighlightAnswer;
    const int32_t wobble = h.trembles ? frame : NoWobble;
    drawGridArea(Grid, answer ? AnswerArea : CurrentTarget, answer ? PitchShiftMode : NoPitchShift, h.fillKind,
                 h.outlineKind, wobble);
  }
  // Distance points appear only in a distance test, and only on frames from FeedbackTonesFrame up
  // to, but not including, FeedbackCountFrame.
  if (!DistanceTest || frame < FeedbackTonesFrame || frame >= FeedbackCountFrame) return;
  constexpr int32_t MissIcon = 2, HitIcon = 3, RedPoint = 7;
  // Any outcome other than WrongAnswer shows just the expected point, with the hit icon.
  if (outcome != WrongAnswer) {
    drawDistancePoint(Grid, ExpectedPoint, TargetFill, NoOutline, HitIcon, NoWobble);
    return;
  }
  // For a wrong answer, the chosen point is shown in red with the miss icon. From frame 203 on,
  // the expected point is added beside it.
  drawDistancePoint(Grid, HoveredPoint, RedPoint, NoOutline, MissIcon, NoWobble);
  constexpr int32_t TargetShownFrom = 203;
  if (frame >= TargetShownFrom) drawDistancePoint(Grid, ExpectedPoint, TargetFill, NoOutline, HitIcon, NoWobble);
}

void drawLoggedAnswer(int32_t frame) {
  // Before the tones start, the chosen bar point is shown in the logged fill. This happens only in
  // a distance test, and not after a timeout.
  if (frame < FeedbackFirstFrame || frame >= FeedbackTonesFrame || !DistanceTest || TimeoutFlag) return;
  constexpr int32_t LoggedFill = 5;
  drawDistancePoint(Grid, HoveredPoint, LoggedFill, NoOutline, 0, NoWobble);
}

// Every area of the sensitivity asked in this run, with its counts.
void drawStatisticPage() {
  const int32_t index = userIndexOf(CurrentUser);
  // If the current user has no record, the statistics page stays empty.
  if (index == NoUserIndex) return;
  // The statistics are taken from the block at OctaveMask. Area numbers start at 1, which is why
  // each one reads entry area - 1.
  const GridStatisticsBlock& block = UserRecords[index].gridStatistics[OctaveMask];
  const AreaRange& range = gridAreaRange(TestGridSensitivity);
  for (GridArea area = range.first; area <= range.last; ++area) {
    const AreaStatistic& s = block.areas[area - 1];
    // Areas that were never answered get no bar.
    if (s.answers <= 0) continue;
    drawAreaStatisticBar(Grid, TestGridSensitivity, static_cast<int32_t>(area), s.answers, s.timeOuts, s.above,
                         s.below);
  }
}

// Gives the colour of the feedback heading. A line value outside the table halts the run, with
// that value as the stop's code.
Colour feedbackLineColour(FeedbackLine line) {
  switch (line) {
    case NoFeedbackLine:
    case AnswerLoggedLine:
      return HeadingYellow;
    case CorrectAnswerLine:
      return CorrectGreen;
    case WrongAnswerLine:
      return TestRed;
    case StatisticLine:
      return StatisticBlue;
    default:
      haltWithStop(line, FeedbackTableStop);
  }
}
}  // namespace

// --- preparation -----------------------------------------------------------------------------------------------------
void drawPreparationHead(int32_t frame) {
  // Before frame 20, the picture index is frame / 5, so frame 12 shows picture 2 and each picture
  // is held for five frames. From frame 20 on, the frame number itself is passed as the picture.
  drawFigureFrame(frame < FigureSlowFrames ? frame / FigureFramesPerPicture : frame);
  largeText(TitleGrey, "Pelmora Test ", TitleX, TitleY);
}

void drawPreparationTail(int32_t frame) {
  smallText(NavigationGreen, "Navigation:", NavigationX, NavigationY);
  renderShapes(navigationBoxShapes());
  smallText(TitleGrey, "Quit Exercise ... ", NavigationX, QuitLineY);
  drawPelmoraTestButtons();
  drawChoiceList();
  drawAlertBoxNarrow(InitialisingPicture, WaitHeadline);
  // The loading bar is drawn last, and its shapes depend on the frame, so it advances while
  // initialisation runs.
  renderShapes(loadingBarShapes(frame));
}

// --- the reference page ------------------------------------------------------------------------------------------------
void drawReferencePage(int32_t frame) {
  drawTitle();
  largeText(ReferenceBlue, "Listen To Reference", HeadingX, HeadingY);
  drawThick(referenceBoxShapes());
  const std::string name = GridSensitivityNames[TestGridSensitivity];
  setColour(FrameBlue);
  // At the start of a block, when the exercises left are a multiple of TargetBlockSize, the
  // sensitivity is announced and the reference line below it turns grey. Otherwise the line names
  // a fixed or equal reference note, and the reference line stays FrameBlue.
  if (NoOfExercisesToDo % TargetBlockSize == 0) {
    drawLargeText(PelmoraTestVariables.TextFont, "Prepare for Grid Sensitivity " + name, MessageX, PrepareLineY);
    setColour(TitleGrey);
  } else {
    const char* kind = FixedNote != EqualReferenceNote ? "Prepare fixed reference note " : "Prepare equal reference note ";
    drawLargeText(PelmoraTestVariables.TextFont, kind + name, MessageX, PrepareLineY);
  }
  // This also stores the parsed index for later use. The index reads the frequency table directly,
  // so the reference name must parse to a valid note.
  ReferenceNoteIndex = parseNoteName(ReferenceNoteName);
  const std::string hertz = twoDecimals(NoteFrequencyTable[ReferenceNoteIndex]);
  drawLargeText(PelmoraTestVariables.TextFont, "Reference sound " + ReferenceNoteName + " = " + hertz + " Hz", MessageX,
                ReferenceLineY);
  drawBackdrop();
  // The phase is set before the answer-time bar is drawn. On this page the bar is always drawn
  // empty, at frame 0.
  TestPhase = BeforeAnswerWindow;
  drawAnswerTimeBar(BeforeAnswerWindow, 0);
  drawMaximum();
  drawSmallIcon(Grid, SmallIconX, SmallIconY);
  drawBoxes();
  drawPelmoraTestButtons();
  drawRemainingTimeBar(Grid, BeforeAnswerWindow, 0);
  if (frame <= ReferenceShownUntil) {
    const int32_t wobble = frame <= ReferenceTremblesUntil ? frame : NoWobble;
    drawAreaAtSensitivity(HalfStepSensitivity, ReferenceHalfStepArea, ReferenceBlueFill, ReferenceOutline, wobble);
  }
}

// --- the count-in ------------------------------------------------------------------------------------------------------------
void drawGetReadyPage(int32_t frame) {
  renderShapes(headingLightShapes(frame));
  drawTitle();
  largeText(HeadingYellow, "Get Ready", HeadingX, HeadingY);
  drawBackdrop();
  drawReference();
  TestPhase = BeforeAnswerWindow;
  drawAnswerTimeBar(BeforeAnswerWindow, 0);
  drawMaximum();
  drawSmallIcon(Grid, SmallIconX, SmallIconY);
  drawBoxes();
  // The number of count-in words grows with the frame: 1 shows Ready, 2 adds Set, and 3 adds Go!.
  // The box's first shape is the plain background, drawn before the words. Its second shape is the
  // thick outline, drawn after them.
  const int32_t words = countInWordsAt(frame);
  if (words > 0) {
    const ShapeList box = countInBoxShapes(frame);
    renderShapes(ShapeList{1, {box.shapes[0]}});
    largeText(ReadyRed, "Ready", ReadyX, WordsY);
    if (words >= 2) largeText(SetYellow, "Set", SetX, WordsY);
    if (words >= 3) largeText(GoGreen, "Go!", GoX, WordsY);
    drawThick(ShapeList{1, {box.shapes[1]}});
  }
  drawPelmoraTestButtons();
  // This passes the phase just set, so it is always BeforeAnswerWindow here.
  drawRemainingTimeBar(Grid, TestPhase, 0);
}

// --- the answer page ------------------------------------------------------------------------------------------------------------
void drawAnswerPage(int32_t frame) {
  drawTitle();
  largeText(TestRed, "Test", HeadingX, HeadingY);
  drawBackdrop();
  drawReference();
  // When identifying the grid distance, the current target is shown in the target fill during the
  // answer.
  if (IdentifyGridDistance) drawGridArea(Grid, CurrentTarget, NoPitchShift, TargetFill, NoOutline, NoWobble);
  if (DistanceTest) drawDistancePanel();
  drawBoxes();
  drawAnswerTimeBar(TestPhase, frame);
  // After a timeout, the stored response time is shown, converted from milliseconds. Otherwise the
  // tone frames counted so far are converted to seconds.
  drawTimeGone(TestPhase == TimeoutPhase ? LastResponseTime / 1000.0 : secondsOfFrames(ToneFrames));
  drawMaximum();
  drawSmallIcon(Grid, SmallIconX, SmallIconY);
  drawPelmoraTestButtons();
  drawRemainingTimeBar(Grid, TestPhase, frame);
  drawChoiceList();
}

// Shows the area under the grid pointer. In a distance test it also shows the hovered bar point,
// and when ShowGridPosition is on and a point is hovered, the answer area with its pitch shift.
void drawAnswerPointer() {
  constexpr int32_t PlainOutline = 0;
  if (GridPointer.inside) {
    drawGridArea(Grid, AnswerArea, NoPitchShift, HoverFillKind, PlainOutline, NoWobble);
  }
  if (!DistanceTest || !BarPointer.inside) return;
  drawDistancePoint(Grid, HoveredPoint, HoverFillKind, PlainOutline, 0, NoWobble);
  if (HoveredPoint != NoDistancePoint && ShowGridPosition) {
    drawGridArea(Grid, AnswerArea, PitchShiftMode, HoverFillKind, PlainOutline, NoWobble);
  }
}

// --- the feedback page ------------------------------------------------------------------------------------------------------------
FeedbackLine drawFeedbackPage(int32_t frame, FeedbackOutcome outcome, bool blockEnd) {
  drawTitle();
  // The heading line is chosen from the frame, the outcome and the block end. It is returned so
  // the caller can record what was shown.
  const FeedbackLine line = feedbackLineAt(frame, outcome, blockEnd);
  largeText(feedbackLineColour(line), std::string(feedbackLineText(line)), FeedbackLineX, HeadingY);
  setColour(FeedbackOlive);
  TestPhase = FeedbackPhase;
  drawAnswerTimeBar(FeedbackPhase, frame);
  drawBackdrop();
  if (DistanceTest) {
    drawDistanceBarScale(Grid);
    drawThick(feedbackBarFrameShapes());
  }
  drawBoxes();
  // Before FeedbackCountFrame, the page shows the response time (or Timeout) and the highlights.
  // After it, at a block's end and up to FeedbackEndCheckFrame, the page shows the statistics.
  const bool beforeCount = frame < FeedbackCountFrame;
  if (beforeCount && TimeoutFlag) {
    largeText(TestRed, "Timeout", ResponseTextX, HeadingY);
  } else if (beforeCount) {
    drawSmallIcon(Grid, ResponseIconX, ResponseIconY);
    largeText(ReferenceBlue, " = " + twoDecimals(LastResponseTime / 1000.0) + " Sec", ResponseTextX, HeadingY);
  }
  // Texturing is switched off before the highlight and statistic shapes are drawn.
  glDisable(GL_TEXTURE_2D);
  if (beforeCount) {
    drawHighlights(frame, outcome);
    drawLoggedAnswer(frame);
  } else if (blockEnd && frame <= FeedbackEndCheckFrame) {
    drawStatisticPage();
  }
  // The boxes, and further down the buttons, are drawn a second time after the highlights or
  // statistics.
  drawBoxes();
  drawPelmoraTestButtons();
  // The remaining-time bar is given AnswerFrame rather than the current frame, so it stays at the
  // moment of the answer throughout the feedback.
  drawRemainingTimeBar(Grid, FeedbackPhase, AnswerFrame);
  drawChoiceList();
  glDisable(GL_TEXTURE_2D);
  drawPelmoraTestButtons();
  if (beforeCount) drawTimeGone(LastResponseTime / 1000.0);
  drawMaximum();
  drawSmallIcon(Grid, SmallIconX, SmallIconY);
  return line;
}
