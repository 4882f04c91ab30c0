// Note name and cents text of a grid area, as the screens show the reference ("Last Pitch=C#2 - 50 cents").
#pragma once

#include <string>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_instance.h"

// The texts for the fourteen offsets an area can have: a blank, the sign, a blank, the cents, " cents".
inline constexpr int32_t CentsOffsetTextCount = 14;
extern const char* const CentsOffsetTexts[CentsOffsetTextCount];

// noteName: the NoteNameTable name of the area's note; centsText: the text of its offset, empty on the
// note itself. Both empty for 0, 1 and 1136. Halts on an area above 1136.
void getAreaLabel(const GridInstance& grid, GridArea area, std::string& noteName, std::string& centsText);
