// The introduction's narration in its buffers only around its cues: the screen names, frame by frame, the clips
// it will play soon (keepClips), and threads of their own decode those not in their buffers yet and, once the
// buffers' names exist (fillClipBuffers), fill them, each through an OpenAL context of its own (so that no
// OpenAL error of theirs reaches the program's checks); a clip no longer named loses its samples. A frame that
// loads or plays a clip takes it from here (takeDecodedClip): in its buffer, or its samples to hand over, or
// nothing, and the frame decodes the file itself, waiting only for a clip being decoded or filled.
//
// These threads read files, decode and fill the clips' buffers, and touch nothing else of the program's; they
// run at a lower priority than the frames.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <vector>

struct DecodedClipSamples {
  std::vector<uint8_t> bytes;  // 16-bit signed little-endian samples
  int32_t sampleRate = 0;
  ALenum format = 0;
};

// How a clip comes to the frame that loads it.
enum class ClipAhead : int32_t {
  NotAhead = 0,  // not decoded ahead from that path, or its decoding failed: the frame decodes the file itself
  Decoded = 1,   // the samples, for the frame to hand to the buffer
  InBuffer = 2,  // already in the clip's buffer
};

// Keeps the clips first..last (paths indexed by clip number), none of them wanted yet, with threadCount
// threads; with a device, the threads fill the buffers once fillClipBuffers names them. A keeping still running
// from before is stopped first.
void startClipKeeping(const std::string* paths, int32_t first, int32_t last, int32_t threadCount, ALCdevice* device);
// The clips' buffer names (indexed by clip number), which stay valid until stopClipDecoding.
void fillClipBuffers(const ALuint* buffers);
// The clips to hold, in the order they are needed: the threads decode and fill those not held yet; every other
// kept clip in its buffer loses its samples (on the calling thread, with the current context), and every other
// clip decoded is dropped. The caller names the clip a source holds among them.
void keepClips(const std::vector<int32_t>& clips);
// How clip comes to its frame (samples moved out for Decoded), which then holds it; waits while the clip is
// decoded or filled. A clip of another path, or outside the kept ones, is NotAhead.
ClipAhead takeDecodedClip(int32_t clip, const std::string& path, DecodedClipSamples& samples);
// Whether a clip is held in its buffer (for the frames that play it).
bool clipInBuffer(int32_t clip);
// Waits until every clip kept is ready for its frame, at most budgetMs; whether they are. Ready is decoded (or
// failed) until the buffers are named, then in its buffer (or left to the frame).
bool awaitKeptClips(int32_t budgetMs);
// Stops the threads after their current clip and frees every clip's samples not handed over.
void stopClipDecoding();

// Pure: the threads that decode for a process that may run on that many CPUs: all but the GLUT thread's, one
// to four.
int32_t clipDecodingThreads(int32_t cpus);
