// What the picture packs read at start-up hold: image sizes in pack order and the table entries they fill.
#pragma once

#include <cstdint>
#include <iterator>

// A run of images of one size, read in pack order into consecutive entries of the pack's texture table.
struct PackImageRun {
  int32_t count;
  int32_t width;       // pixels
  int32_t height;      // pixels
  int32_t firstEntry;  // table entry of the run's first image
};

// One pack: its file name under the images folder and its runs in pack order.
struct PackContents {
  const char* name;
  const PackImageRun* runs;
  int32_t runCount;
  int32_t imageCount;
};

// "Images8": the small animated figure's frames (FigureFrameTextures).
inline constexpr PackImageRun Images8Runs[] = {
    {38, 230, 100, 0},  // frames 0..37
};
// "Images9": the alert box's pictures (AlertPictures).
inline constexpr PackImageRun Images9Runs[] = {
    {14, 119, 82, 0},  // pictures 0..13
};
// "Images6": the singer figure (SingerTextures); entry 174 lies between the two other runs.
inline constexpr PackImageRun Images6Runs[] = {
    {162, 190, 210, 0},    // four pose sets of 27 and 54 undrawn pictures, entries 0..161
    {1, 190, 210, 174},    // one undrawn picture
    {12, 190, 211, 162},   // the count-off frames, entries 162..173
};
// "Images7": the notation pictures (NotationTextures); entries 65 and 66 are never filled.
inline constexpr PackImageRun Images7Runs[] = {
    {1, 86, 144, 0},    // treble clef
    {1, 70, 70, 1},     // bass clef
    {15, 95, 115, 2},   // key signatures
    {21, 60, 140, 17},  // time signatures
    {4, 50, 67, 61},    // note pictures
    {21, 50, 67, 67},   // note pictures
    {27, 50, 67, 89},   // note and rest pictures of the song sheet
    {3, 50, 67, 38},    // beam and tuplet pictures
    {3, 73, 30, 41},    // notation pictures
    {15, 20, 28, 44},   // accidentals and decorations
    {2, 50, 199, 59},   // notation pictures
    {1, 50, 67, 88},    // note picture
};

inline constexpr int32_t countPackImages(const PackImageRun* runs, int32_t runCount) {
  int32_t total = 0;
  for (int32_t i = 0; i < runCount; ++i) total += runs[i].count;
  return total;
}

// Where the picture-th image of a pack in pack order lies: its run and its table entry; no run when the pack
// holds fewer images.
struct PackImagePlace {
  const PackImageRun* run;
  int32_t entry;
};
inline constexpr PackImagePlace placeOfImage(const PackImageRun* runs, int32_t runCount, int32_t picture) {
  for (int32_t i = 0; i < runCount; ++i) {
    if (picture < runs[i].count) return {&runs[i], runs[i].firstEntry + picture};
    picture -= runs[i].count;
  }
  return {nullptr, 0};
}

inline constexpr int32_t Images8ImageCount = 38;
inline constexpr int32_t Images9ImageCount = 14;
inline constexpr int32_t Images6ImageCount = 175;
inline constexpr int32_t Images7ImageCount = 114;
static_assert(countPackImages(Images8Runs, std::size(Images8Runs)) == Images8ImageCount);
static_assert(countPackImages(Images9Runs, std::size(Images9Runs)) == Images9ImageCount);
static_assert(countPackImages(Images6Runs, std::size(Images6Runs)) == Images6ImageCount);
static_assert(countPackImages(Images7Runs, std::size(Images7Runs)) == Images7ImageCount);

inline constexpr PackContents Images8Contents = {"Images8", Images8Runs, std::size(Images8Runs), Images8ImageCount};
inline constexpr PackContents Images9Contents = {"Images9", Images9Runs, std::size(Images9Runs), Images9ImageCount};
inline constexpr PackContents Images6Contents = {"Images6", Images6Runs, std::size(Images6Runs), Images6ImageCount};
inline constexpr PackContents Images7Contents = {"Images7", Images7Runs, std::size(Images7Runs), Images7ImageCount};

// The packs read at start-up, in the order the initialisation screen reads them.
inline constexpr const PackContents* StartupPacks[] = {&Images8Contents, &Images9Contents, &Images6Contents,
                                                       &Images7Contents};
