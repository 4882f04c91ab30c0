// The lip-sync scripts' lookup and drawing.
#include "intro/lip_sync.h"

#include "intro/intro_stops.h"
#include "intro/teacher.h"
#include "shell/halt.h"

constinit const LipSyncScript ScriptOne = {ScriptOneRows, ScriptOneRowCount};
constinit const LipSyncScript ScriptTwo = {ScriptTwoRows, ScriptTwoRowCount};

const LipSyncRow& lipSyncRowOf(const LipSyncScript& script, int32_t frame) {
  // The rows are contiguous and ascending: the first whose last frame reaches the frame holds it.
  int32_t low = 0;
  int32_t high = script.count - 1;
  // count <= 0 is tested first, so with an empty script rows[high] (index -1) is never read. A
  // frame before the first row or after the last halts with LipSyncFrameStop.
  if (script.count <= 0 || frame < script.rows[0].first || frame > script.rows[high].last) {
    haltWithStop(0, LipSyncFrameStop);
  }
  // Binary search for the first row whose last frame reaches frame. For rows ending at 10, 20 and
  // 30, frame 15 narrows high to 1, then low to 1, giving row 1. A gap between rows would return
  // the following row.
  while (low < high) {
    const int32_t middle = (low + high) / 2;
    if (script.rows[middle].last < frame) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return script.rows[low];
}

TeacherLayers lipSyncLayers(const LipSyncScript& script, int32_t frame) {
  const LipSyncRow& row = lipSyncRowOf(script, frame);
  const int32_t f = frame - row.first;
  const TalkInterval* talk = row.talk;
  // With one interval only talk[0].end is read, so talking always counts from f = 0.
  if (row.intervalCount <= 1) return talkingCyclesLayers(row.pose, f, talk[0].end, RestingMouth);
  return talkingIntervalsLayers(row.pose, f, talk[0].end, RestingMouth, talk[1].start, talk[1].end, RestingMouth,
                                talk[2].start, talk[2].end, RestingMouth);
}

void drawZibboScriptOne(int32_t x, int32_t y, int32_t frame) {
  IntroPaint->teacher(x, y, lipSyncLayers(ScriptOne, frame));
}

void drawZibboScriptTwo(int32_t x, int32_t y, int32_t frame) {
  IntroPaint->teacher(x, y, lipSyncLayers(ScriptTwo, frame));
}
