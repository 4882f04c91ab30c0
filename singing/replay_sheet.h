// The song sheet of the replay screen: the one routine that composes a frame of the sheet, and the count-off's
// picture sequence shown in its place before a take. The replay screen calls them; they draw and change no
// state of the replay.
#pragma once

#include <cstdint>

#include "singing/replay_state.h"

// One frame of the sheet at view.songTime (ms on the capture clock), with view's melody and chord cursors.
void drawReplaySheet(const SheetFrameView& view);
// Frame 0..23 of the count-off's animation within the current beat, with CountOffBeat.
void drawCountOffAnimation(int32_t frame);
