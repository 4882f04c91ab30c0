// The image loading steps of the initialisation screen: one pack action per numbered step.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <iterator>

#include "shell/media/pack_contents.h"

// Steps firstStep..lastStep read the pack's images firstImage, firstImage + 1, ... (pack order).
struct PackStepRange {
  int32_t firstStep;
  int32_t lastStep;
  int32_t firstImage;
};

// Table entries firstEntry..lastEntry hold pictures that nothing draws: their images are passed over in
// pack order and the entries stay 0, so that no texture is built for them.
struct UndrawnEntries {
  int32_t firstEntry;
  int32_t lastEntry;
};

// When a pack opens and closes and which steps read its images; the other steps do nothing.
struct PackSchedule {
  const PackContents* contents;
  int32_t openStep;
  int32_t closeStep;
  const PackStepRange* ranges;
  int32_t rangeCount;
  const UndrawnEntries* undrawn;
  int32_t undrawnCount;
};

inline constexpr PackStepRange Images6Ranges[] = {
    {5, 85, 0},       // entries 0..80
    {87, 167, 81},    // entries 81..161
    {172, 172, 162},  // entry 174
    {173, 184, 163},  // the count-off frames, entries 162..173
};
inline constexpr PackStepRange Images7Ranges[] = {
    {188, 301, 0},  // all 114 images
};
inline constexpr PackStepRange Images9Ranges[] = {
    {305, 318, 0},  // all 14 images
};
inline constexpr UndrawnEntries Images6Undrawn[] = {
    {108, 161},  // 54 pictures of the singer that no screen draws
    {174, 174},  // one more
};
inline constexpr PackSchedule Images6Schedule = {
    &Images6Contents, 4, 185, Images6Ranges, std::size(Images6Ranges), Images6Undrawn, std::size(Images6Undrawn)};
inline constexpr PackSchedule Images7Schedule = {
    &Images7Contents, 187, 302, Images7Ranges, std::size(Images7Ranges), nullptr, 0};
inline constexpr PackSchedule Images9Schedule = {
    &Images9Contents, 304, 319, Images9Ranges, std::size(Images9Ranges), nullptr, 0};

// Valid steps of the four routines.
inline constexpr int32_t FirstImages6Step = 4;
inline constexpr int32_t LastImages6Step = 85;
inline constexpr int32_t FirstContinueImages6Step = 87;
inline constexpr int32_t LastContinueImages6Step = 185;
inline constexpr int32_t FirstImages7Step = 187;
inline constexpr int32_t LastImages7Step = 302;
inline constexpr int32_t FirstImages9Step = 304;
inline constexpr int32_t LastImages9Step = 319;

enum PackStepKind : int32_t {
  PackStepNothing = 0,
  PackStepOpen = 1,
  PackStepRead = 2,
  PackStepClose = 3,
};

// What one step does; for a read, the image's size and the table entry it fills.
struct PackStepAction {
  PackStepKind kind;
  int32_t width;
  int32_t height;
  int32_t entry;
};

// Pure: the action of step in schedule.
PackStepAction packStepAction(const PackSchedule& schedule, int32_t step);
// Pure: whether something draws the picture of the schedule's table entry.
bool entryIsDrawn(const PackSchedule& schedule, int32_t entry);

// Each performs the one action of its step: "Images6" into SingerTextures, "Images7" into
// NotationTextures, "Images9" into AlertPictures. A step outside the routine's range halts.
void loadImages6Step(int32_t step);
void continueImages6Step(int32_t step);
void loadImages7Step(int32_t step);
void loadImages9Step(int32_t step);

// Starts making the pictures of the start-up's packs ready on the picture workers ("Images8", "Images9",
// "Images6", "Images7", in the order the loading takes them); a pack already on its way is left as it is.
void prepareStartupPictures();
// Every frame of "Images8" into FigureFrameTextures, all at once.
void loadFigureFrames();
