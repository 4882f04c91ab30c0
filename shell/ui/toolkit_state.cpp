// Definitions of the toolkit's shared state, with their start values.
#include "shell/ui/toolkit_state.h"

#include "shell/halt.h"

int32_t PressedButton = NoButtonPressed;
const Widget* PressedWidget = nullptr;
int32_t WidgetFont = CaptionFont;
ChoiceListRecord ChoiceList = {0, 0, 0, {}, NoChoice, {}};
// The text entry starts empty, without a field and without a cursor.
TextEntryRecord TextEntry = {};

Widget* FocusedWidget = nullptr;
AlertLinesRecord AlertLines = {};
int32_t AlertKind = 0;
ShortText HoverHint = {};
ShortText PromptLine = {};

int32_t choiceRowCount() {
  if (ChoiceList.count < 0 || ChoiceList.count > ChoiceRowCapacity) haltWithStop(ChoiceList.count, StopChoiceRowCount);
  return ChoiceList.count;
}

Widget& choiceRow(int32_t index) {
  if (index < 0 || index >= choiceRowCount()) haltWithStop(index, StopChoiceRowIndex);
  return ChoiceList.rows[index];
}

int32_t choiceListBottom() {
  const int32_t count = choiceRowCount();
  return count == 0 ? ChoiceList.header.y0 : ChoiceList.rows[count - 1].y0;
}
