// The passes that complete an ABC table once its symbols are read: ties, second beams, tuplet
// positions and tick positions; the pickup bar; the count syllables of the melody.
#pragma once

#include <cstdint>

#include "notation/song_model.h"

// The count grid of a beat unit: a beat, half a beat and the grid step in ticks, each rounded halves
// to even. The step is 0 for beat units above 16, which leave no grid to count on.
struct CountGrid {
  int32_t beat;
  int32_t halfBeat;
  int32_t step;
};
CountGrid countGridOf(int32_t beatUnit);

// The syllable a count mark of kind speaks: '1' + beatInBar for a beat number, '+', 'e', 'a', 't', 'l'.
char countSyllableOf(int32_t kind, int32_t beatInBar);

// One pass over records 0..count (the closing record included): tieMark, second-beam forms of
// beamMark, tupletPosition and startTick. Sets RunningTupletSize as it goes.
void completeAbcTiming(AbcNote* table, int32_t count);

// What the first bar lacks: the bar length minus the ticks before the first bar line, 0 when that
// sum is 0, a full bar or more, or there is no bar line.
int32_t findPickupTicks(const AbcNote* table, int32_t count, int32_t beatsPerBar, int32_t beatUnit);

// The count syllables of records 0..count into marks, and each record's countMarkIndex and
// countSyllable. The beat unit must leave a grid (countGridOf(beatUnit).step > 0) and beatsPerBar
// must be above 0. Returns -1, or the record whose marks would pass highestMarkIndex (marks up to
// that record are written, markCount is left as it was).
int32_t buildCountMarks(AbcNote* table, int32_t count, CountMark* marks, int32_t highestMarkIndex,
                        int32_t& markCount, int32_t beatsPerBar, int32_t beatUnit, int32_t pickupTicks);
