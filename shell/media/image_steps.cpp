// The image loading steps: open a pack, read one image into its table entry, or close the pack.
#include "shell/media/image_steps.h"

#include <string>

#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/picture_batch.h"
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

// The packs' pictures are made ready on the picture workers from the start of the program on, in the order
// the loading takes them, so that a step only hands a picture's levels to OpenGL.
PictureBatch Images8Batch;
PictureBatch Images9Batch;
PictureBatch Images6Batch;
PictureBatch Images7Batch;

// A schedule's pictures in pack order, mipmapped and clamped as the loading builds them; the ones nothing draws
// are read past.
std::vector<PictureOrder> scheduleOrders(const PackSchedule& schedule) {
  return ordersOfRuns(schedule.contents->runs, schedule.contents->runCount, [&](int32_t entry) {
    return entryIsDrawn(schedule, entry) ? PictureUse::Mipmapped : PictureUse::Skipped;
  });
}

void prepareSchedule(PictureBatch& batch, const PackSchedule& schedule) {
  if (!pictureBatchStarted(batch)) startPictureBatch(batch, ImagesFolder + schedule.contents->name, scheduleOrders(schedule));
}

PictureBatch& batchOf(const PackSchedule& schedule, int32_t stopNumber) {
  if (schedule.contents == &Images6Contents) return Images6Batch;
  if (schedule.contents == &Images7Contents) return Images7Batch;
  if (schedule.contents == &Images9Contents) return Images9Batch;
  haltWithStop(0, stopNumber);
}

// Performs step of schedule into table; stopNumber is the calling routine's.
void runPackStep(const PackSchedule& schedule, PackTable table, int32_t step, int32_t stopNumber) {
  PictureBatch& batch = batchOf(schedule, stopNumber);
  const PackStepAction action = packStepAction(schedule, step);
  switch (action.kind) {
    case PackStepNothing:
      break;
    case PackStepOpen:
      prepareSchedule(batch, schedule);
      awaitPackOpened(batch);
      break;
    case PackStepRead: {
      if (action.entry < 0 || action.entry >= table.count) haltWithStop(0, stopNumber);
      const GLuint texture = takeNextPicture(batch);
      if (entryIsDrawn(schedule, action.entry)) table.entries[action.entry] = texture;
      break;
    }
    case PackStepClose:
      dropPictureBatch(batch);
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
    const PackImagePlace place =
        placeOfImage(schedule.contents->runs, schedule.contents->runCount, range.firstImage + step - range.firstStep);
    if (place.run != nullptr) return {PackStepRead, place.run->width, place.run->height, place.entry};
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

void prepareStartupPictures() {
  if (!pictureBatchStarted(Images8Batch)) {
    startPictureBatch(Images8Batch, ImagesFolder + Images8Contents.name,
                      ordersOfRuns(Images8Runs, std::size(Images8Runs), [](int32_t) { return PictureUse::Mipmapped; }));
  }
  prepareSchedule(Images9Batch, Images9Schedule);
  prepareSchedule(Images6Batch, Images6Schedule);
  prepareSchedule(Images7Batch, Images7Schedule);
}

void loadFigureFrames() {
  prepareStartupPictures();
  takeAllPictures(Images8Batch, FigureFrameTextures, FigureFrameCount);
}
