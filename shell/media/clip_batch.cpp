// Worker threads of a clip batch: each takes the next clip not yet taken until none is left.
#include "shell/media/clip_batch.h"

#include <algorithm>
#include <system_error>

#include "platform/cpus.h"
#include "shell/media/sound_engine.h"

namespace {
void decodeClips(ClipBatch* batch) {
  const auto count = static_cast<int32_t>(batch->clips.size());
  for (int32_t i = batch->nextClip.fetch_add(1); i < count; i = batch->nextClip.fetch_add(1)) {
    DecodedClip& clip = batch->clips[static_cast<size_t>(i)];
    clip.stopNumber = batch->headersOnly ? checkOggClip(clip.path.c_str())
                                         : decodeOggClip(clip.path.c_str(), clip.samples, clip.sampleRate, clip.format);
    batch->clipsDone.fetch_add(1, std::memory_order_release);
  }
}
}  // namespace

ClipBatch::~ClipBatch() { finishClipBatch(*this); }

void startClipBatch(ClipBatch& batch, const std::vector<std::string>& paths, bool headersOnly) {
  finishClipBatch(batch);
  batch.headersOnly = headersOnly;
  batch.clips.assign(paths.size(), DecodedClip{});
  for (size_t i = 0; i < paths.size(); ++i) batch.clips[i].path = paths[i];
  batch.nextClip = 0;
  batch.clipsDone = 0;
  const int32_t cores = platform::usableCpus();
  // One core stays with the frames.
  const int32_t workers =
      std::min({ClipWorkerCapacity, std::max(1, cores - 1), static_cast<int32_t>(paths.size())});
  try {
    for (int32_t w = 0; w < workers; ++w) batch.workers.emplace_back(decodeClips, &batch);
  } catch (const std::system_error&) {
    // Without a thread the clips wait for the loader, which decodes what no worker took.
  }
}

void finishClipBatch(ClipBatch& batch) {
  decodeClips(&batch);  // the loader takes its share while it waits
  for (std::thread& worker : batch.workers) worker.join();
  batch.workers.clear();
}

bool clipBatchDone(const ClipBatch& batch) {
  return batch.clipsDone.load(std::memory_order_acquire) >= static_cast<int32_t>(batch.clips.size());
}

int32_t loadDecodedClip(const DecodedClip& clip, ALuint buffer) {
  if (clip.stopNumber != 0) haltOnOggFault(clip.stopNumber, clip.path.c_str());
  return loadDecodedOgg(clip.path.c_str(), buffer, clip.samples.data(), static_cast<int32_t>(clip.samples.size()),
                        clip.sampleRate, clip.format);
}
