// The page turn's steps.
#include "singing/sheet_shift.h"

#include <cmath>
#include <limits>

#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/globals.h"
#include "singing/replay_state.h"

namespace {
// This value is both the width cap and the width of a sheet that does not move, and
// startSheetShiftAt needs the clock this far past the view's start.
constexpr int32_t UnturnablePage = std::numeric_limits<int32_t>::max() / 2;

// round(elapsed / duration x width); a phase of no duration is over as soon as it starts.
bool phaseOver(int32_t elapsed, int32_t& ramp) {
  if (SheetShift.duration <= 0) return true;
  // Example: elapsed 700 of a 1400 duration with width 7000 gives a ramp of 3500.
  ramp = platform::roundHalfEven32(static_cast<long double>(elapsed) / SheetShift.duration * SheetShift.width);
  return false;
}

void slideView(int32_t offset) {
  SheetView.start = SheetShift.startTime - offset;
  // FirstVisibleNote only moves forward, past notes whose wait mark is earlier than the new start,
  // and it stops at the first note without a wait mark.
  while (FirstVisibleNote < SongNoteCount && SongNotes[FirstVisibleNote].waitMarkMs != NoWaitMark &&
         SongNotes[FirstVisibleNote].waitMarkMs < SheetView.start) {
    FirstVisibleNote += 1;
  }
  SheetView.spacedStart = SheetView.start + SongNotes[FirstVisibleNote].barSpacing;
}
}  // namespace

void resetSheetShift() {
  const long double speed = SheetScrollSpeed;
  const bool moves = std::isfinite(speed) && speed > 0.0L;
  // Width is the song time a page spans: speed 0.1 gives 7000, and then a duration of 1400.
  SheetShift.width = moves ? platform::roundHalfEven32(std::fmin(SheetPageWidthPixels / speed, UnturnablePage))
                           : UnturnablePage;
  SheetShift.duration = platform::roundHalfEven32(SheetShift.width / SheetShiftPhaseParts);
  SheetShift.offset = 0;
  SheetShift.active = 0;
  SheetShift.rising = 0;
}

void startSheetShiftAt(int32_t c) {
  if (SheetShift.active || c - SheetView.start < SheetShift.width) return;
  SheetShift.active = 1;
  SheetShift.rising = 1;
  SheetShift.startTime = c;
}

void stepSheetShiftAt(int32_t c) {
  if (!SheetShift.active) return;
  int32_t ramp = 0;
  if (SheetShift.rising) {
    if (phaseOver(c - SheetShift.startTime, ramp)) {
      SheetShift.offset = SheetShift.width;
      SheetShift.rising = 0;
      return;
    }
    SheetShift.offset = ramp;
    // The rising phase ends on the first step whose ramp passes the width, which leaves the offset
    // slightly above it, e.g. 7005 one ms past a 1400 duration.
    if (SheetShift.offset > SheetShift.width) SheetShift.rising = 0;
    return;
  }
  // Falling time is counted from startTime + duration, not from the step on which rising actually
  // ended.
  if (phaseOver(c - (SheetShift.startTime + SheetShift.duration), ramp)) {
    SheetShift.active = 0;
    return;
  }
  SheetShift.offset = SheetShift.width - ramp;
  // The step that brings the offset to 0 ends the shift without sliding, so the view keeps the
  // last positive offset.
  if (SheetShift.offset <= 0) {
    SheetShift.active = 0;
    return;
  }
  slideView(SheetShift.offset);
}

void startSheetShift() { startSheetShiftAt(CaptureClock); }
void stepSheetShift() { stepSheetShiftAt(CaptureClock); }
