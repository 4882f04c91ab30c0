// Ogg clips decoded on worker threads while the frames go on: a loader starts a batch of clips in one frame
// and takes them, decoded, in a later one, where it hands them to OpenAL in order. Faults are kept with
// their clip, so that the loader halts on the main thread, at the clip where the plain loader would.
#pragma once

#include <AL/al.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

inline constexpr int32_t ClipWorkerCapacity = 4;  // threads of one batch; the frames keep a core of their own

struct DecodedClip {
  std::string path;
  std::vector<uint8_t> samples;  // 16-bit signed little-endian
  int32_t sampleRate = 0;
  ALenum format = 0;
  int32_t stopNumber = 0;  // 0, or the fault that haltOnOggFault ends the program with
};

// One batch of clips, owned by its loader. A batch still decoding when the program ends is waited for.
struct ClipBatch {
  std::vector<DecodedClip> clips;
  std::vector<std::thread> workers;
  std::atomic<int32_t> nextClip{0};
  std::atomic<int32_t> clipsDone{0};  // decoded (or checked) so far
  bool headersOnly = false;  // the clips' files are only opened and their headers checked
  ~ClipBatch();
};

// Starts decoding the clips at paths (or only checking their headers); a batch still running is finished first.
void startClipBatch(ClipBatch& batch, const std::vector<std::string>& paths, bool headersOnly = false);
// Decodes the clips no worker has taken yet and waits for the workers; batch.clips then holds every clip in
// the order of their paths.
void finishClipBatch(ClipBatch& batch);
// Whether every clip of the batch is decoded, without waiting: finishClipBatch then returns at once.
bool clipBatchDone(const ClipBatch& batch);
// Hands a decoded clip to buffer as the plain loader does: a fault of its decoding ends the program with the
// same stop; returns what loadDecodedOgg returns.
int32_t loadDecodedClip(const DecodedClip& clip, ALuint buffer);
