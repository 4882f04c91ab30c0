// The rendering binding: what one instance of the grid painters reads besides the grid engine's own binding.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "grid/model/grid_instance.h"

// "Images53", in pack order.
enum TestPictureIndex : int32_t {
  GridBackdropPicture = 0,   // 1024 x 1024
  AreaBadgePicture = 1,      // 128 x 128
  SmallIconPicture = 2,      // 64 x 64
  OctaveOptionsPicture = 3,  // 1024 x 1024
};
inline constexpr int32_t TestPictureCount = 4;
inline constexpr int32_t GridIconCount = 3;     // "Images44": icon kinds 1, 2 and 3, 128 x 128 each
inline constexpr int32_t PanelPictureCount = 3; // "Images54": 512 x 512 each

// Texture names of one instance's pictures; 0 where nothing has been loaded, and such a picture is not drawn.
struct GridPictureSet {
  GLuint testPictures[TestPictureCount];
  GLuint gridIcons[GridIconCount];
  GLuint panelPictures[PanelPictureCount];
};

// Everything a painter reads is bound here; the painters keep nothing between calls.
struct GridRenderInstance {
  const GridInstance* grid;        // sensitivity, distance test, reference area, counters, stop offset,
                                   // distance-bar shift and grid-icon depth
  const GridPictureSet* pictures;
  const int32_t* octaveMask;       // bit 3 the lowest row; a clear bit darkens its row on the backdrop
  const uint8_t* timeoutFlag;      // the question timed out: the time bars show their full length
};

// The four octave toggles "2" .. "5" of the introduction's options page.
inline constexpr int32_t OctaveToggleCount = 4;

// The inputs of the routines that only the introduction draws: its statistic page and options picture.
struct IntroductionPanelBinding {
  int32_t* phase;                 // the demonstrated question phase; the statistic page sets it to 5
  const int32_t* maxAnswerTime;   // ms, the longest demonstrated answer
  const uint8_t* octaveToggles;   // OctaveToggleCount value flags, "2" first
};
