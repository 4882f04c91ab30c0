// The workers of a picture batch: the first reads the pack's streams, then every worker builds the next
// picture whose stream is read, until none is left.
//
// A picture's states:  stream read -> built -> taken by its frame
#include "shell/media/picture_batch.h"

#include <algorithm>
#include <system_error>

#include "shell/halt.h"
#include "shell/media/packed_texture.h"

namespace {
// The picture's levels from its stream; its opaque texels from its pixels before any rescale.
void build(PictureBatch& batch, int32_t i) {
  const PictureOrder& order = batch.orders[static_cast<size_t>(i)];
  PreparedPicture& picture = batch.pictures[static_cast<size_t>(i)];
  std::vector<uint8_t> pixels(static_cast<size_t>(order.width) * order.height * PackPixelBytes);
  picture.stopNumber = inflatePackStream(picture.stream, order.width, order.height, pixels.data());
  picture.stream = {};
  if (picture.stopNumber != 0) return;
  picture.opaque = opaqueTexelRect(pixels.data(), order.width, order.height);
  if (order.use == PictureUse::OwnSize && drawnFromLevelZero(order.width, order.height)) {
    picture.chain.levels = {{order.width, order.height, 0}};
    picture.chain.bytes = std::move(pixels);
  } else {
    picture.chain = buildMipmapChain(pixels.data(), order.width, order.height);
  }
}

// The next picture to build, under the lock: the next one whose stream is read; -1 when none is left, or
// when the reading stopped before it.
int32_t nextToBuild(PictureBatch& batch) {
  const auto count = static_cast<int32_t>(batch.orders.size());
  while (batch.nextBuild < count) {
    const int32_t i = batch.nextBuild;
    if (!batch.pictures[static_cast<size_t>(i)].streamRead) return batch.readingDone ? -1 : count;
    ++batch.nextBuild;
    if (batch.orders[static_cast<size_t>(i)].use != PictureUse::Skipped) return i;
  }
  return -1;
}

void buildPictures(PictureBatch* batch) {
  std::unique_lock<std::mutex> held(batch->lock);
  const auto count = static_cast<int32_t>(batch->orders.size());
  while (!batch->stopping) {
    const int32_t i = nextToBuild(*batch);
    if (i < 0) break;
    if (i == count) {
      batch->changed.wait(held);  // the stream is not read yet
      continue;
    }
    held.unlock();
    build(*batch, i);
    held.lock();
    batch->pictures[static_cast<size_t>(i)].built = true;
    batch->changed.notify_all();
  }
}

void readThenBuild(PictureBatch* batch) {
  std::vector<PackPictureOrder> orders;
  for (const PictureOrder& order : batch->orders) orders.push_back({order.width, order.height, order.use != PictureUse::Skipped});
  std::vector<std::vector<uint8_t>> streams;
  const PackFault fault = readPackStreams(batch->path, orders, streams, [&](int32_t i) {
    std::lock_guard<std::mutex> held(batch->lock);
    PreparedPicture& picture = batch->pictures[static_cast<size_t>(i)];
    picture.stream = std::move(streams[static_cast<size_t>(i)]);
    picture.streamRead = true;
    batch->changed.notify_all();
  });
  {
    std::lock_guard<std::mutex> held(batch->lock);
    batch->fault = fault;
    batch->readingDone = true;
  }
  batch->changed.notify_all();
  buildPictures(batch);
}

// Ready for its frame: built or skipped, or lying at or behind the fault that stopped the reading.
bool ready(const PictureBatch& batch, int32_t i) {
  const PreparedPicture& picture = batch.pictures[static_cast<size_t>(i)];
  if (batch.readingDone && batch.fault.stopNumber != 0 && i >= std::max(0, batch.fault.picture)) return true;
  if (!picture.streamRead) return false;
  return picture.built || batch.orders[static_cast<size_t>(i)].use == PictureUse::Skipped;
}
}  // namespace

PictureBatch::~PictureBatch() { dropPictureBatch(*this); }

int32_t pictureWorkerThreads(int32_t hardwareThreads) {
  return std::clamp(hardwareThreads - 1, 1, PictureWorkerCapacity);
}

void startPictureBatch(PictureBatch& batch, const std::string& path, const std::vector<PictureOrder>& orders) {
  dropPictureBatch(batch);
  batch.path = path;
  batch.orders = orders;
  batch.pictures.assign(orders.size(), PreparedPicture{});
  batch.fault = {};
  batch.readingDone = false;
  batch.nextBuild = 0;
  batch.nextTake = 0;
  batch.stopping = false;
  const int32_t threads = pictureWorkerThreads(static_cast<int32_t>(std::thread::hardware_concurrency()));
  try {
    batch.workers.emplace_back(readThenBuild, &batch);
    for (int32_t w = 1; w < threads; ++w) batch.workers.emplace_back(buildPictures, &batch);
  } catch (const std::system_error&) {
    // Without a reading thread the frame reads and builds what it takes itself.
    if (batch.workers.empty()) readThenBuild(&batch);
  }
}

bool pictureBatchStarted(const PictureBatch& batch) { return !batch.orders.empty(); }

PreparedPicture takeNextPrepared(PictureBatch& batch) {
  std::unique_lock<std::mutex> held(batch.lock);
  const int32_t i = batch.nextTake;
  if (i >= static_cast<int32_t>(batch.orders.size())) haltWithStopText(i, PictureBatchStop, batch.path);
  batch.changed.wait(held, [&] { return ready(batch, i); });
  batch.nextTake = i + 1;
  if (batch.fault.stopNumber != 0 && i >= std::max(0, batch.fault.picture)) haltOnPackFault(batch.fault, batch.path);
  PreparedPicture picture = std::move(batch.pictures[static_cast<size_t>(i)]);
  batch.pictures[static_cast<size_t>(i)] = {};
  if (picture.stopNumber != 0) haltOnPackFault({picture.stopNumber, 0, i}, batch.path);
  return picture;
}

GLuint takeNextPicture(PictureBatch& batch) {
  const int32_t i = batch.nextTake;
  const PreparedPicture picture = takeNextPrepared(batch);
  const PictureOrder& order = batch.orders[static_cast<size_t>(i)];
  if (order.use == PictureUse::Skipped) return 0;
  const GLuint texture = picture.chain.levels.size() == 1 && order.use == PictureUse::OwnSize
                             ? buildLevelZeroTexture(picture.chain.bytes.data(), order.width, order.height)
                             : buildChainTexture(picture.chain, WrapClamp);
  notePictureRect(texture, picture.opaque, order.width, order.height);
  return texture;
}

void dropPictureBatch(PictureBatch& batch) {
  {
    std::lock_guard<std::mutex> held(batch.lock);
    batch.stopping = true;
  }
  batch.changed.notify_all();
  for (std::thread& worker : batch.workers) worker.join();
  batch.workers.clear();
  std::lock_guard<std::mutex> held(batch.lock);
  batch.pictures.clear();
  batch.orders.clear();
  batch.path.clear();
}

void takeAllPictures(PictureBatch& batch, GLuint* table, int32_t count) {
  if (count != static_cast<int32_t>(batch.orders.size())) haltWithStopText(count, PictureBatchStop, batch.path);
  for (int32_t i = 0; i < count; ++i) table[i] = takeNextPicture(batch);
  dropPictureBatch(batch);
}

std::vector<PictureOrder> ordersOfRuns(const PackImageRun* runs, int32_t runCount, PictureUse (*useOf)(int32_t entry)) {
  std::vector<PictureOrder> orders;
  for (int32_t r = 0; r < runCount; ++r) {
    for (int32_t i = 0; i < runs[r].count; ++i) {
      orders.push_back({runs[r].width, runs[r].height, useOf(runs[r].firstEntry + i)});
    }
  }
  return orders;
}
