// The walk over the song's three runs by a play cursor, shared by the layers that split the song by the
// melody's or the chords' cursor (bar lines, accidentals, decorations, the text rows): past events at the
// time they were played, the one just started at its note time, and the upcoming ones at their scheduled
// time up to the sheet's right end.
#pragma once

#include <cstdint>

#include "notation/song_model.h"
#include "singing/replay_state.h"
#include "singing/sheet_geometry.h"

// Whether a past event is drawn only while its played-at time lies in the view.
enum PastRunTest : int32_t { PastInView = 0, PastAlways = 1 };
// How the upcoming run meets the sheet's right end: it stops there, skips what lies beyond, or ignores it.
enum UpcomingRunEnd : int32_t { StopAtSheetEnd = 0, SkipPastSheetEnd = 1, NoSheetEnd = 2 };
struct PlayRuns {
  int32_t pastTest;
  int32_t upcomingEnd;
  int32_t lastIndex;  // the last event of the upcoming run
};

// visit(index, run style, time ms) for events 0 .. cursor - 2 (past), cursor - 1 (current; event 0 while the
// cursor is 0) and the rest up to runs.lastIndex (upcoming). The current event is visited while it lies
// within the table (index <= runs.lastIndex).
template <typename Visit>
void visitPlayRuns(const SongNote* table, int32_t cursor, const PlayRuns& runs, Visit visit) {
  const int32_t current = cursor > 0 ? cursor - 1 : 0;
  const int32_t viewEnd = SheetView.start + SheetViewSpan;
  for (int32_t n = 0; n < current && n <= runs.lastIndex; ++n) {
    const int32_t played = table[n].waitMarkMs;
    if (runs.pastTest == PastInView && played < SheetView.start) continue;
    visit(n, static_cast<int32_t>(PastStyle), played);
  }
  if (current <= runs.lastIndex) visit(current, static_cast<int32_t>(CurrentStyle), noteTimeOf(table[current], SongTimeOffset));
  for (int32_t n = current + 1; n <= runs.lastIndex; ++n) {
    const int32_t scheduled = scheduledTimeOf(table[n], SongTimeOffset);
    if (runs.upcomingEnd != NoSheetEnd && scheduled >= viewEnd) {
      if (runs.upcomingEnd == StopAtSheetEnd) break;
      continue;
    }
    visit(n, static_cast<int32_t>(UpcomingStyle), scheduled);
  }
}
