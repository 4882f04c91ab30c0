// The introduction's painter: everything screen 8 draws goes through one binding record, the window's in
// the program, a recorder or nothing in the in-process runs. The introduction's own drawers are written on
// it; the painters of the other subsystems are reached through it with the introduction's instances.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"

// How a text is drawn: the depth and font of the toolkit's text routines.
enum class IntroTextKind : int32_t {
  Plain = 0,         // drawText: 9 by 15, depth -5, gives way to the open list
  OnTop = 1,         // drawTextOnTop: 9 by 15, depth -2, through the model-view matrix, never gives way
  Large = 2,         // drawLargeText: Times Roman 24, depth -5, gives way
  LargeAtDepth = 3,  // drawLargeTextAtDepth: Times Roman 24 at the depth given, gives way
};

// How a list of points is drawn, in the current colour.
enum class IntroShapeKind : int32_t {
  FilledQuad = 0,      // four points
  FilledTriangle = 1,  // three points
  LineStrip = 2,
  LineLoop = 3,
  Lines = 4,           // pairs of points
  BlendedQuad = 5,     // four points; texturing and the depth test off, blending on, then back
};

struct IntroPoint {
  float x, y;
};

// Where one layer of the teacher comes from: a texture set of the introduction and its slot.
enum class TeacherSet : int32_t {
  None = 0,
  Poses = 1,   // ZibboTextures
  Stills = 2,  // ZibboStills
};
struct TeacherLayer {
  TeacherSet set;
  int32_t slot;
  float depth;
};
// One frame of the teacher: a body (or still) and a mouth in front of it.
struct TeacherLayers {
  TeacherLayer body;
  TeacherLayer mouth;
};

inline constexpr int32_t ArrowDefaultDepth = -7;  // drawArrow's depth

struct IntroPainter {
  // --- the frame ---
  void (*beginFrame)();    // colour and depth buffers cleared, depth test on with GL_LEQUAL
  void (*endFrame)();      // flush and swap
  void (*texturingOff)();
  void (*colour)(Colour colour);
  void (*lineWidth)(float width);
  // --- texts and shapes in the current colour ---
  void (*text)(IntroTextKind kind, std::string_view text, double x, double y, int32_t depth);
  void (*shape)(IntroShapeKind kind, const IntroPoint* points, int32_t count, float depth);
  void (*ellipse)(int32_t centreX, int32_t centreY, int32_t points, double radiusX, double radiusY, int32_t width);
  // colour code of drawArrow (another code keeps the current colour), at the depth given
  void (*arrow)(int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, int32_t depth);
  // --- the toolkit and the shell ---
  void (*widget)(Widget& widget);
  void (*choiceList)();
  void (*alertBoxNarrow)(int32_t picture, std::string_view headline);
  void (*alertBox)(int32_t picture, std::string_view headline);
  void (*alertBoxSized)(int32_t picture, std::string_view headline, int32_t rightEdge);
  void (*figureFrame)(int32_t frame);
  void (*separatorLine)();
  // --- the teacher: the bracket of the figure (origin at x, y) and its layers ---
  void (*teacher)(int32_t x, int32_t y, const TeacherLayers& layers);
  // --- the grid painters on the introduction's instance ---
  void (*gridArea)(int32_t area, int32_t shiftMode, int32_t fill, int32_t outline, int32_t wobble);
  void (*distancePoint)(int32_t point, int32_t fill, int32_t outline, int32_t icon, int32_t wobble);
  void (*distanceBarScale)();
  void (*areaStatisticBar)(int32_t sensitivity, int32_t area, int32_t answers, int32_t timeouts, int32_t above,
                           int32_t below);
  void (*statisticPage)(int32_t mode, uint8_t flag, int32_t frames);
  void (*gridBackdrop)(int32_t x, int32_t y, int32_t kind);
  void (*gridIcon)(int32_t x, int32_t y, int32_t kind);
  void (*smallIcon)(int32_t x, int32_t y);
  void (*panelPicture)(int32_t x, int32_t y);
  void (*panelPictureKind)(int32_t x, int32_t y, int32_t kind);
  void (*octaveOptionsPicture)(int32_t x, int32_t y);
  void (*notesToDoBox)();
  void (*allowedErrorsBox)();
  void (*phaseTimeBar)(int32_t kind, int32_t frames);
  void (*answerTimeBar)(int32_t kind, int32_t frames);
  void (*timeoutOverlay)();
};

// The program's painter: OpenGL in the window.
extern const IntroPainter WindowPainter;
// A painter that draws nothing: the in-process runs that only want the logic.
extern const IntroPainter SilentPainter;

// --- kept for the program's life: the painter screen 8 draws with ---------------------------------------
extern const IntroPainter* IntroPaint;

// Shorthands of the drawers: a quad from (x0, y0) to (x1, y1) and a closed rectangle outline.
void paintQuad(float x0, float y0, float x1, float y1, float depth);
void paintRectangleLoop(float x0, float y0, float x1, float y1, float depth);
// A text in a colour.
void paintText(Colour colour, IntroTextKind kind, std::string_view text, double x, double y);
