// The layout tables of the area cells.
#include "grid/render/area_layout.h"

#include <iterator>

#include "grid/model/grid_tables.h"
#include "shell/halt.h"

namespace {

// Borders lie halfway between neighbouring pitches; the outline sits 1.5 to 3 px inside them.
constexpr ShadedCellRow Shaded1200[] = {
    {24, 524, 24, 26, 522, 24},       // C
    {525, 1025, 1025, 526, 1024, 948},  // upper C
};
constexpr ShadedCellRow Shaded600[] = {
    {24, 293, 24, 26, 291, 24},       // C
    {294, 755, 525, 295, 754, 486},   // F#
    {756, 1025, 1025, 757, 1024, 948},  // upper C
};
constexpr ShadedCellRow Shaded300[] = {
    {24, 177, 24, 26, 175, 24},       // C
    {178, 408, 294, 180, 407, 255},   // D#
    {409, 639, 525, 411, 638, 486},   // F#
    {640, 870, 756, 642, 869, 717},   // A
    {871, 1025, 1025, 873, 1024, 948},  // upper C
};
constexpr ShadedCellRow Shaded200[] = {
    {24, 140, 24, 26, 137, 24},       // C (C2 ends at ShortLowestCRight)
    {140, 294, 217, 141, 292, 178},   // D
    {294, 448, 371, 295, 446, 332},   // E
    {448, 602, 525, 449, 600, 486},   // F#
    {602, 756, 679, 603, 754, 640},   // G#
    {756, 910, 833, 757, 908, 794},   // A#
    {910, 1025, 1025, 911, 1024, 948},  // upper C
};

struct ShadedTable {
  const ShadedCellRow* rows;
  int32_t count;  // areas per octave + 1
};
constexpr ShadedTable ShadedTables[] = {
    {nullptr, 0},                      // no sensitivity
    {Shaded1200, std::size(Shaded1200)},  // 1
    {Shaded600, std::size(Shaded600)},    // 2
    {Shaded300, std::size(Shaded300)},    // 3
    {Shaded200, std::size(Shaded200)},    // 4
};
static_assert(std::size(ShadedTables) == LastShadedSensitivity + 1);

// Sensitivity 7: 33 cents below (touching the next column's gap), on and above the note.
constexpr CellOffsets ThirdsOffsets[ThirdsPerHalfStep] = {
    {0, 25, 2, 24, -25},   // 0: below the note
    {26, 50, 28, 48, 0},   // 1: on it
    {50, 76, 52, 74, 25},  // 2: above it
};
// In the last column the cell above the note reaches the grid's end (x 1025, outline 1023).
constexpr int32_t LastColumnExtension = 1;

// The distance test: the cell on the note starts one pixel further left, outlines inset 3 px on the left.
constexpr CellOffsets DistanceTestOffsets[ThirdsPerHalfStep] = {
    {0, 25, 3, 23, -25},   // 0: below the note
    {25, 50, 28, 48, 0},   // 1: on it
    {50, 76, 53, 74, 25},  // 2: above it
};

// Pitch-shift modes 0..4: which third gives up how many pixels on its side toward the note.
struct NoteShift {
  int32_t third;
  int32_t pixels;
};
constexpr NoteShift NoteShifts[] = {
    {0, -16},  // 0: the answered tone lies two steps below: the lower cell shrinks to L .. L + 9
    {0, -13},  // 1: one step below: L .. L + 12
    {1, 0},    // 2: no shift
    {2, 13},   // 3: one step above: L + 63 .. L + 76
    {2, 16},   // 4: two steps above: L + 66 .. L + 76
};
constexpr int32_t NoShiftMode = 2;
static_assert(std::size(NoteShifts) == NoShiftMode * 2 + 1);

}  // namespace

const ShadedCellRow& shadedCellAt(int32_t sensitivity, int32_t position) {
  if (sensitivity < CoarsestGridSensitivity || sensitivity > LastShadedSensitivity) {
    haltWithStopText(sensitivity, CellGeometryStop, "shadedCellAt: sensitivity");
  }
  const ShadedTable& table = ShadedTables[sensitivity];
  if (position < 0 || position >= table.count) haltWithStopText(position, CellGeometryStop, "shadedCellAt: position");
  return table.rows[position];
}

CellOffsets thirdsOffsets(int32_t third, int32_t column) {
  CellOffsets offsets = ThirdsOffsets[third];
  if (third == ThirdsPerHalfStep - 1 && column == LastColumn) {
    offsets.fillTo += LastColumnExtension;
    offsets.outlineTo += LastColumnExtension;
  }
  return offsets;
}

CellOffsets distanceTestOffsets(int32_t third, int32_t shiftMode) {
  CellOffsets offsets = DistanceTestOffsets[third];
  // Any mode outside 0..4 shifts nothing, as the grid model reads it.
  const int32_t mode = shiftMode >= 0 && shiftMode < static_cast<int32_t>(std::size(NoteShifts)) ? shiftMode : NoShiftMode;
  const NoteShift shift = NoteShifts[mode];
  if (shift.pixels == 0 || shift.third != third) return offsets;
  // Only the edge next to the note moves; the badge follows by half, truncated toward zero.
  if (third == 0) {
    offsets.fillTo += shift.pixels;
    offsets.outlineTo += shift.pixels;
  } else {
    offsets.fillFrom += shift.pixels;
    offsets.outlineFrom += shift.pixels;
  }
  offsets.badge += shift.pixels / 2;
  return offsets;
}
