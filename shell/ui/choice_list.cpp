// The choice list.
#include "shell/ui/choice_list.h"

#include <GL/gl.h>

#include "shell/halt.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/widget_drawing.h"

namespace {
constexpr Colour BackdropColour = {0.6f, 0.3f, 0.5f, Translucent};
constexpr int32_t BackdropMargin = 2;
constexpr int32_t CaptionInset = 4;
}  // namespace

void openChoiceList(int32_t owner, Widget& menuButton, int32_t count) {
  // A count of 0 is allowed and opens a list with only its header; counts above ChoiceRowCapacity
  // halt.
  if (count < 0 || count > ChoiceRowCapacity) haltWithStop(count, StopChoiceRowCount);
  ChoiceList.open = 1;
  ChoiceList.owner = owner;
  // The button is set to pressed with value 0 before it is copied. The header is a copy, so later
  // changes to the button do not reach it.
  menuButton.state = StateLeftPressed;
  menuButton.value = 0;
  ChoiceList.header = menuButton;
  ChoiceList.count = count;
}

void setChoiceItem(int32_t index, int32_t kind, int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t state,
                   int32_t value, std::string_view caption) {
  if (index < 0 || index >= ChoiceRowCapacity) haltWithStop(index, StopChoiceRowIndex);
  Widget& row = ChoiceList.rows[index];
  // Row index 0 drops one row height and each later row one more. With the 22-pixel height, index
  // 2 given y0 300 ends at 300 - 66 = 234.
  const int32_t drop = ChoiceRowHeight * (index + 1);
  row.kind = kind;
  // A row is its own identity (PressedWidget compares with it).
  row.self = &row;
  row.x0 = x0;
  row.x1 = x1;
  row.y0 = y0 - drop;
  row.y1 = y1 - drop;
  row.state = state;
  row.value = value;
  setShortText(row.caption, caption);
}

ShapeList choiceListBackdrop() {
  ShapeList list = {};
  const Widget& header = ChoiceList.header;
  const int32_t x0 = header.x0 - BackdropMargin;
  const int32_t x1 = header.x1 + BackdropMargin;
  // The backdrop spans from below the lowest row, as choiceListBottom gives it, to above the
  // header, widened by the margin on every side.
  const int32_t y0 = choiceListBottom() - BackdropMargin;
  const int32_t y1 = header.y1 + BackdropMargin;
  addShape(list, ShapeFilledQuad, BackdropColour, DepthListBackdrop, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  return list;
}

void drawChoiceList() {
  if (!ChoiceList.open) return;
  renderShapes(choiceListBackdrop());
  const Widget& header = ChoiceList.header;
  if (!isEmptyText(header.caption)) {
    glColor4f(FrameGrey.r, FrameGrey.g, FrameGrey.b, FrameGrey.a);
    // The caption sits 4 pixels in from the header's lower left corner and is drawn on top, so the
    // backdrop does not hide it.
    drawTextOnTop(WidgetFont, textOf(header.caption), header.x0 + CaptionInset, header.y0 + CaptionInset);
  }
  const int32_t count = choiceRowCount();
  // Rows are drawn up to choiceRowCount, not read straight from ChoiceList.count.
  for (int32_t i = 0; i < count; ++i) drawChoiceItem(ChoiceList.rows[i]);
}
