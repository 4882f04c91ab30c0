// Paints areas, distance points, statistic bars and panels of both painter instances into a real window,
// probes pixels of each, and keeps one screenshot per sensitivity in the output folder given as argument.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <algorithm>

#include "grid/model/distance_bar.h"
#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"
#include "grid/render/grid_painters.h"
#include "intro/demo_state.h"
#include "intro/grid_render_binding.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/test_state.h"
#include "tests/grid/render/probe_support.h"

namespace {

// Passed as drawGridArea's shift argument in every call but one of drawScene, which passes 0.
constexpr int32_t NoShift = 2;
// Added to the y of the distance-bar probes: the exercise instance's bar lies one 152-pixel row
// below the introduction's.
constexpr int32_t IntroductionBarShift = 0;
constexpr int32_t ExerciseBarShift = -152;

// Painted colours as the probes expect them (blended over what lies below).
constexpr Colour FillRed = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour FillGreen = {0.0f, 1.0f, 0.0f, 0.4f};
constexpr Colour OutlineRed = {1.0f, 0.0f, 0.0f, 0.8f};
constexpr Colour OutlineGreen = {0.0f, 1.0f, 0.0f, 0.8f};
constexpr Colour StatRed = {1.0f, 0.0f, 0.0f, 0.6f};
constexpr Colour StatGreen = {0.0f, 1.0f, 0.0f, 0.6f};
constexpr Colour StatYellow = {1.0f, 1.0f, 0.0f, 0.6f};
constexpr Colour DarkBand40 = {0.0f, 0.0f, 0.0f, 0.4f};
// Opaque colours expected where a painter draws without blending.
constexpr Rgb White = {255, 255, 255};
constexpr Rgb PureGreen = {0, 255, 0};
constexpr Rgb FrameBlue = {0, 0, 255};

std::string OutputFolder;
// Read in display before anything is drawn; every "nothing here" probe compares against it.
Rgb Grey{};  // the cleared window

// Each probe starts from a cleared frame with depth testing on and blending off, so no earlier
// drawing or state leaks into its pixels; drawScene turns blending on itself.
void beginFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glReadBuffer(GL_BACK);
}

// --- the probes, run once per instance ------------------------------------------------------------

// Red and green feedback cells at sensitivity 5: fills, outlines, a badge, the second row of C3.
void probeFeedbackCells(const char* name, const GridRenderInstance& render) {
  beginFrame();
  *render.grid->gridSensitivity = 5;
  // Area 70 is the C3 that the statistic test at sensitivity 5 splits into row 0 (x 948..1025) and
  // row 1 (x 24..100), hence the probes at x 1000 and at (60, 217).
  drawGridArea(render, 70, NoShift, 7, 1, 0);  // C3, wrong: in rows 0 and 1
  drawGridArea(render, 58, NoShift, 6, 2, 0);  // C2, correct
  const Rgb red = over(FillRed, Grey);
  const Rgb green = over(FillGreen, Grey);
  expectPixel(name, "red fill", 1000, 65, red);
  expectPixel(name, "red fill in the upper row", 60, 217, red);
  // The outline is painted over the fill, so the expected colour blends twice.
  expectPixel(name, "red outline over the fill", 985, 54, over(OutlineRed, red));
  expectPixel(name, "red outline, left side", 949, 120, over(OutlineRed, red));
  expectPixel(name, "green fill", 60, 65, green);
  expectPixel(name, "green outline over the fill", 60, 54, over(OutlineGreen, green));
  // The badge is opaque navy, so it replaces the fill completely.
  expectPixel(name, "badge over the C2 fill", 37, 107, BadgeNavy);
  expectPixel(name, "nothing left of C2", 20, 120, Grey);
}

// A shaded cell at 300 cents: full at the pitch, white at the border, outline closed.
void probeShadedCell(const char* name, const GridRenderInstance& render) {
  beginFrame();
  *render.grid->gridSensitivity = 3;
  drawGridArea(render, 18, NoShift, 7, 0, 0);  // F#2
  // Tolerance 4 leaves room for the interpolated shading.
  expectPixel(name, "shaded fill at the pitch", 525, 65, over(FillRed, Grey), 4);
  // Just inside the outline the colour has gone 5.5 / 116 of the way from white to red.
  const float t = 5.5f / 116.0f;
  // t ≈ 0.047, so the expected source is {1, 0.953, 0.953} at alpha 0.4.
  expectPixel(name, "shaded fill near the border", 414, 65, over({1.0f, 1.0f - t, 1.0f - t, 0.4f}, Grey), 4);
  // 411 and 637 lie two pixels inside 409 and 639, the span the statistic test gives area 18 at
  // sensitivity 3.
  expectDark(name, "closed outline, left side", 411, 120);
  expectDark(name, "closed outline, right side", 637, 120);
}

void probeBoxesAndOverlay(const char* name, const GridRenderInstance& render) {
  beginFrame();
  *render.grid->gridSensitivity = 13;  // the boxes stand at every sensitivity
  // Areas 0 and 1136, the first and last area, paint the boxes below and above the grid.
  drawGridArea(render, 0, NoShift, 99, 99, 0);
  drawGridArea(render, 1136, NoShift, 99, 99, 0);
  expectPixel(name, "box below the grid", 14, 100, over(FillRed, Grey));
  expectPixel(name, "box above the grid", 1035, 600, over(FillRed, Grey));
  expectPixel(name, "nothing beside row 1", 14, 300, Grey);
  // A fresh frame, so the overlay is probed without the boxes.
  beginFrame();
  drawTimeoutOverlay();
  expectPixel(name, "time-out overlay", 500, 400, over(FillRed, Grey));
  expectPixel(name, "nothing right of the grid", 1030, 400, Grey);
}

// The bar scale and a tested point with its icon, at the instance's height and nowhere else.
void probeDistancePoint(const char* name, const GridRenderInstance& render, int32_t shift, int32_t otherShift) {
  // shift moves every expected y to the instance's bar; the last probe checks that the other
  // instance's height stays empty.
  beginFrame();
  *render.grid->gridSensitivity = 5;
  drawDistanceBarScale(render);
  drawDistancePoint(render, 43, 6, 2, 3, 0);  // the centre point, green, icon 3
  expectPixel(name, "white band", 20, 300 + shift, White);
  expectPixel(name, "point fill at its centre", 525, 296 + shift, over(FillGreen, White), 4);
  expectPixel(name, "opaque outline after the icon", 510, 293 + shift, PureGreen);
  expectDark(name, "cross at the centre", 525, 315 + shift);
  expectPixel(name, "icon 3 beside the cross", 559 + 33, 337 + shift, IconGreen, 6);
  expectPixel(name, "nothing at the other instance's height", 525, 296 + otherShift, Grey);
}

void probeStatisticBar(const char* name, const GridRenderInstance& render) {
  beginFrame();
  // Four answers: one below, two correct, one above; C3 at 100 cents.
  drawAreaStatisticBar(render, 5, 70, 4, 0, 1, 1);
  // Zero answers leave the shares undrawn, so area 58 stays grey.
  drawAreaStatisticBar(render, 5, 58, 0, 0, 0, 0);  // no answers
  expectPixel(name, "red quarter", 1000, 70, over(StatRed, Grey));
  expectPixel(name, "green half", 1000, 120, over(StatGreen, Grey));
  expectPixel(name, "yellow quarter", 1000, 185, over(StatYellow, Grey));
  expectPixel(name, "red quarter in the upper row", 60, 217, over(StatRed, Grey));
  // The frame runs two pixels inside the part's top-left corner (948, 52), as in the statistic
  // test's frame strips.
  expectPixel(name, "opaque blue frame", 985, 54, FrameBlue);
  expectPixel(name, "no bar without answers", 60, 120, Grey);
}

void probeBackdrop(const char* name, const GridRenderInstance& render) {
  beginFrame();
  OctaveMask = 7;  // the lowest row left out
  drawGridBackdrop(render, 20, 50, 1);
  expectPixel(name, "backdrop", 500, 300, BackdropWhite);
  expectPixel(name, "dark band over the lowest row", 500, 120, over(DarkBand40, BackdropWhite));
  beginFrame();
  drawGridBackdrop(render, 20, 50, 2);
  expectPixel(name, "no backdrop of kind 2", 500, 300, Grey);
  // OctaveMask is a global; restoring 15 keeps the later probes and pages from inheriting the gap.
  OctaveMask = 15;
}

// The icon at the instance's depth, against a quad at -7.5: in front at -7, hidden at -8.
void probeIconDepth(const char* name, const GridRenderInstance& render, bool inFront) {
  // The magenta quad is drawn first; with GL_LESS the icon covers it only at a nearer depth,
  // otherwise the probe sees magenta.
  beginFrame();
  glColor4f(1.0f, 0.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  glVertex3f(100.0f, 400.0f, -7.5f);
  glVertex3f(300.0f, 400.0f, -7.5f);
  glVertex3f(300.0f, 600.0f, -7.5f);
  glVertex3f(100.0f, 600.0f, -7.5f);
  glEnd();
  drawGridIcon(render, 136, 436, 1);
  expectPixel(name, inFront ? "icon in front at -7" : "icon behind at -8", 233, 500, inFront ? IconBlue : Rgb{255, 0, 255}, 6);
  beginFrame();
  // Icon kind 4 draws nothing.
  drawGridIcon(render, 136, 436, 4);
  expectPixel(name, "no icon of kind 4", 233, 500, Grey);
}

void probeTimeBars(const char* name, const GridRenderInstance& render, uint8_t& timeoutFlag) {
  beginFrame();
  // timeoutFlag refers to the instance's own flag, DemoTimeout or TimeoutFlag; it is cleared again
  // at the end so later probes see no time-out.
  timeoutFlag = 0;
  drawRemainingTimeBar(render, 3, 70);  // 70 frames: the block starts at 235.05
  expectPixel(name, "remaining block", 300, 16, Rgb{255, 0, 0});
  expectPixel(name, "strip left of the block", 200, 16, Rgb{0, 0, 230});
  beginFrame();
  timeoutFlag = 1;
  drawRemainingTimeBar(render, 5, 70);  // after a time-out the block has no width
  expectPixel(name, "no block after a time-out", 300, 16, Rgb{0, 0, 230});
  timeoutFlag = 0;
}

// Runs every probe in a fixed order, each beginning its own frame.
void probeInstance(const char* name, const GridRenderInstance& render, uint8_t& timeoutFlag, int32_t shift,
                   int32_t otherShift, bool iconInFront) {
  probeFeedbackCells(name, render);
  probeShadedCell(name, render);
  probeBoxesAndOverlay(name, render);
  probeDistancePoint(name, render, shift, otherShift);
  probeStatisticBar(name, render);
  probeBackdrop(name, render);
  probeIconDepth(name, render, iconInFront);
  probeTimeBars(name, render, timeoutFlag);
}

// The introduction's demonstration page at 300 cents.
void probeStatisticPage() {
  // The page reads these Demo globals, and the probes expect its bars blended over the backdrop
  // colour.
  beginFrame();
  DemoGridSensitivity = 3;
  DemoMaxAnswerTime = 2345;
  DemoQuestionsLeft = 0;
  DemoAllowedErrors = 2;
  DemoPhase = 2;
  OctaveMask = 15;
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  drawSensitivityStatisticPage(IntroductionGridRender, IntroductionPanels, 1, 0, 60);
  // F#2, F#3 and F#4 are areas 18, 22 and 26, which the statistic test gives one time-out, one
  // answer below and one above.
  expectPixel("introduction", "timed-out F#2 bar, white", 450, 65, over({1.0f, 1.0f, 1.0f, 0.6f}, BackdropWhite));
  expectPixel("introduction", "F#3 answered below, red", 450, 217, over(StatRed, BackdropWhite));
  expectPixel("introduction", "F#4 answered above, yellow", 450, 369, over(StatYellow, BackdropWhite));
  expectPixel("introduction", "C4 correct, green", 60, 369, over(StatGreen, BackdropWhite));
  expectTrue("introduction", "the page sets the demonstrated phase 5", DemoPhase == 5);
  saveScreenshot(OutputFolder + "/introduction-statistic-page.png");
}

// --- screenshots: the test screen's drawing at every sensitivity -----------------------------------

void drawScene(const GridRenderInstance& render, int32_t sensitivity) {
  // Sets the grid state through the instance's pointers; distanceTest and OctaveMask are reset at
  // the end because later scenes and probes share them.
  beginFrame();
  *render.grid->gridSensitivity = sensitivity;
  *render.grid->distanceTest = 1;
  *render.grid->referenceArea = static_cast<int32_t>(gridAreaRange(sensitivity).first) + 1;
  *render.grid->questionsLeft = 7;
  *render.grid->allowedErrors = -1;
  OctaveMask = 13;  // C4..C5 left out
  drawGridBackdrop(render, 20, 50, 1);
  const AreaRange& range = gridAreaRange(sensitivity);
  const int32_t first = static_cast<int32_t>(range.first);
  const int32_t perOctave = range.areasPerOctave;
  drawGridArea(render, first, NoShift, 1, 3, 0);                           // the reference, C2
  // max keeps the pointer area distinct from the reference: with perOctave 2, 2 / 3 = 0 becomes 1.
  drawGridArea(render, first + std::max(1, perOctave / 3), NoShift, 2, 0, 0);  // under the pointer
  drawGridArea(render, first + perOctave, NoShift, 6, 2, 0);               // correct, C3 in two rows
  drawGridArea(render, first + perOctave + perOctave / 2, 0, 7, 1, 0);     // wrong, narrowed at 9..12
  drawGridArea(render, first + 2 * perOctave + perOctave / 4, NoShift, 5, 4, 0);  // answered
  drawGridArea(render, 0, NoShift, 0, 0, 0);
  drawGridArea(render, 1136, NoShift, 0, 0, 0);
  // Statistic bars over the top row.
  const int32_t step = std::max(1, perOctave / 6);
  // Bars across the top octave; i varies the counters, e.g. i = 0 gives 4 answers, 0 time-outs, 1
  // above and 0 below, and i = 1 gives 5, 1, 0 and 2.
  for (int32_t area = first + 3 * perOctave + 1, i = 0; area < first + 4 * perOctave; area += step, ++i) {
    drawAreaStatisticBar(render, sensitivity, area, 4 + i % 3, i % 2, i % 3 == 0 ? 1 : 0, i % 4 == 1 ? 2 : 0);
  }
  drawDistanceBarScale(render);
  const DistancePointRange& points = distancePointRange(sensitivity);
  // A quarter of the point range, at least 1 so the points stay apart in narrow ranges.
  const int32_t quarter = std::max(1, (points.last - points.first) / 4);
  drawDistancePoint(render, points.first, 6, 2, 0, 0);
  drawDistancePoint(render, points.centre + quarter, 6, 0, 3, 0);
  drawDistancePoint(render, points.centre - quarter / 2 - 1, 7, 0, 2, 0);
  drawDistancePoint(render, points.last, 5, 4, 0, 0);
  // Blending is on only for the boxes, the time bar and the small icons.
  glEnable(GL_BLEND);
  drawNotesToDoBox(render);
  drawAllowedErrorsBox(render);
  drawRemainingTimeBar(render, 3, 70);
  drawSmallIcon(render, 760, 4);
  drawSmallIcon(render, 880, 670);
  glDisable(GL_BLEND);
  *render.grid->distanceTest = 0;
  OctaveMask = 15;
}

void takeScreenshots() {
  char name[64];
  // One screenshot per sensitivity, named with two digits, e.g. grid-sensitivity-05.png.
  for (int32_t s = CoarsestGridSensitivity; s <= FinestGridSensitivity; ++s) {
    drawScene(ExerciseGridRender, s);
    std::snprintf(name, sizeof name, "/grid-sensitivity-%02d.png", s);
    saveScreenshot(OutputFolder + name);
  }
  drawScene(IntroductionGridRender, 10);
  saveScreenshot(OutputFolder + "/introduction-sensitivity-10.png");
}

// Runs the whole test once: Grey is read before any drawing, and pictures are made before any
// painter uses them; glutLeaveMainLoop then returns control to main.
void display() {
  Grey = pixelAfterClear();
  makePictures(IntroductionPictures);
  makePictures(ExercisePictures);
  probeInstance("introduction", IntroductionGridRender, DemoTimeout, IntroductionBarShift, ExerciseBarShift, true);
  probeInstance("exercise", ExerciseGridRender, TimeoutFlag, ExerciseBarShift, IntroductionBarShift, false);
  probeStatisticPage();
  takeScreenshots();
  std::printf("%d failures\n", probeFailures());
  glutLeaveMainLoop();
}

}  // namespace

// Exits 2 without an output folder, 1 when any probe failed and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
    return 2;
  }
  OutputFolder = argv[1];
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  // Double buffering with depth and alpha: all drawing stays in the back buffer, which the probes
  // and screenshots read without swapping.
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(InitialWindowX, InitialWindowY);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  // Closing the window also returns from glutMainLoop, so main still reports.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutDisplayFunc(display);
  glutMainLoop();
  return probeFailures() == 0 ? 0 : 1;
}
