// The painters' colour and offset codes: area fill and outline colours, point fill colours, the wobble offset.
#pragma once

#include <cstdint>

#include "shell/ui/shapes.h"

// AreaFillKind 0..7, AreaOutlineKind 0..4, the point fill codes 0..7 (AreaFillKind but for 5).
inline constexpr int32_t AreaFillKindCount = 8;
inline constexpr int32_t AreaOutlineKindCount = 5;
inline constexpr int32_t PointFillKindCount = 8;

// The colour of a code; false for a code outside the table, negative codes included.
bool areaFillColour(int32_t kind, Colour& colour);
bool areaOutlineColour(int32_t kind, Colour& colour);
bool pointFillColour(int32_t kind, Colour& colour);

// The white toward which shaded fills fade.
inline constexpr Colour FadeWhite = {1.0f, 1.0f, 1.0f, 0.4f};

// WobbleDirection: the badge's one-pixel step around its anchor, a full turn every nine frames.
inline constexpr int32_t WobbleSteps = 9;
struct WobbleOffset {
  int32_t dx;
  int32_t dy;
};
// A negative direction continues the turn backwards (-1 is step 8), so every value has an offset.
WobbleOffset wobbleOffset(int32_t direction);
