// The picture packs and clips that the Pelmora Test loads itself: which files, and the pictures' sizes in pack order.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "shell/media/picture_batch.h"

// A run of square pictures of one size.
struct SquarePackRun {
  int32_t count;
  int32_t size;  // width and height in pixels
};

inline constexpr char GridIconPack[] = "Images44";
inline constexpr char TestPicturePack[] = "Images53";
// "Images44": the three icons, then pictures the test does not draw.
inline constexpr SquarePackRun GridIconRuns[] = {{3, 128}, {1, 1024}, {3, 256}, {11, 1024}};
// "Images53": backdrop, badge, icon, options picture.
inline constexpr SquarePackRun TestPictureRuns[] = {{1, 1024}, {1, 128}, {1, 64}, {1, 1024}};

// The orders of a pack of square runs: its first drawnCount pictures of the given use, the rest read past.
inline std::vector<PictureOrder> squarePictureOrders(const SquarePackRun* runs, size_t runCount, int32_t drawnCount,
                                                     PictureUse use) {
  std::vector<PictureOrder> orders;
  for (size_t r = 0; r < runCount; ++r) {
    for (int32_t i = 0; i < runs[r].count; ++i) {
      const bool drawn = static_cast<int32_t>(orders.size()) < drawnCount;
      orders.push_back({runs[r].size, runs[r].size, drawn ? use : PictureUse::Skipped});
    }
  }
  return orders;
}

inline constexpr int32_t picturesIn(const SquarePackRun* runs, size_t runCount) {
  int32_t total = 0;
  for (size_t r = 0; r < runCount; ++r) total += runs[r].count;
  return total;
}

// The chime of the feedback and the noise behind the reference, in the sounds folder.
inline constexpr int32_t TestClipCount = 2;
inline constexpr const char* TestClipFiles[TestClipCount] = {"ZibboDingDong.ogg", "ZibboWhiteNoise.ogg"};
static_assert(std::size(TestClipFiles) == TestClipCount);

// --- the grid icons, kept for the program's life; the introduction draws them too ------------------------------------
inline constexpr int32_t GridIconPackCount = 18;  // "Images44": the three icons and fifteen undrawn pictures
extern GLuint GridIconPackTextures[GridIconPackCount];  // the icons also stand in ExercisePictures
// Starts making the grid icons ready on worker threads (nothing once they are loaded or on their way).
void prepareGridIcons();
void loadGridIcons();
