// The introduction's Ogg clips made ready ahead of the loading frames that load them. Decoding the narration
// and handing it to OpenAL take several times longer than the thirteen frames the loading gives the clips, so
// from the first loading frame on, threads of their own decode the clips in the order the frames ask for them,
// and once the clips' buffer names exist (frame 65) they also fill the buffers, each through an OpenAL context
// of its own (so that no OpenAL error of theirs reaches the program's checks). A clip's frame then finds its
// buffer filled, or hands the samples over itself, waiting only for a clip not decoded yet; the frame does not
// end before its clips are loaded, as the schedule has it.
//
// These threads are the program's only ones besides the GLUT thread: they read files, decode and fill the
// clips' buffers, and touch nothing else of the program's.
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

// How a clip decoded ahead comes to its loading frame.
enum class ClipAhead : int32_t {
  NotAhead = 0,  // not decoded ahead from that path, or its decoding failed: the frame decodes the file itself
  Decoded = 1,   // the samples, for the frame to hand to the buffer
  InBuffer = 2,  // already in the clip's buffer
};

// Decodes the files of clips first..last (paths indexed by clip number), a clip each thread at a time in
// increasing order; with a device, the threads fill the buffers once fillClipBuffers names them. A decoding still
// running from before is stopped first.
void startClipDecoding(const std::string* paths, int32_t first, int32_t last, int32_t threadCount, ALCdevice* device);
// The clips' buffer names (indexed by clip number), which stay valid until stopClipDecoding.
void fillClipBuffers(const ALuint* buffers);
// How the clip decoded ahead from path comes to its frame (samples moved out for Decoded); waits while the clip
// is decoded or filled into its buffer.
ClipAhead takeDecodedClip(int32_t clip, const std::string& path, DecodedClipSamples& samples);
// Waits until every clip from the first to `clip` is ready for its frame, at most budgetMs; whether they are.
// Ready is decoded (or failed) until the buffers are named, then in its buffer (or left to the frame).
bool awaitClipsReadyThrough(int32_t clip, int32_t budgetMs);
// Stops the threads after their current clip and frees every clip not taken.
void stopClipDecoding();

// Pure: the threads that decode on a machine with that many: all but the GLUT thread's, one to four.
int32_t clipDecodingThreads(int32_t hardwareThreads);
