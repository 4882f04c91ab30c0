// The choice list: the one pop-up list that every menu button opens.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"

// Opens the list for a menu: the menu button takes state 2 and value 0 and is copied into the
// header; count rows follow, to be filled with setChoiceItem. A count outside 0..16 halts.
void openChoiceList(int32_t owner, Widget& menuButton, int32_t count);

// Fills row index: kind, x0, x1, y0 and y1 lowered by 22 x (index + 1), state, value and caption
// (cut at 255); the row's other fields keep their values. An index outside 0..15 halts.
void setChoiceItem(int32_t index, int32_t kind, int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t state,
                   int32_t value, std::string_view caption);

// The backdrop behind the header and the rows, with a 2-pixel margin (pure).
ShapeList choiceListBackdrop();
// Draws the open list: backdrop, header caption on top, then every row; nothing while closed.
void drawChoiceList();
