// The small panels of the test screens as pure geometry.
#include "grid/render/panel_geometry.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "grid/model/grid_areas.h"
#include "shell/audio_clock.h"

namespace {

// The backdrop's bands relative to its anchor, one per octave row, the lowest row first.
struct OctaveBand {
  int32_t lower;
  int32_t upper;
};
constexpr int32_t BackdropBandLeft = 6;
constexpr int32_t BackdropBandRight = 1003;
constexpr OctaveBand BackdropBands[] = {
    {5, 153},    // row 0, C2..C3
    {153, 305},  // row 1, C3..C4
    {305, 457},  // row 2, C4..C5
    {457, 609},  // row 3, C5..C6
};
static_assert(std::size(BackdropBands) == BandCapacity);

// The options picture's bands, toggle "2" first.
constexpr int32_t OptionsBandLeft = 9;
constexpr int32_t OptionsBandRight = 790;
constexpr PixelBox OptionsBandRows[] = {
    {OptionsBandLeft, 6, OptionsBandRight, 123},    // "2"
    {OptionsBandLeft, 124, OptionsBandRight, 241},  // "3"
    {OptionsBandLeft, 242, OptionsBandRight, 359},  // "4"
    {OptionsBandLeft, 360, OptionsBandRight, 477},  // "5"
};
static_assert(std::size(OptionsBandRows) == OctaveToggleCount);

// Milliseconds to pixels in each stretch: 30 px by 0.5 s, 150 by 2.5 s, 390 by 6.5 s.
double barLength(int32_t frames, double pixels, double milliseconds) { return frames * FramePeriodMs * pixels / milliseconds; }
double readyLength(int32_t frames) { return barLength(frames, 30.0, 500.0); }
double toneLength(int32_t frames) { return barLength(frames, 150.0, 2500.0); }
double extraTimeLength(int32_t frames) { return barLength(frames, BarFullLength, 6500.0); }

constexpr int32_t BackdropKind = 1;
constexpr int32_t FirstGridIconKind = 1;
constexpr int32_t FirstPanelPictureKind = 1;
constexpr int32_t LastPanelPictureKind = 2;
constexpr int32_t MillisecondsPerCentisecond = 10;
constexpr int32_t CentisecondsPerSecond = 100;

}  // namespace

GLuint gridIconTexture(const GridPictureSet& pictures, int32_t kind) {
  if (kind < FirstGridIconKind || kind >= FirstGridIconKind + GridIconCount) return 0;
  return pictures.gridIcons[kind - FirstGridIconKind];
}

GLuint backdropTexture(const GridPictureSet& pictures, int32_t kind) {
  return kind == BackdropKind ? pictures.testPictures[GridBackdropPicture] : 0;
}

GLuint panelPictureKindTexture(const GridPictureSet& pictures, int32_t kind) {
  if (kind < FirstPanelPictureKind || kind > LastPanelPictureKind) return 0;
  return pictures.panelPictures[kind];
}

BandList backdropBands(int32_t octaveMask) {
  BandList list{};
  for (int32_t row = 0; row < BandCapacity; ++row) {
    if (octaveRowSelected(octaveMask, row)) continue;
    const OctaveBand& band = BackdropBands[row];
    list.bands[list.count++] = {BackdropBandLeft, band.lower, BackdropBandRight, band.upper};
  }
  return list;
}

BandList optionsPictureBands(const uint8_t toggles[OctaveToggleCount]) {
  BandList list{};
  for (int32_t i = 0; i < OctaveToggleCount; ++i) {
    if (toggles[i] == 0) list.bands[list.count++] = OptionsBandRows[i];
  }
  return list;
}

double answerTimeBarLength(int32_t kind, int32_t frames) {
  switch (kind) {
    case PhaseBeforeQuestion: return 0.0;
    case PhaseGettingReady: return readyLength(frames);
    case PhaseTone: return toneLength(frames);
    case PhaseExtraTime: return extraTimeLength(frames);
    case PhaseTimeOut:
    case PhaseFeedback: return BarFullLength;
    default: return 0.0;  // no such phase: no red line
  }
}

double questionTimeBarLength(int32_t kind, int32_t frames, bool timedOut) {
  switch (kind) {
    case PhaseBeforeQuestion:
    case PhaseGettingReady: return 0.0;
    case PhaseTone: return toneLength(frames);
    case PhaseExtraTime: return extraTimeLength(frames);
    case PhaseTimeOut: return BarFullLength;
    case PhaseFeedback: return timedOut ? BarFullLength : extraTimeLength(frames);
    default: return 0.0;  // the demonstration's last phase (6) and any other: no red part
  }
}

void maxAnswerTimeText(int32_t milliseconds, char* text, int32_t capacity) {
  // Whole milliseconds are exact in decimal: round the third decimal of the seconds half away from zero.
  const int64_t magnitude = std::llabs(int64_t{milliseconds});
  const int64_t centiseconds = (magnitude + MillisecondsPerCentisecond / 2) / MillisecondsPerCentisecond;
  std::snprintf(text, static_cast<size_t>(capacity), "Max         =%s%lld.%02lld sec", milliseconds < 0 ? "-" : "",
                static_cast<long long>(centiseconds / CentisecondsPerSecond),
                static_cast<long long>(centiseconds % CentisecondsPerSecond));
}
