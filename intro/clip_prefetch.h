// The introduction's Ogg clips decoded ahead of the loading frames that hand them to OpenAL. Decoding the
// narration takes several times longer than the thirteen frames the loading gives the clips, so from the first
// loading frame on, threads of their own decode the clips in the order the frames ask for them; a clip's frame
// then only hands its samples over, waiting for them when they are not there yet. Every buffer is still filled
// in its own frame of the schedule; only the decoding moved.
//
// These threads are the program's only ones besides the GLUT thread: they read files and decode, and touch
// nothing else of the program's.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <vector>

struct DecodedClipSamples {
  std::vector<uint8_t> bytes;  // 16-bit signed little-endian samples
  int32_t sampleRate = 0;
  ALenum format = 0;
};

// Decodes the files of clips first..last (paths indexed by clip number), a clip each thread at a time in
// increasing order; a decoding still running from before is stopped first.
void startClipDecoding(const std::string* paths, int32_t first, int32_t last, int32_t threadCount);
// Moves out the samples of a clip decoded ahead from path, waiting while its decoding runs; false when the clip
// was not decoded ahead from that path or its decoding failed: the caller then decodes the file itself (and
// reports the failure as it would have).
bool takeDecodedClip(int32_t clip, const std::string& path, DecodedClipSamples& samples);
// Waits until every clip from the first to `clip` is decoded (or failed), at most budgetMs; whether they are.
bool awaitClipsDecodedThrough(int32_t clip, int32_t budgetMs);
// Stops the threads after their current clip and frees every clip not taken.
void stopClipDecoding();

// Pure: the threads that decode on a machine with that many: all but the GLUT thread's, one to four.
int32_t clipDecodingThreads(int32_t hardwareThreads);
