// Widget records and pointer handling: filling a widget, and the one behaviour that turns pointer events into its state.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ui/toolkit_state.h"

// Fills the widget: kind, identity, entry number, rectangle, marker (x0, y0), state, value, caption
// (cut at 255), focus off and the caption free to run past the widget (text fields keep theirs inside all
// the same); sets WidgetFont to CaptionFont. With a previous widget, previous.next
// becomes this one and this one's next link keeps its value; without, this one's next becomes none.
// Pointer, relative position, action code and picture fields keep their values.
void createWidget(int32_t entryNumber, Widget& widget, int32_t kind, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                  int32_t state, int32_t value, std::string_view caption, Widget* previous);

// The window's top-down pointer y turned bottom-up, as every hit test takes it.
int32_t bottomUpY(int32_t y);
// The strict inside test: a pointer on an edge is outside. yBottomUp counts from the bottom.
bool pointerInside(const Widget& widget, int32_t x, int32_t yBottomUp);

// Frame by frame, for one widget (x and y are GLUT's, y from the top):
//   event                          inside: state, action code      outside
//   clickWidget left down          2, left-press code              nothing changes
//   clickWidget right down         5, right-press code             nothing changes
//   clickWidget left up            4, left-release code (+ out)    nothing changes
//   clickWidget right up           7, right-release code (+ out)   nothing changes
//   clickWidget middle down/up     unchanged (up clears PressedButton)
//   dragWidget                     2 after a left press, else 5    state 0
//   hoverWidget                    1, code                         state 0
// Every hit records the pointer and its position relative to (x0, y0). Each routine returns the hit.
bool clickWidget(int32_t button, int32_t buttonState, int32_t x, int32_t y, Widget& widget, int32_t leftPressCode,
                 int32_t rightPressCode, int32_t leftReleaseCode, int32_t rightReleaseCode, int32_t& outCode);
bool dragWidget(int32_t x, int32_t y, Widget& widget, int32_t leftCode, int32_t otherCode);
bool hoverWidget(int32_t x, int32_t y, Widget& widget, int32_t code);
