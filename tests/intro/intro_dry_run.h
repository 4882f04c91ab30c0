// The dry run of the introduction: screen 8 driven frame by frame in process, without a window or a sound
// device. Its painter and ports record what each frame draws and cues (sounds, pictures, voices), so that a
// test can play the loading, a topic or the whole lesson in a second and check what happened when.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "intro/topic_engine.h"

namespace dry_run {

// One displayed frame: the state and clock it began with and, in order, what it cued and drew.
struct Frame {
  int32_t state;
  int32_t clock;
  std::vector<std::string> cues;   // "clip 4", "stop 1", "pack Images0", "picture 190x210", "sine 440.00", ...
  std::vector<std::string> draws;  // "teacher 580 390 stills:3 none:0", "bubble-text 615 605 'Dartvel ...'", ...
  bool has(std::string_view prefix) const;       // a draw that starts with the text
  bool cued(std::string_view prefix) const;      // a cue that starts with the text
  int32_t count(std::string_view prefix) const;  // cues and draws that start with the text
};

// Binds the recorders, builds the widgets, and enters screen 8 as the lesson loading does for lesson 1.
void start();
// Gives the program's painter and ports back and points every topic at its own script again.
void stop();
// One display call; an empty record when the frame drew nothing (state 1, or an action ran).
Frame frame();
// Frames until the condition holds after one of them, at most limit frames; returns all of them.
std::vector<Frame> runUntil(const std::function<bool()>& done, int32_t limit);
// Runs the loading and state 1: the next frame is topic 1's first.
std::vector<Frame> runLoading();
// Plays topic t from its first frame as ">>" or "<<" would enter it (both entries included), up to the
// frame that leaves it; at most limit frames.
std::vector<Frame> playTopic(int32_t topic, int32_t limit);

// A button of the screen released under the pointer, as GLUT hands it to the handlers.
void clickButton(const struct Widget& button);
void pressReturn();

// The loading music's decoding ends at the polls-th look of a loading frame (two: the next frame's first look).
void decodeMusicIn(int32_t polls);

// The recorders' counts since start: pictures read into textures (not those read past), textures deleted and
// still alive, clips loaded.
struct MediaCounts {
  int32_t picturesRead;
  int32_t texturesDeleted;
  int32_t texturesAlive;  // read and not yet deleted
  int32_t deletedNotAlive;  // deletions of names that were never read or already deleted
  int32_t clipsLoaded;
  int32_t clipBufferSets;  // sets of 290 names made and not deleted
  int32_t clipsPlayedUnkept;  // clip cues whose clip was neither kept ahead nor loaded
  int32_t clipSetsKept;       // the sets of clips to keep handed over
};
MediaCounts mediaCounts();
// The clips the screen last asked to keep.
std::set<int32_t> keptClips();

}  // namespace dry_run
