// The decoding threads and the clips' slots: one lock guards the slots, the threads take the next clip from
// one counter, and a frame waiting for a clip sleeps on one condition.
#include "intro/clip_prefetch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "intro/intro_clips.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr int32_t MostDecodingThreads = 4;

enum class SlotState : int32_t {
  None = 0,   // not to be decoded ahead
  Waiting,    // for a thread
  Decoding,
  Decoded,
  Failed,
  Taken,
};

struct ClipSlot {
  SlotState state = SlotState::None;
  std::string path;
  DecodedClipSamples samples;
};

// --- kept for the program's life: the decoding of one entry of the screen. Never destroyed: a halt during the
// loading ends the program while threads may run, and they are stopped by an exit handler before anything
// else goes ---
struct ClipDecoding {
  ClipSlot slots[LastIntroClip + 1];
  std::vector<std::thread> threads;
  std::mutex lock;
  std::condition_variable changed;
  std::atomic<int32_t> next{0};
  int32_t first = 0;
  int32_t last = 0;
  std::atomic<bool> stopping{false};
};
ClipDecoding& D = *new ClipDecoding;
bool ExitHandlerSet = false;

bool finished(SlotState state) { return state == SlotState::Decoded || state == SlotState::Failed; }

void decodeClips() {
  for (int32_t clip = D.next++; clip <= D.last && !D.stopping; clip = D.next++) {
    std::string path;
    {
      std::lock_guard<std::mutex> held(D.lock);
      if (D.slots[clip].state != SlotState::Waiting) continue;
      D.slots[clip].state = SlotState::Decoding;
      path = D.slots[clip].path;
    }
    DecodedClipSamples samples;
    const bool decoded = tryDecodeOggFile(path.c_str(), samples.bytes, samples.sampleRate, samples.format);
    {
      std::lock_guard<std::mutex> held(D.lock);
      D.slots[clip].state = decoded ? SlotState::Decoded : SlotState::Failed;
      D.slots[clip].samples = std::move(samples);
    }
    D.changed.notify_all();
  }
}
}  // namespace

void startClipDecoding(const std::string* paths, int32_t first, int32_t last, int32_t threadCount) {
  stopClipDecoding();
  if (!ExitHandlerSet) {
    std::atexit(stopClipDecoding);
    ExitHandlerSet = true;
  }
  first = std::max(first, FirstIntroClip);
  last = std::min(last, LastIntroClip);
  for (int32_t clip = first; clip <= last; ++clip) {
    D.slots[clip].state = SlotState::Waiting;
    D.slots[clip].path = paths[clip];
  }
  D.next = first;
  D.first = first;
  D.last = last;
  D.stopping = false;
  for (int32_t i = 0; i < std::max(1, threadCount); ++i) D.threads.emplace_back(decodeClips);
}

bool takeDecodedClip(int32_t clip, const std::string& path, DecodedClipSamples& samples) {
  if (clip < FirstIntroClip || clip > LastIntroClip) return false;
  std::unique_lock<std::mutex> held(D.lock);
  ClipSlot& slot = D.slots[clip];
  if (slot.state == SlotState::None || slot.state == SlotState::Taken || slot.path != path) return false;
  D.changed.wait(held, [&] { return finished(slot.state); });
  const bool decoded = slot.state == SlotState::Decoded;
  samples = std::move(slot.samples);
  slot.samples = {};
  slot.state = SlotState::Taken;
  return decoded;
}

bool awaitClipsDecodedThrough(int32_t clip, int32_t budgetMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  std::unique_lock<std::mutex> held(D.lock);
  const auto through = [&] {
    for (int32_t c = D.first; c <= std::min(clip, D.last); ++c) {
      const SlotState state = D.slots[c].state;
      if (state == SlotState::Waiting || state == SlotState::Decoding) return false;
    }
    return true;
  };
  return D.changed.wait_until(held, deadline, through);
}

void stopClipDecoding() {
  D.stopping = true;
  for (std::thread& thread : D.threads) thread.join();
  D.threads.clear();
  for (ClipSlot& slot : D.slots) slot = {};
}

int32_t clipDecodingThreads(int32_t hardwareThreads) {
  return std::clamp(hardwareThreads - 1, 1, MostDecodingThreads);
}
