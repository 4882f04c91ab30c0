// Note name and cents text of a grid area, as the screens show the reference ("Last Pitch=C#2 - 50 cents").
#include "grid/model/area_label.h"

#include <iterator>

#include "grid/model/grid_tables.h"
#include "shell/halt.h"

namespace {

constexpr int32_t AreaAboveRangeStop = 7023;  // the introduction's; the instance adds its offset

// The offsets in the order of CentsOffsetTexts.
constexpr int32_t CentsOffsetValues[] = {50, -33, 33, -50, -25, 25, -20, 20, -16, 16, -12, 12, -7, 7};
static_assert(std::size(CentsOffsetValues) == CentsOffsetTextCount);

const char* centsOffsetText(int32_t cents) {
  for (int32_t i = 0; i < CentsOffsetTextCount; ++i) {
    if (CentsOffsetValues[i] == cents) return CentsOffsetTexts[i];
  }
  return "";  // on the note
}

}  // namespace

const char* const CentsOffsetTexts[CentsOffsetTextCount] = {
    " + 50 cents",  // +50
    " - 33 cents",  // -33
    " + 33 cents",  // +33
    " - 50 cents",  // -50
    " - 25 cents",  // -25
    " + 25 cents",  // +25
    " - 20 cents",  // -20
    " + 20 cents",  // +20
    " - 16 cents",  // -16
    " + 16 cents",  // +16
    " - 12 cents",  // -12
    " + 12 cents",  // +12
    " - 7 cents",   // -7
    " + 7 cents",   // +7
};
static_assert(std::size(CentsOffsetTexts) == CentsOffsetTextCount);

void getAreaLabel(const GridInstance& grid, GridArea area, std::string& noteName, std::string& centsText) {
  centsText.clear();
  if (isSentinelArea(area)) {
    noteName.clear();
    return;
  }
  if (area > AreaAboveGrid) haltWithStop(0, grid.stopOffset + AreaAboveRangeStop);
  const AreaPitch pitch = areaPitch(area);
  noteName = NoteNameTable[pitch.noteIndex];
  centsText = centsOffsetText(pitch.centsOffset);
}
