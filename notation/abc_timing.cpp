// The completing passes of the ABC reader and the count syllables.
#include "notation/abc_timing.h"

#include "platform/rounding.h"

namespace {

// notes this short or shorter carry a second beam; completeSecondBeam changes no longer note, and
// compares both neighbours against this same bound.
inline constexpr int32_t SixteenthTicks = 4;  // notes this short or shorter carry a second beam
// The first mark of a triplet's second and third notes stands this far before the grid tick.
inline constexpr double TripletMiddleLead = 8.0 / 3.0;
// The last note's mark stands half as far before its grid tick as a middle note's. With a grid
// step of 4 ticks and a triplet of 8-tick notes, buildCountMarks subtracts these leads and puts
// the marks at 8 - 8/3 = 5.33 and 12 - 4/3 = 10.67, where the second and third notes begin.
inline constexpr double TripletLastLead = 4.0 / 3.0;

// Beat 0 of the bar speaks '1' and beat 3 speaks '4'; the result is a digit only for beats 0 to 8.
char beatSyllable(int32_t beatInBar) { return static_cast<char>('1' + beatInBar); }

// Kind of a mark on grid tick x (pickup included): beat number, '+', 'e' or 'a'.
int32_t gridMarkKind(int64_t x, const CountGrid& grid) {
  // With a grid of beat 16, half beat 8 and step 4, x = 0 or 16 is a beat number and x = 8 is '+'.
  // The beat test must come first because every beat is also a multiple of the half beat.
  if (x % grid.beat == 0) return BeatNumberMark;
  if (x % grid.halfBeat == 0) return AndMark;
  // The step index x / step is paired up and its parity picks the syllable: x = 4 gives (1 + 1) /
  // 2 = 1, odd, so 'e'; x = 12 gives (3 + 1) / 2 = 2, even, so 'a'.
  return ((x / grid.step + 1) / 2) % 2 == 1 ? EeMark : AhMark;
}

// Turns slur marks into tie marks where neighbouring records share a noteIndex. A starting or
// inner slur mark followed by the same pitch becomes TieStarts or TiedBothSides, and an ending
// slur mark after the same pitch becomes TieEnds; a record whose neighbour differs keeps its
// tieMark.
void completeTie(AbcNote* table, int32_t count, int32_t i) {
  AbcNote& record = table[i];
  // i < count keeps i + 1 within records 0..count, so the closing record can be read but nothing
  // past it.
  if ((record.slurMark == SlurStarts || record.slurMark == InsideSlur) && i < count &&
      table[i + 1].noteIndex == record.noteIndex) {
    record.tieMark = record.slurMark == SlurStarts ? TieStarts : TiedBothSides;
  }
  if (record.slurMark == SlurEnds && i > 0 && table[i - 1].noteIndex == record.noteIndex) record.tieMark = TieEnds;
}

// Only notes of at most SixteenthTicks change. A beam start or end simply takes its second-beam
// form, and an inner beam note picks its form from its neighbours' lengths.
void completeSecondBeam(AbcNote* table, int32_t count, int32_t i) {
  AbcNote& record = table[i];
  if (record.durationTicks > SixteenthTicks) return;
  const bool previousShort = i > 0 && table[i - 1].durationTicks <= SixteenthTicks;
  const bool nextShort = i < count && table[i + 1].durationTicks <= SixteenthTicks;
  switch (record.beamMark) {
    case BeamStarts:
      record.beamMark = SecondBeamStarts;
      break;
    case InsideBeam:
      // An inner note after a longer note sends its second beam to the next note. After a short
      // note it runs through when the next note is short too, and otherwise takes the form from
      // the previous note.
      if (!previousShort) {
        record.beamMark = SecondBeamToNext;
      } else {
        record.beamMark = nextShort ? SecondBeamThrough : SecondBeamFromPrevious;
      }
      break;
    case BeamEnds:
      record.beamMark = SecondBeamEnds;
      break;
    default:
      break;
  }
}

// The q notes from a tuplet mark form the tuplet; records past the closing one are not the song's.
void markTuplet(AbcNote* table, int32_t count, int32_t i) {
  // For record 5 with tupletSize 3, records 5, 6 and 7 become first, inside and last. A size of 1
  // marks only the first, since last then equals i.
  const int32_t size = table[i].tupletSize;
  if (size <= 0) return;
  table[i].tupletPosition = FirstOfTuplet;
  // The sum is taken in 64 bits, so a large tupletSize cannot overflow before the bounds below are
  // checked.
  const int64_t last = static_cast<int64_t>(i) + size - 1;
  for (int32_t j = i + 1; j <= count && j < last; ++j) table[j].tupletPosition = InsideTuplet;
  // Positions past count are not written, so a tuplet that runs past the closing record gets no
  // last note.
  if (last > i && last <= count) table[last].tupletPosition = LastOfTuplet;
}

}  // namespace

char countSyllableOf(int32_t kind, int32_t beatInBar) {
  switch (kind) {
    case BeatNumberMark: return beatSyllable(beatInBar);
    case AndMark: return '+';
    case EeMark: return 'e';
    case AhMark: return 'a';
    case TripletMiddleMark: return 't';
    case TripletLastMark: return 'l';
    default: return NoCountSyllable;
  }
}

// The divisions run in long double and only the results are rounded half to even. A beat unit that
// does not divide the tick counts therefore rounds each field rather than truncating it.
CountGrid countGridOf(int32_t beatUnit) {
  const long double unit = beatUnit;
  return {platform::roundHalfEven32(TicksPerWhole / unit), platform::roundHalfEven32(TicksPerWhole / 2 / unit),
          platform::roundHalfEven32(TicksPerQuarter / unit)};
}

// The three helpers run before the position step. Record i may open a tuplet itself, and later
// records read the positions that markTuplet wrote for them on earlier calls.
void completeAbcTiming(AbcNote* table, int32_t count) {
  double position = 0.0;
  double tupletStart = 0.0;
  bool tupletEnded = false;
  for (int32_t i = 0; i <= count; ++i) {
    completeTie(table, count, i);
    completeSecondBeam(table, count, i);
    markTuplet(table, count, i);
    AbcNote& record = table[i];
    // Record 0 starts at tick 0, and RunningTupletSize is taken from it either way. If it opens a
    // tuplet, tupletStart's initial 0.0 is already its start.
    if (i == 0) {
      RunningTupletSize = record.tupletSize;
      record.startTick = 0.0;
      continue;
    }
    const double previousLength = table[i - 1].durationTicks;
    if (record.tupletPosition == NotInTuplet || record.tupletPosition == FirstOfTuplet) {
      // After a tuplet, the next note starts twice its last note's length after the tuplet's start.
      if (tupletEnded) {
        // Example: a triplet of 8-tick notes opening at tick 0 puts its notes at 0, 5.33 and 10.67
        // through the step below. The note after it then starts at 0 + 2 × 8 = 16, not at 10.67 +
        // 8.
        position = tupletStart + 2 * previousLength;
        tupletEnded = false;
      } else {
        position += previousLength;
      }
      if (record.tupletPosition == FirstOfTuplet) {
        RunningTupletSize = record.tupletSize;
        tupletStart = position;
      }
    } else {
      // Inside a tuplet each step is the previous written length scaled by 2 / RunningTupletSize,
      // the size set by the tuplet's first record.
      position += 2 * previousLength / RunningTupletSize;
      if (record.tupletPosition == LastOfTuplet) tupletEnded = true;
    }
    record.startTick = position;
  }
}

int32_t findPickupTicks(const AbcNote* table, int32_t count, int32_t beatsPerBar, int32_t beatUnit) {
  int32_t firstBar = -1;
  // firstBar stays -1 when no record before count has a bar line. The sum loop then does not run
  // and the result is 0.
  for (int32_t i = 0; i < count && firstBar < 0; ++i) {
    if (table[i].barLineKind != 0) firstBar = i;
  }
  int64_t sum = 0;
  for (int32_t i = 0; i < firstBar; ++i) {
    // The last note of a tuplet is left out of the sum.
    if (table[i].tupletPosition != LastOfTuplet) sum += table[i].durationTicks;
  }
  const int64_t bar = static_cast<int64_t>(TicksPerWhole / beatUnit) * beatsPerBar;
  // Example: a bar of 48 ticks with 16 ticks before the first bar line gives a pickup of 32. A sum
  // of 0, or of 48 or more, gives 0.
  return sum > 0 && sum < bar ? static_cast<int32_t>(bar - sum) : 0;
}

// Each record gets a first mark at the current grid tick, then one filler mark per grid step up to
// the tick where it ends. A tuplet's inner and last records give their grid step back, so their
// marks fall between the grid marks around them.
int32_t buildCountMarks(AbcNote* table, int32_t count, CountMark* marks, int32_t highestMarkIndex,
                        int32_t& markCount, int32_t beatsPerBar, int32_t beatUnit, int32_t pickupTicks) {
  const CountGrid grid = countGridOf(beatUnit);
  const int64_t pickup = pickupTicks;
  int64_t gridTick = 0;
  int32_t k = 0;
  double previousEnd = 0.0;
  double runningSum = 0.0;
  double tupletStart = 0.0;
  int32_t tupletSize = 3;
  int32_t noteInTuplet = 0;
  for (int32_t n = 0; n <= count; ++n) {
    AbcNote& record = table[n];
    // The bound is checked before each write. A table that fills up returns the record at which it
    // did and leaves markCount alone.
    if (k > highestMarkIndex) return n;
    CountMark& first = marks[k];
    first = CountMark{};
    record.countMarkIndex = k;
    first.noteIndex = n;
    // A record reached by a tie from the one before has no onset of its own.
    first.onsetHere = record.tieMark == NoTie || record.tieMark == TieStarts;
    // The very first mark never shows a bar line, even when record 0 carries one.
    const bool barLine = record.barLineKind != 0 && k != 0;
    first.barLineHere = barLine;
    first.barSpacingStep = barLine ? record.barSpacingStep : 0;
    first.inTuplet = record.tupletPosition != NotInTuplet;
    first.barSpacingTotal = record.barSpacingTotal;
    first.playedAtMs = NotPlayedYet;
    if (record.tupletPosition == InsideTuplet) {
      first.kind = TripletMiddleMark;
      first.startTick = gridTick - TripletMiddleLead;
    } else if (record.tupletPosition == LastOfTuplet) {
      first.kind = TripletLastMark;
      first.startTick = gridTick - TripletLastLead;
    } else {
      first.kind = gridMarkKind(gridTick + pickup, grid);
      // A beat number counts from where the note before ended; the other marks carry the beat they fall in.
      if (first.kind == BeatNumberMark) {
        // A beat number takes its beat from where the previous record ended, rounded half to even,
        // and not from the grid tick. Example: pickup 0, beat 16, four beats per bar and a
        // previous end of 32 give beat 2, spoken '3'.
        first.beatInBar = static_cast<int32_t>(
            (platform::roundHalfEven(pickup + static_cast<long double>(previousEnd)) / grid.beat) % beatsPerBar);
      } else {
        // Example: with pickup 0 and beat 16, grid tick 40 lies in beat 2, so a 4-beat bar gives
        // beatInBar 2 for its '+'.
        first.beatInBar = static_cast<int32_t>(((gridTick + pickup) / grid.beat) % beatsPerBar);
      }
      first.startTick = static_cast<double>(gridTick);
    }
    first.syllable = countSyllableOf(first.kind, first.beatInBar);
    ++k;
    gridTick += grid.step;

    // Where the note ends; inside a tuplet of q notes note j ends 2 j / q of the written lengths after
    // the tuplet's start (thirds for a triplet), and the grid steps back to count on.
    const double length = record.durationTicks;
    double end = 0.0;
    switch (record.tupletPosition) {
      case NotInTuplet:
        runningSum += length;
        end = runningSum;
        break;
      case FirstOfTuplet:
        tupletStart = runningSum;
        tupletSize = record.tupletSize;
        noteInTuplet = 1;
        runningSum += length;
        // Example for a triplet (q = 3) of 8-tick notes opening at 0: the first note ends at 8 -
        // 8/3 = 5.33, the second at 16 - 2 × 8/3 = 10.67, and the last (below) at 0 + 2 × 8 = 16.
        end = runningSum - noteInTuplet * length * (tupletSize - 2) / tupletSize;
        break;
      case InsideTuplet:
        ++noteInTuplet;
        runningSum += length;
        end = runningSum - noteInTuplet * length * (tupletSize - 2) / tupletSize;
        // Inner and last records give back the step their first mark took, so the mark at a tuplet
        // onset uses up no grid tick.
        gridTick -= grid.step;
        break;
      default:  // LastOfTuplet
        runningSum = tupletStart + 2 * length;
        end = runningSum;
        gridTick -= grid.step;
        break;
    }
    previousEnd = end;

    // Filler marks cover every grid tick before the record's end. With step 4, an 8-tick note
    // starting at 0 gets its own mark at 0 and a filler 'e' at 4.
    while (gridTick < end) {
      if (k > highestMarkIndex) return n;
      CountMark& mark = marks[k];
      mark = CountMark{};
      mark.noteIndex = n;
      // k is at least 1 here, since the record's first mark was just written.
      mark.inTuplet = marks[k - 1].inTuplet;
      mark.barSpacingTotal = record.barSpacingTotal;
      mark.playedAtMs = NotPlayedYet;
      mark.kind = gridMarkKind(gridTick + pickup, grid);
      mark.beatInBar = static_cast<int32_t>(((gridTick + pickup) / grid.beat) % beatsPerBar);
      mark.syllable = countSyllableOf(mark.kind, mark.beatInBar);
      mark.startTick = static_cast<double>(gridTick);
      gridTick += grid.step;
      ++k;
    }
    // A tied-to record gets no count syllable, even though its mark has one.
    record.countSyllable = first.onsetHere ? first.syllable : NoCountSyllable;
  }
  // markCount is written only when every record fit.
  markCount = k;
  return -1;
}
