// The image loading steps: open a pack, read one image into its table entry, or close the pack.
#include "shell/media/image_steps.h"

#include <string>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/image_pack.h"
#include "shell/media/packed_texture.h"
#include "shell/media/picture_sets.h"

namespace {
constexpr int32_t StopImages6Step = 5539;
constexpr int32_t StopContinueImages6Step = 5540;
constexpr int32_t StopImages7Step = 5541;
constexpr int32_t StopImages9Step = 5542;

// The texture table a pack fills, with its size.
struct PackTable {
  GLuint* entries;
  int32_t count;
};

// Performs step of schedule into table; stopNumber is the calling routine's.
void runPackStep(const PackSchedule& schedule, PackTable table, int32_t step, int32_t stopNumber) {
  const PackStepAction action = packStepAction(schedule, step);
  switch (action.kind) {
    case PackStepNothing:
      break;
    case PackStepOpen:
      openImagePack((ImagesFolder + schedule.contents->name).c_str());
      break;
    case PackStepRead:
      if (action.entry < 0 || action.entry >= table.count) haltWithStop(0, stopNumber);
      if (!entryIsDrawn(schedule, action.entry)) {
        skipPackedImage(action.width, action.height);
        break;
      }
      table.entries[action.entry] = loadPackedTexture(action.width, action.height, WrapClamp);
      break;
    case PackStepClose:
      closeImagePack();
      break;
    default:
      haltWithStop(0, stopNumber);
  }
}
}  // namespace

PackStepAction packStepAction(const PackSchedule& schedule, int32_t step) {
  if (step == schedule.openStep) return {PackStepOpen, 0, 0, 0};
  if (step == schedule.closeStep) return {PackStepClose, 0, 0, 0};
  for (int32_t r = 0; r < schedule.rangeCount; ++r) {
    const PackStepRange& range = schedule.ranges[r];
    if (step < range.firstStep || step > range.lastStep) continue;
    int32_t image = range.firstImage + step - range.firstStep;
    for (int32_t i = 0; i < schedule.contents->runCount; ++i) {
      const PackImageRun& run = schedule.contents->runs[i];
      if (image < run.count) return {PackStepRead, run.width, run.height, run.firstEntry + image};
      image -= run.count;
    }
  }
  return {PackStepNothing, 0, 0, 0};
}

bool entryIsDrawn(const PackSchedule& schedule, int32_t entry) {
  for (int32_t i = 0; i < schedule.undrawnCount; ++i) {
    if (entry >= schedule.undrawn[i].firstEntry && entry <= schedule.undrawn[i].lastEntry) return false;
  }
  return true;
}

void loadImages6Step(int32_t step) {
  if (step < FirstImages6Step || step > LastImages6Step) haltWithStop(0, StopImages6Step);
  runPackStep(Images6Schedule, {SingerTextures, SingerTextureCount}, step, StopImages6Step);
}

void continueImages6Step(int32_t step) {
  if (step < FirstContinueImages6Step || step > LastContinueImages6Step) haltWithStop(0, StopContinueImages6Step);
  runPackStep(Images6Schedule, {SingerTextures, SingerTextureCount}, step, StopContinueImages6Step);
}

void loadImages7Step(int32_t step) {
  if (step < FirstImages7Step || step > LastImages7Step) haltWithStop(0, StopImages7Step);
  runPackStep(Images7Schedule, {NotationTextures, NotationTextureCount}, step, StopImages7Step);
}

void loadImages9Step(int32_t step) {
  if (step < FirstImages9Step || step > LastImages9Step) haltWithStop(0, StopImages9Step);
  runPackStep(Images9Schedule, {AlertPictures, AlertPictureCount}, step, StopImages9Step);
}
