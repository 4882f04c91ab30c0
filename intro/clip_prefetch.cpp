// The clips' slots and the threads that decode and fill them: one lock guards the slots, and one condition wakes
// both a frame waiting for a clip and a thread waiting for work.
//
// A slot's states:  Waiting -> Decoding -> Decoded -> Filling -> InBuffer
//                                        -> Failed     (the frame decodes the file itself and reports the fault)
//                   Decoded and InBuffer clips are Taken by their frame; a fill that fails leaves the samples
//                   to the frame.
#include "intro/clip_prefetch.h"

#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "intro/intro_clips.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr int32_t MostDecodingThreads = 4;

enum class SlotState : int32_t {
  None = 0,  // not to be decoded ahead
  Waiting,
  Decoding,
  Decoded,
  Failed,
  Filling,
  InBuffer,
  Taken,
};

struct ClipSlot {
  SlotState state = SlotState::None;
  bool fillFailed = false;
  std::string path;
  DecodedClipSamples samples;
};

// --- kept for the program's life: the clips of one entry of the screen. Never destroyed: a halt during the
// loading ends the program while threads may run, and they are stopped by an exit handler before anything
// else goes ---
struct ClipDecoding {
  ClipSlot slots[LastIntroClip + 1];
  std::vector<std::thread> threads;
  std::mutex lock;
  std::condition_variable changed;
  int32_t next = 0;  // the next clip to decode
  int32_t first = 0;
  int32_t last = 0;
  ALCdevice* device = nullptr;
  const ALuint* buffers = nullptr;
  bool stopping = false;
};
ClipDecoding& D = *new ClipDecoding;
bool ExitHandlerSet = false;

bool finishedDecoding(SlotState state) { return state != SlotState::Waiting && state != SlotState::Decoding; }

// Ready for its frame: decoded while no buffers are named (or none can be filled here), else filled, taken or left
// to the frame.
bool ready(const ClipSlot& slot) {
  if (!finishedDecoding(slot.state)) return false;
  if (D.buffers == nullptr || D.device == nullptr) return true;
  return slot.state != SlotState::Filling && (slot.state != SlotState::Decoded || slot.fillFailed);
}

// Work for a thread, under the lock: fill the lowest decoded clip once the buffers are named (a thread with a
// context of its own), else decode the next clip; 0 when there is none now.
struct Work {
  int32_t clip;
  bool fill;
};
Work nextWork(bool canFill) {
  if (canFill && D.buffers != nullptr) {
    for (int32_t clip = D.first; clip <= D.last; ++clip) {
      ClipSlot& slot = D.slots[clip];
      if (slot.state == SlotState::Decoded && !slot.fillFailed) return {clip, true};
    }
  }
  while (D.next <= D.last && D.slots[D.next].state != SlotState::Waiting) ++D.next;
  if (D.next <= D.last) return {D.next++, false};
  return {0, false};
}

// Whether a thread that can fill and has nothing to do should wait: the buffers are not named yet.
bool mayFillLater() { return D.buffers == nullptr; }

void decode(int32_t clip, std::unique_lock<std::mutex>& held) {
  ClipSlot& slot = D.slots[clip];
  slot.state = SlotState::Decoding;
  const std::string path = slot.path;
  held.unlock();
  DecodedClipSamples samples;
  const bool decoded = decodeOggClip(path.c_str(), samples.bytes, samples.sampleRate, samples.format) == 0;
  held.lock();
  slot.state = decoded ? SlotState::Decoded : SlotState::Failed;
  slot.samples = std::move(samples);
}

// Fills the clip's buffer through the thread's own context; the samples are freed once OpenAL holds them.
void fill(int32_t clip, std::unique_lock<std::mutex>& held) {
  ClipSlot& slot = D.slots[clip];
  slot.state = SlotState::Filling;
  const ALuint buffer = D.buffers[clip];
  DecodedClipSamples samples = std::move(slot.samples);
  held.unlock();
  alGetError();
  alBufferData(buffer, samples.format, samples.bytes.data(), static_cast<ALsizei>(samples.bytes.size()),
               samples.sampleRate);
  const bool filled = alGetError() == AL_NO_ERROR;
  held.lock();
  if (filled) {
    slot.state = SlotState::InBuffer;
  } else {
    slot.state = SlotState::Decoded;
    slot.fillFailed = true;
    slot.samples = std::move(samples);
  }
}

void decodeAndFill() {
  ALCcontext* context = nullptr;
  const auto setThreadContext = D.device == nullptr ? nullptr
                                                    : reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
                                                          alcGetProcAddress(D.device, "alcSetThreadContext"));
  if (setThreadContext != nullptr) {
    context = alcCreateContext(D.device, nullptr);
    if (context == nullptr || !setThreadContext(context)) {
      if (context != nullptr) alcDestroyContext(context);
      context = nullptr;
    }
  }
  std::unique_lock<std::mutex> held(D.lock);
  while (!D.stopping) {
    const Work work = nextWork(context != nullptr);
    if (work.clip == 0) {
      if (context == nullptr || !mayFillLater()) break;
      D.changed.wait(held);
      continue;
    }
    if (work.fill) {
      fill(work.clip, held);
    } else {
      decode(work.clip, held);
    }
    D.changed.notify_all();
  }
  held.unlock();
  if (context != nullptr) {
    setThreadContext(nullptr);
    alcDestroyContext(context);
  }
}
}  // namespace

void startClipDecoding(const std::string* paths, int32_t first, int32_t last, int32_t threadCount, ALCdevice* device) {
  stopClipDecoding();
  if (!ExitHandlerSet) {
    std::atexit(stopClipDecoding);
    ExitHandlerSet = true;
  }
  first = std::max(first, FirstIntroClip);
  last = std::min(last, LastIntroClip);
  {
    std::lock_guard<std::mutex> held(D.lock);
    for (int32_t clip = first; clip <= last; ++clip) {
      D.slots[clip].state = SlotState::Waiting;
      D.slots[clip].path = paths[clip];
    }
    D.next = D.first = first;
    D.last = last;
    D.device = device;
    D.buffers = nullptr;
    D.stopping = false;
  }
  for (int32_t i = 0; i < std::max(1, threadCount); ++i) D.threads.emplace_back(decodeAndFill);
}

void fillClipBuffers(const ALuint* buffers) {
  {
    std::lock_guard<std::mutex> held(D.lock);
    D.buffers = buffers;
  }
  D.changed.notify_all();
}

ClipAhead takeDecodedClip(int32_t clip, const std::string& path, DecodedClipSamples& samples) {
  if (clip < FirstIntroClip || clip > LastIntroClip) return ClipAhead::NotAhead;
  std::unique_lock<std::mutex> held(D.lock);
  ClipSlot& slot = D.slots[clip];
  if (slot.state == SlotState::None || slot.state == SlotState::Taken || slot.path != path) return ClipAhead::NotAhead;
  D.changed.wait(held, [&] {
    return slot.state == SlotState::Decoded || slot.state == SlotState::Failed || slot.state == SlotState::InBuffer;
  });
  const SlotState state = slot.state;
  samples = std::move(slot.samples);
  slot.samples = {};
  slot.state = SlotState::Taken;
  if (state == SlotState::InBuffer) return ClipAhead::InBuffer;
  return state == SlotState::Decoded ? ClipAhead::Decoded : ClipAhead::NotAhead;
}

bool awaitClipsReadyThrough(int32_t clip, int32_t budgetMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  std::unique_lock<std::mutex> held(D.lock);
  const auto through = [&] {
    for (int32_t c = D.first; c <= std::min(clip, D.last); ++c)
      if (!ready(D.slots[c])) return false;
    return true;
  };
  return D.changed.wait_until(held, deadline, through);
}

void stopClipDecoding() {
  {
    std::lock_guard<std::mutex> held(D.lock);
    D.stopping = true;
  }
  D.changed.notify_all();
  for (std::thread& thread : D.threads) thread.join();
  D.threads.clear();
  std::lock_guard<std::mutex> held(D.lock);
  for (ClipSlot& slot : D.slots) slot = {};
  D.buffers = nullptr;
  D.device = nullptr;
}

int32_t clipDecodingThreads(int32_t hardwareThreads) {
  return std::clamp(hardwareThreads - 1, 1, MostDecodingThreads);
}
