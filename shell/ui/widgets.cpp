// Widget records and pointer handling.
#include "shell/ui/widgets.h"

#include "shell/globals.h"

// Fills widget records and turns GLUT pointer events into widget state. createWidget links a new
// widget to the previous one and starts its marker at the lower-left corner. Each hit routine
// converts the pointer's y with bottomUpY and tests it with the strict pointerInside. On a hit it
// sets the state and action code and records the pointer, both in the window and relative to the
// widget. clickWidget also updates the global PressedButton and PressedWidget, which dragWidget
// and the drawing code read later.
void createWidget(int32_t entryNumber, Widget& widget, int32_t kind, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                  int32_t state, int32_t value, std::string_view caption, Widget* previous) {
  widget.kind = kind;
  widget.self = &widget;
  widget.entryNumber = entryNumber;
  widget.x0 = x0;
  widget.x1 = x1;
  widget.y0 = y0;
  widget.y1 = y1;
  widget.markerX = x0;
  widget.markerY = y0;
  widget.state = state;
  widget.value = value;
  setShortText(widget.caption, caption);
  widget.focus = 0;
  widget.captionInside = 0;
  WidgetFont = CaptionFont;
  if (previous != nullptr) {
    previous->next = &widget;
  } else {
    widget.next = nullptr;
  }
}

// Example: with a window 600 pixels tall, a pointer y of 100 becomes 500.
int32_t bottomUpY(int32_t y) { return WindowSize.height - y; }

bool pointerInside(const Widget& widget, int32_t x, int32_t yBottomUp) {
  // Example: a widget spanning x 10..20 accepts x values 11 to 19 only.
  return widget.x0 < x && x < widget.x1 && widget.y0 < yBottomUp && yBottomUp < widget.y1;
}

// Where the pointer met the widget, in the window and relative to the widget's corner.
static void recordWidgetPointer(Widget& widget, int32_t x, int32_t yBottomUp) {
  widget.pointerX = x;
  widget.pointerY = yBottomUp;
  // Example: x0 = 100 and a pointer at x 135 give relativeX = 35.
  widget.relativeX = x - widget.x0;
  widget.relativeY = yBottomUp - widget.y0;
}

bool clickWidget(int32_t button, int32_t buttonState, int32_t x, int32_t y, Widget& widget, int32_t leftPressCode,
                 int32_t rightPressCode, int32_t leftReleaseCode, int32_t rightReleaseCode, int32_t& outCode) {
  const int32_t yUp = bottomUpY(y);
  if (!pointerInside(widget, x, yUp)) return false;
  if (button == MiddleButton) {
    // The middle button only ends a press.
    if (buttonState != ButtonDown) PressedButton = NoButtonPressed;
    return true;
  }
  const bool left = button == LeftButton;
  if (buttonState == ButtonDown) {
    if (left) {
      PressedButton = LeftButtonPressed;
      // Only a left press records PressedWidget; a right press leaves it as it was.
      PressedWidget = widget.self;
      widget.state = StateLeftPressed;
      widget.actionCode = leftPressCode;
    } else {
      PressedButton = RightButtonPressed;
      widget.state = StateRightPressed;
      widget.actionCode = rightPressCode;
    }
  } else {
    PressedButton = NoButtonPressed;
    widget.state = left ? StateLeftReleased : StateRightReleased;
    widget.actionCode = left ? leftReleaseCode : rightReleaseCode;
    // outCode is written only on a release; this is how release codes reach the caller's deferred
    // action.
    outCode = widget.actionCode;
  }
  recordWidgetPointer(widget, x, yUp);
  return true;
}

bool dragWidget(int32_t x, int32_t y, Widget& widget, int32_t leftCode, int32_t otherCode) {
  const int32_t yUp = bottomUpY(y);
  if (!pointerInside(widget, x, yUp)) {
    // Moving off the widget returns it to normal and leaves its code and pointer unchanged.
    widget.state = StateNormal;
    return false;
  }
  // Without a left press, even with no button held, the widget takes the right-pressed state and
  // otherCode.
  const bool left = PressedButton == LeftButtonPressed;
  widget.state = left ? StateLeftPressed : StateRightPressed;
  widget.actionCode = left ? leftCode : otherCode;
  recordWidgetPointer(widget, x, yUp);
  return true;
}

bool hoverWidget(int32_t x, int32_t y, Widget& widget, int32_t code) {
  const int32_t yUp = bottomUpY(y);
  if (!pointerInside(widget, x, yUp)) {
    widget.state = StateNormal;
    return false;
  }
  widget.state = StatePointerOver;
  widget.actionCode = code;
  recordWidgetPointer(widget, x, yUp);
  return true;
}
