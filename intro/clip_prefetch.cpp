// The clips' slots and the threads that decode and fill them: one lock guards the slots, and one condition wakes
// both a frame waiting for a clip and a thread waiting for work.
//
// A slot's states:  None -> Waiting -> Decoding -> Decoded -> Filling -> InBuffer
//                                               -> Failed     (the frame decodes the file itself and reports it)
//                   a frame that takes a clip leaves it InBuffer (it fills what is not there yet); a clip no
//                   longer wanted goes back to None, losing its samples or its buffer's.
#include "intro/clip_prefetch.h"

#include <AL/alext.h>
#include <sys/resource.h>
#include <unistd.h>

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
constexpr int ThreadNiceness = 10;  // below the frames: the clips are wanted well ahead of their cues
constexpr ALsizei EmptyBufferRate = 22050;  // Hz of a buffer let go: any rate, as it holds no sample

enum class SlotState : int32_t {
  None = 0,
  Waiting,
  Decoding,
  Decoded,
  Failed,
  Filling,
  InBuffer,
};

struct ClipSlot {
  SlotState state = SlotState::None;
  bool wanted = false;
  bool fillFailed = false;
  std::string path;
  DecodedClipSamples samples;
};

// --- kept for the program's life: the clips of one entry of the screen. Never destroyed: a halt ends the
// program while threads may run, and they are stopped by an exit handler before anything else goes ---
struct ClipKeeping {
  ClipSlot slots[LastIntroClip + 1];
  std::vector<int32_t> wanted;  // in the order they are needed
  std::vector<std::thread> threads;
  std::mutex lock;
  std::condition_variable changed;
  int32_t first = 0;
  int32_t last = 0;
  ALCdevice* device = nullptr;
  const ALuint* buffers = nullptr;
  bool stopping = false;
};
ClipKeeping& D = *new ClipKeeping;
bool ExitHandlerSet = false;

bool inRange(int32_t clip) { return clip >= D.first && clip <= D.last && D.last > 0; }

// Work for a thread, under the lock: the first wanted clip to fill (a thread with a context of its own, once the
// buffers are named), else the first wanted clip to decode; 0 when there is none now.
struct Work {
  int32_t clip;
  bool fill;
};
Work nextWork(bool canFill) {
  if (canFill && D.buffers != nullptr) {
    for (int32_t clip : D.wanted) {
      if (inRange(clip) && D.slots[clip].state == SlotState::Decoded && !D.slots[clip].fillFailed) return {clip, true};
    }
  }
  for (int32_t clip : D.wanted) {
    if (inRange(clip) && D.slots[clip].state == SlotState::Waiting) return {clip, false};
  }
  return {0, false};
}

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
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), ThreadNiceness);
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

// A kept clip no longer wanted, under the lock: its samples go, and its buffer's (with the calling thread's
// context; an error there is the buffer's own and is not left for the program's checks).
void letGo(int32_t clip) {
  ClipSlot& slot = D.slots[clip];
  switch (slot.state) {
    case SlotState::Waiting:
    case SlotState::Failed:
      slot.state = SlotState::None;
      break;
    case SlotState::Decoded:
      slot.samples = {};
      slot.fillFailed = false;
      slot.state = SlotState::None;
      break;
    case SlotState::InBuffer:
      if (D.buffers != nullptr) {
        alGetError();
        alBufferData(D.buffers[clip], AL_FORMAT_MONO16, nullptr, 0, EmptyBufferRate);
        alGetError();
      }
      slot.state = SlotState::None;
      break;
    default:
      break;  // being decoded or filled: let go once it lands
  }
}
}  // namespace

void startClipKeeping(const std::string* paths, int32_t first, int32_t last, int32_t threadCount, ALCdevice* device) {
  stopClipDecoding();
  if (!ExitHandlerSet) {
    std::atexit(stopClipDecoding);
    ExitHandlerSet = true;
  }
  {
    std::lock_guard<std::mutex> held(D.lock);
    D.first = std::max(first, FirstIntroClip);
    D.last = std::min(last, LastIntroClip);
    for (int32_t clip = D.first; clip <= D.last; ++clip) D.slots[clip].path = paths[clip];
    D.device = device;
    D.buffers = nullptr;
    D.wanted.clear();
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

void keepClips(const std::vector<int32_t>& clips) {
  {
    std::lock_guard<std::mutex> held(D.lock);
    for (int32_t clip = D.first; clip <= D.last && D.last > 0; ++clip) D.slots[clip].wanted = false;
    D.wanted.clear();
    for (int32_t clip : clips) {
      if (!inRange(clip) || D.slots[clip].wanted) continue;
      D.slots[clip].wanted = true;
      D.wanted.push_back(clip);
      if (D.slots[clip].state == SlotState::None) D.slots[clip].state = SlotState::Waiting;
    }
    for (int32_t clip = D.first; clip <= D.last && D.last > 0; ++clip) {
      if (!D.slots[clip].wanted && D.slots[clip].state != SlotState::None) letGo(clip);
    }
  }
  D.changed.notify_all();
}

ClipAhead takeDecodedClip(int32_t clip, const std::string& path, DecodedClipSamples& samples) {
  std::unique_lock<std::mutex> held(D.lock);
  if (!inRange(clip) || D.slots[clip].path != path) return ClipAhead::NotAhead;
  ClipSlot& slot = D.slots[clip];
  D.changed.wait(held, [&] { return slot.state != SlotState::Decoding && slot.state != SlotState::Filling; });
  const SlotState state = slot.state;
  slot.state = SlotState::InBuffer;
  if (state == SlotState::InBuffer) return ClipAhead::InBuffer;
  if (state != SlotState::Decoded) return ClipAhead::NotAhead;
  samples = std::move(slot.samples);
  slot.samples = {};
  slot.fillFailed = false;
  return ClipAhead::Decoded;
}

bool awaitKeptClips(int32_t budgetMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  std::unique_lock<std::mutex> held(D.lock);
  const auto ready = [&] {
    for (int32_t clip : D.wanted) {
      const ClipSlot& slot = D.slots[clip];
      const bool decoded = slot.state == SlotState::Decoded || slot.state == SlotState::Failed ||
                           slot.state == SlotState::InBuffer || slot.state == SlotState::None;
      if (!decoded) return false;
      const bool canFill = D.buffers != nullptr && D.device != nullptr;
      if (canFill && slot.state == SlotState::Decoded && !slot.fillFailed) return false;
    }
    return true;
  };
  return D.changed.wait_until(held, deadline, ready);
}

bool clipInBuffer(int32_t clip) {
  std::lock_guard<std::mutex> held(D.lock);
  return inRange(clip) && D.slots[clip].state == SlotState::InBuffer;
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
  D.wanted.clear();
  D.buffers = nullptr;
  D.device = nullptr;
  D.first = D.last = 0;
}

int32_t clipDecodingThreads(int32_t cpus) {
  return std::clamp(cpus - 1, 1, MostDecodingThreads);
}
