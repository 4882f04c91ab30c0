// The workers of the picture batches: a few threads for the whole program, serving the batches in the order
// they were started: a batch's pack is read by one worker, then every worker builds the next picture whose
// stream is read, until the batch has none left.
//
// A picture's states:  stream read -> built -> taken by its frame
#include "shell/media/picture_batch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/cpus.h"
#include "shell/halt.h"
#include "shell/media/packed_texture.h"

namespace {
// --- kept for the program's life: the workers and the batches they serve. Never destroyed: a halt may end the
// program while they work ---
struct PictureWorkers {
  std::mutex lock;                     // guards every batch's pictures, flags and counters too
  std::condition_variable changed;     // a picture read or built, a batch started or dropped
  std::vector<PictureBatch*> batches;  // started and not dropped, in the order they were started
  std::vector<std::thread> threads;
};
PictureWorkers& Workers = *new PictureWorkers;

// One piece of work: a batch's reading, or one of its pictures to build.
struct Task {
  PictureBatch* batch = nullptr;
  int32_t picture = -1;  // -1: the reading
};

// The picture's levels from its stream; its opaque texels from its pixels before any rescale.
void build(const PictureOrder& order, PreparedPicture& picture) {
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

// The next picture of the batch to build, under the lock: -1 when there is none now.
int32_t nextToBuild(PictureBatch& batch) {
  const auto count = static_cast<int32_t>(batch.orders.size());
  while (batch.nextBuild < count && batch.pictures[static_cast<size_t>(batch.nextBuild)].streamRead) {
    const int32_t i = batch.nextBuild++;
    if (batch.orders[static_cast<size_t>(i)].use != PictureUse::Skipped) return i;
  }
  return -1;
}

// The first work of the batches, in the order they were started; none when there is none now.
Task nextTask() {
  for (PictureBatch* batch : Workers.batches) {
    if (!batch->readingStarted) {
      batch->readingStarted = true;
      return {batch, -1};
    }
    const int32_t i = nextToBuild(*batch);
    if (i >= 0) return {batch, i};
  }
  return {};
}

void readPack(PictureBatch& batch, std::unique_lock<std::mutex>& held) {
  std::vector<PackPictureOrder> orders;
  for (const PictureOrder& order : batch.orders) orders.push_back({order.width, order.height, order.use != PictureUse::Skipped});
  const std::string path = batch.path;
  held.unlock();
  std::vector<std::vector<uint8_t>> streams;
  const PackFault fault = readPackStreams(path, orders, streams, [&](int32_t i) {
    std::lock_guard<std::mutex> picture(Workers.lock);
    batch.pictures[static_cast<size_t>(i)].stream = std::move(streams[static_cast<size_t>(i)]);
    batch.pictures[static_cast<size_t>(i)].streamRead = true;
    Workers.changed.notify_all();
  });
  held.lock();
  batch.fault = fault;
  batch.readingDone = true;
}

// Runs one task with the lock held on entry and exit; false when there was none.
bool runTask(std::unique_lock<std::mutex>& held) {
  const Task task = nextTask();
  if (task.batch == nullptr) return false;
  PictureBatch& batch = *task.batch;
  batch.busy += 1;
  if (task.picture < 0) {
    readPack(batch, held);
  } else {
    const PictureOrder order = batch.orders[static_cast<size_t>(task.picture)];
    PreparedPicture picture = std::move(batch.pictures[static_cast<size_t>(task.picture)]);
    held.unlock();
    build(order, picture);
    held.lock();
    picture.built = true;
    batch.pictures[static_cast<size_t>(task.picture)] = std::move(picture);
  }
  batch.busy -= 1;
  Workers.changed.notify_all();
  return true;
}

void work() {
  std::unique_lock<std::mutex> held(Workers.lock);
  for (;;) {
    if (!runTask(held)) Workers.changed.wait(held);
  }
}

// The workers start with the first batch; without any, the frames do the work themselves while they wait.
void startWorkers() {
  if (!Workers.threads.empty()) return;
  const int32_t count = pictureWorkerThreads(platform::usableCpus());
  try {
    for (int32_t w = 0; w < count; ++w) {
      Workers.threads.emplace_back(work);
      Workers.threads.back().detach();
    }
  } catch (const std::system_error&) {
  }
}

// Ready for its frame: built or skipped, or lying at or behind the fault that stopped the reading.
bool ready(const PictureBatch& batch, int32_t i) {
  const PreparedPicture& picture = batch.pictures[static_cast<size_t>(i)];
  if (batch.readingDone && batch.fault.stopNumber != 0 && i >= std::max(0, batch.fault.picture)) return true;
  if (!picture.streamRead) return false;
  return picture.built || batch.orders[static_cast<size_t>(i)].use == PictureUse::Skipped;
}

// Waits, under the lock, until the condition holds, doing the work itself while there are no workers.
template <typename Condition>
void awaitWith(std::unique_lock<std::mutex>& held, Condition condition) {
  while (!condition()) {
    if (Workers.threads.empty() && runTask(held)) continue;
    Workers.changed.wait(held);
  }
}
}  // namespace

PictureBatch::~PictureBatch() { dropPictureBatch(*this); }

int32_t pictureWorkerThreads(int32_t cpus) {
  return std::clamp(cpus - 1, 1, PictureWorkerCapacity);
}

void startPictureBatch(PictureBatch& batch, const std::string& path, const std::vector<PictureOrder>& orders) {
  dropPictureBatch(batch);
  startWorkers();
  std::lock_guard<std::mutex> held(Workers.lock);
  batch.path = path;
  batch.orders = orders;
  batch.pictures.assign(orders.size(), PreparedPicture{});
  batch.fault = {};
  batch.readingStarted = false;
  batch.readingDone = false;
  batch.nextBuild = 0;
  batch.nextTake = 0;
  Workers.batches.push_back(&batch);
  Workers.changed.notify_all();
}

bool pictureBatchStarted(const PictureBatch& batch) { return !batch.orders.empty(); }

// Every halt below comes after the lock is let go: the program's end drops the batches that outlive it.
void awaitPackOpened(PictureBatch& batch) {
  std::unique_lock<std::mutex> held(Workers.lock);
  awaitWith(held, [&] { return batch.readingDone || batch.pictures.empty() || batch.pictures[0].streamRead; });
  const PackFault fault = batch.fault;
  const bool opening = batch.readingDone && fault.stopNumber != 0 && fault.picture < 0;
  held.unlock();
  if (opening) haltOnPackFault(fault, batch.path);
}

PreparedPicture takeNextPrepared(PictureBatch& batch) {
  const int32_t i = batch.nextTake;
  if (i >= static_cast<int32_t>(batch.orders.size())) haltWithStopText(i, PictureBatchStop, batch.path);
  std::unique_lock<std::mutex> held(Workers.lock);
  awaitWith(held, [&] { return ready(batch, i); });
  batch.nextTake = i + 1;
  const PackFault fault = batch.fault;
  // The slot keeps its flags, which the workers read to pass it.
  PreparedPicture& slot = batch.pictures[static_cast<size_t>(i)];
  PreparedPicture picture = std::move(slot);
  slot.stream = {};
  slot.chain = {};
  held.unlock();
  if (fault.stopNumber != 0 && i >= std::max(0, fault.picture)) haltOnPackFault(fault, batch.path);
  if (picture.stopNumber != 0) haltOnPackFault({picture.stopNumber, 0, i, ""}, batch.path);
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
  std::unique_lock<std::mutex> held(Workers.lock);
  std::erase(Workers.batches, &batch);
  // A worker still reading or building for it finishes first.
  Workers.changed.wait(held, [&] { return batch.busy == 0; });
  batch.pictures.clear();
  batch.orders.clear();
  batch.path.clear();
}

bool nextPictureReady(const PictureBatch& batch) {
  std::lock_guard<std::mutex> held(Workers.lock);
  const int32_t i = batch.nextTake;
  if (i >= static_cast<int32_t>(batch.pictures.size()) || !ready(batch, i)) return false;
  const bool faulted = batch.fault.stopNumber != 0 && i >= std::max(0, batch.fault.picture);
  return !faulted && batch.pictures[static_cast<size_t>(i)].stopNumber == 0;
}

void takeAllPictures(PictureBatch& batch, GLuint* table, int32_t count) {
  if (count != static_cast<int32_t>(batch.orders.size())) haltWithStopText(count, PictureBatchStop, batch.path);
  for (int32_t i = batch.nextTake; i < count; ++i) table[i] = takeNextPicture(batch);
  dropPictureBatch(batch);
}

std::vector<PictureOrder> ordersOfRuns(const PackImageRun* runs, int32_t runCount,
                                       const std::function<PictureUse(int32_t entry)>& useOf) {
  std::vector<PictureOrder> orders;
  for (int32_t r = 0; r < runCount; ++r) {
    for (int32_t i = 0; i < runs[r].count; ++i) {
      orders.push_back({runs[r].width, runs[r].height, useOf(runs[r].firstEntry + i)});
    }
  }
  return orders;
}
