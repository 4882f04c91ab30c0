// The Pelmora Test screen's own drawing as pure geometry and texts: boxes, bars and lines of its pages, the
// count-in words, the numbers it writes. The pages' GL routines only draw what these give.
#include "test/pelmora_test_layout.h"

#include <cstdio>
#include <iterator>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_tables.h"
#include "shell/audio_clock.h"

namespace {
// --- preparation ---
constexpr int32_t LoadingBarLeft = 615, LoadingBarRight = 865, LoadingBarBottom = 100, LoadingBarTop = 120;
// The front bar grows by 250/29 pixels a frame and reaches the full 250 at frame 29; at frame 14
// it is 14 / 29 × 250 ≈ 120.7, cut to 120 pixels.
constexpr double LoadingBarFramesPerLength = 29.0;
constexpr int32_t LoadingBarLength = LoadingBarRight - LoadingBarLeft;
// The first point is repeated at the end, so the line strip closes the outline.
constexpr ShapePoint NavigationBox[] = {{615, 70}, {1067, 70}, {1067, 22}, {615, 22}, {615, 70}};

// --- the reference page ---
constexpr int32_t MessageLeft = 280, MessageRight = 675, MessageBottom = 370, MessageTop = 450;

// --- the count-in ---
constexpr int32_t LightLeft = 715, LightRight = 865, LightBottom = 663, LightTop = 718;
constexpr int32_t WordsLeft = 410, WordsRight = 670, WordsBottom = 340, WordsTop = 450;
// Ready shows from frame 1, Set from 7 and Go from 13; the heading light shows for frames 0 to 18.
constexpr int32_t ReadyFrom = 1, SetFrom = 7, GoFrom = 13, LightEnd = 18;

// --- the distance bar ---
constexpr int32_t LabelLeft = 368, LabelRight = 688, LabelBottom = 196, LabelTop = 266;
// The outline runs round the label box above the bar instead of crossing under it, so bar and
// label read as one frame.
constexpr ShapePoint DistancePanelFrame[] = {{8, 127},    {1048, 127}, {1048, 196}, {688, 196}, {688, 266},
                                             {368, 266},  {368, 196},  {8, 196},    {8, 131}};
constexpr ShapePoint FeedbackBarFrame[] = {{8, 127}, {1048, 127}, {1048, 196}, {8, 196}, {8, 131}};

// addShape is given no points: the points are copied afterwards into the shape slot taken at the
// list's old count.
void addStrip(ShapeList& list, Colour colour, float z, const ShapePoint* points, int32_t count) {
  Shape& shape = list.shapes[list.count];
  addShape(list, ShapeLineStrip, colour, z, {});
  for (int32_t i = 0; i < count; ++i) shape.points[i] = points[i];
  shape.pointCount = count;
}

void addBox(ShapeList& list, Colour colour, float z, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  addShape(list, ShapeFilledQuad, colour, z, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}
}  // namespace

ShapeList loadingBarShapes(int32_t frame) {
  ShapeList list = {};
  addBox(list, LoadingBarBack, LoadingBackDepth, LoadingBarLeft, LoadingBarBottom, LoadingBarRight, LoadingBarTop);
  // The length is cast to an int, so the fraction is cut off, not rounded.
  const auto length = static_cast<int32_t>(frame / LoadingBarFramesPerLength * LoadingBarLength);
  addBox(list, LoadingBarFront, PageBoxDepth, LoadingBarLeft, LoadingBarBottom, LoadingBarLeft + length, LoadingBarTop);
  return list;
}

ShapeList navigationBoxShapes() {
  ShapeList list = {};
  addStrip(list, NavigationGreen, PageBoxDepth, NavigationBox, static_cast<int32_t>(std::size(NavigationBox)));
  return list;
}

ShapeList referenceBoxShapes() {
  ShapeList list = {};
  addBox(list, MessageWhite, MessageBoxDepth, MessageLeft, MessageBottom, MessageRight, MessageTop);
  addRectangleFrame(list, FrameBlue, PageLineDepth, MessageLeft, MessageBottom, MessageRight, MessageTop);
  return list;
}

ShapeList headingLightShapes(int32_t frame) {
  ShapeList list = {};
  // Frames 7 to 12 light green; the other shown frames, 0 to 6 and 13 to 18, light red.
  if (frame < 0 || frame > LightEnd) return list;
  const Colour colour = frame >= SetFrom && frame < GoFrom ? LightGreen : LightRed;
  addBox(list, colour, HeadingLightDepth, LightLeft, LightBottom, LightRight, LightTop);
  return list;
}

int32_t countInWordsAt(int32_t frame) {
  // Gives 1, 2 or 3 for Ready, Set or Go, and 0 before frame 1; the box painter uses words - 1 as
  // its colour index.
  if (frame >= GoFrom) return 3;
  if (frame >= SetFrom) return 2;
  return frame >= ReadyFrom ? 1 : 0;
}

ShapeList countInBoxShapes(int32_t frame) {
  ShapeList list = {};
  const int32_t words = countInWordsAt(frame);
  if (words == 0) return list;
  constexpr Colour WordColours[] = {ReadyRed, SetYellow, GoGreen};
  addBox(list, MessageWhite, PageBoxDepth, WordsLeft, WordsBottom, WordsRight, WordsTop);
  addRectangleFrame(list, WordColours[words - 1], PageLineDepth, WordsLeft, WordsBottom, WordsRight, WordsTop);
  return list;
}

ShapeList distancePanelShapes() {
  ShapeList list = {};
  addBox(list, OpaqueWhiteBox, PageBoxDepth, LabelLeft, LabelBottom, LabelRight, LabelTop);
  addStrip(list, FrameBlue, PageLineDepth, DistancePanelFrame, static_cast<int32_t>(std::size(DistancePanelFrame)));
  return list;
}

ShapeList feedbackBarFrameShapes() {
  ShapeList list = {};
  addStrip(list, FrameBlue, PageLineDepth, FeedbackBarFrame, static_cast<int32_t>(std::size(FeedbackBarFrame)));
  return list;
}

int32_t areasPerOctaveOf(int32_t sensitivity) {
  // An unknown sensitivity gives 0, which makes foldIntoOctave return the distance unchanged.
  if (!isGridSensitivity(sensitivity)) return 0;
  return gridAreaRange(sensitivity).areasPerOctave;
}

// Keeps the sign and folds the size into 1..areasPerOctave, so a whole octave stays a full octave.
// With 12 areas, 14 gives 2, 24 gives 12 (not 0) and -13 gives -1. A distance of 0 stays 0.
int32_t foldIntoOctave(int32_t distance, int32_t areasPerOctave) {
  if (distance == 0 || areasPerOctave <= 0) return distance;
  const int32_t magnitude = (distance < 0 ? -distance : distance) % areasPerOctave;
  const int32_t folded = magnitude == 0 ? areasPerOctave : magnitude;
  return distance < 0 ? -folded : folded;
}

std::string twoDecimals(double value) {
  char text[64];
  // Prints with two decimals, e.g. 2.5 becomes "2.50"; snprintf cuts the text at the 64-byte
  // buffer.
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Each frame counts as one audio block of BlockSamples samples, so frames × BlockSamples /
// SampleRate gives seconds.
double secondsOfFrames(int32_t frames) { return frames * static_cast<double>(BlockSamples) / SampleRate; }
