// The small panels of the test screens as pure geometry: counter boxes, pictures, octave bands, time bars.
#pragma once

#include <cstdint>

#include "grid/render/area_geometry.h"
#include "grid/render/render_instance.h"
#include "shell/ui/shapes.h"

// --- counter boxes ------------------------------------------------------------------------------
struct CounterBox {
  int32_t x0;
  int32_t x1;
  const char* caption;
  int32_t captionX;
  int32_t captionY;
  int32_t countX;
  int32_t countY;
};
inline constexpr int32_t CounterBoxBottom = 663;
inline constexpr int32_t CounterBoxTop = 718;
inline constexpr CounterBox NotesToDoBox = {715, 865, "Notes To Do", 725, 703, 785, 673};
inline constexpr CounterBox AllowedErrorsBox = {555, 705, "Allowed Errors", 565, 703, 625, 673};
inline constexpr Colour CounterTeal = {0.0f, 0.6f, 0.6f, 0.4f};

// --- pictures: a square quad from its anchor, the texture's first row on top ---------------------
struct PictureLayout {
  int32_t size;  // pixels
  float depth;
};
inline constexpr PictureLayout BadgeLayout = {128, -8.0f};
inline constexpr PictureLayout GridIconLayout = {128, 0.0f};  // the depth is the instance's
inline constexpr PictureLayout BackdropLayout = {1024, -8.0f};
inline constexpr PictureLayout SmallIconLayout = {64, -8.0f};
inline constexpr PictureLayout OptionsPictureLayout = {1024, -8.0f};
inline constexpr PictureLayout PanelPictureLayout = {512, -8.0f};
inline constexpr PictureLayout PanelPictureKindLayout = {512, -6.0f};
// The badge hangs 25 px left of and 24 px above its anchor.
inline constexpr int32_t BadgeLeftOfAnchor = 25;
inline constexpr int32_t BadgeAboveAnchor = 24;
inline constexpr float PictureAlphaCut = 0.1f;  // texels at or below this alpha are not drawn
inline constexpr Colour PanelPictureTint = {1.0f, 1.0f, 1.0f, 0.4f};

// The texture of a grid icon kind 1..3, of a backdrop kind (1) and of a panel picture kind 1..2;
// 0 for any other kind, which draws nothing.
GLuint gridIconTexture(const GridPictureSet& pictures, int32_t kind);
GLuint backdropTexture(const GridPictureSet& pictures, int32_t kind);
GLuint panelPictureKindTexture(const GridPictureSet& pictures, int32_t kind);

// --- dark bands over unselected octave rows -------------------------------------------------------
inline constexpr Colour DarkBand = {0.0f, 0.0f, 0.0f, 0.4f};
inline constexpr float DarkBandDepth = -7.0f;
inline constexpr int32_t BandCapacity = 4;
// Relative to the picture's anchor.
struct BandList {
  int32_t count;
  PixelBox bands[BandCapacity];
};
// The backdrop: one band for each clear bit of the mask, bit 3 (the lowest row) first.
BandList backdropBands(int32_t octaveMask);
// The options picture: one band for each octave toggle "2" .. "5" whose flag is 0.
BandList optionsPictureBands(const uint8_t toggles[OctaveToggleCount]);

// --- the separator line ----------------------------------------------------------------------------
inline constexpr Colour SeparatorMagenta = {1.0f, 0.0f, 1.0f, 0.4f};
inline constexpr PixelBox SeparatorLine = {1, 101, 1100, 101};
inline constexpr float SeparatorDepth = -11.0f;

// --- time bars ----------------------------------------------------------------------------------
// The bars draw 0.06 px per millisecond of the frames (FramePeriodMs) they count.
inline constexpr double BarFullLength = 390.0;  // 6.5 s
// The question's phases as the time bars take them.
enum QuestionPhase : int32_t {
  PhaseBeforeQuestion = 0,
  PhaseGettingReady = 1,
  PhaseTone = 2,
  PhaseExtraTime = 3,
  PhaseTimeOut = 4,
  PhaseFeedback = 5,
};
// Lengths in pixels from x 40, not clamped; 0 for a kind outside 0..5.
double answerTimeBarLength(int32_t kind, int32_t frames);
// The test's remaining-time block and the introduction's phase bar (whose kind, the demonstrated
// phase, reaches 6): nothing before the tone, the full length after a time-out.
double questionTimeBarLength(int32_t kind, int32_t frames, bool timedOut);

inline constexpr int32_t TimeBarOrigin = 40;   // x of time 0
inline constexpr int32_t TimeStripLeft = 70;   // 0.5 s
inline constexpr int32_t TimeStripRight = 430; // 6.5 s
inline constexpr int32_t TimeStripBottom = 8;
inline constexpr int32_t TimeStripTop = 25;
inline constexpr int32_t TimeBlockBottom = 6;
inline constexpr int32_t TimeBlockTop = 27;
inline constexpr float TimeStripDepth = -12.0f;
inline constexpr float TimeBlockDepth = -5.0f;
inline constexpr Colour TimeStripBlue = {0.0f, 0.0f, 0.9f, 0.9f};
inline constexpr Colour TimeBlockRed = {1.0f, 0.0f, 0.0f, 1.0f};
// The answer-time scale: an axis with ticks at 0, 0.5, 2.5 and 6.5 s and a red line over it.
inline constexpr int32_t AnswerAxisY = 30;
inline constexpr int32_t AnswerTickBottom = 25;
inline constexpr int32_t AnswerTickTop = 35;
inline constexpr int32_t AnswerTickCount = 4;
inline constexpr int32_t AnswerTickX[AnswerTickCount] = {40, 70, 190, 430};
inline constexpr float AnswerScaleNearDepth = -11.0f;  // the axis and ticks slope from -11 to -12
inline constexpr float AnswerScaleFarDepth = -12.0f;
inline constexpr float AnswerLineDepth = -3.0f;
inline constexpr int32_t AnswerLineWidth = 3;
inline constexpr Colour AnswerScaleGrey = {0.0f, 0.0f, 0.0f, 0.4f};
inline constexpr Colour AnswerLineRed = {1.0f, 0.0f, 0.0f, 0.4f};
inline constexpr Colour PitchLabelGreen = {0.0f, 140.0f / 255.0f, 0.0f, 1.0f};
inline constexpr Colour ExtraTimeLabelMauve = {0.8f, 0.4f, 0.6f, 1.0f};
inline constexpr int32_t LabelsY = 35;
inline constexpr int32_t PitchLabelX = 85;
inline constexpr int32_t ExtraTimeLabelX = 210;

// --- the introduction's statistic page -------------------------------------------------------------
// "Max         =" followed by the time in seconds with two decimals, halves away from zero, and " sec".
void maxAnswerTimeText(int32_t milliseconds, char* text, int32_t capacity);
