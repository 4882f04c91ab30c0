// Definitions of the toolkit's shared state, with their start values.
#include "shell/ui/toolkit_state.h"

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
