// The lip-sync scripts: the teacher's pose and talking intervals for every frame of the topics after the
// first, as two tables of frame ranges on the script clock (script one for topics 2 to 14, script two for
// topics 15 to 22). Every row rests with mouth 3 between and after its talking intervals.
#pragma once

#include <cstdint>

#include "intro/intro_paint.h"

inline constexpr int32_t TalkIntervalCapacity = 3;

struct TalkInterval {
  int32_t start;  // frames after the row's first frame; talking while start <= f < end
  int32_t end;
};

struct LipSyncRow {
  int32_t first;  // frames of the script clock, inclusive
  int32_t last;
  int32_t pose;   // 0..4
  int32_t intervalCount;
  TalkInterval talk[TalkIntervalCapacity];  // the missing ones (0, 0)
};

struct LipSyncScript {
  const LipSyncRow* rows;
  int32_t count;
};

inline constexpr int32_t ScriptOneRowCount = 206;
inline constexpr int32_t ScriptTwoRowCount = 236;
extern const LipSyncRow ScriptOneRows[ScriptOneRowCount];  // frames 1071..20477
extern const LipSyncRow ScriptTwoRows[ScriptTwoRowCount];  // frames 1..15666
extern const LipSyncScript ScriptOne;
extern const LipSyncScript ScriptTwo;

// Pure: the row whose range holds frame; a frame outside the script halts with 7026.
const LipSyncRow& lipSyncRowOf(const LipSyncScript& script, int32_t frame);
// Pure: the teacher's layers at frame of the script.
TeacherLayers lipSyncLayers(const LipSyncScript& script, int32_t frame);

// The teacher at (x, y) as the script shows it at frame (IntroFrameClock).
void drawZibboScriptOne(int32_t x, int32_t y, int32_t frame);
void drawZibboScriptTwo(int32_t x, int32_t y, int32_t frame);
