// The widget toolkit's records and its shared state: widgets, the choice list, the text entry, the alert and hint lines.
#pragma once

#include <cstdint>

#include "shell/ui/short_text.h"

// --- widget kinds and states ------------------------------------------------------------------
enum WidgetKind : int32_t {
  KindPushButton = 0,
  KindToggleBox = 1,        // value 0 or 1
  KindFramedToggle = 2,     // drawn in blue by value
  KindSliderAlongX = 3,     // vertical knob line that follows the pointer's x
  KindProgressBar = 4,      // filled up to the pointer
  KindSliderAlongY = 5,     // horizontal knob line that follows the pointer's y
  KindMenuButton = 6,       // opens the choice list
  KindTextField = 7,
  KindPasswordField = 8,    // typed characters show as "*"
  KindPlainBox = 9,
  KindYellowBox = 10,
  KindGreenBox = 11,
  KindPictureToggle = 12,
  KindBehindBox = 13,       // boxes 13..15 lie behind the screen's other drawing
  KindBehindYellowBox = 14,
  KindBehindGreenBox = 15,
};

enum WidgetState : int32_t {
  StateNormal = 0,
  StatePointerOver = 1,     // no button held
  StateLeftPressed = 2,     // or held while moving over it
  StateLeftReleased = 4,
  StateRightPressed = 5,    // or another button held while moving over it
  StateRightReleased = 7,
  StateBeingEdited = 8,
};

// GLUT's mouse buttons and button states as the handlers receive them; any other button counts as the right one.
inline constexpr int32_t LeftButton = 0;
inline constexpr int32_t MiddleButton = 1;
inline constexpr int32_t ButtonDown = 0;
inline constexpr int32_t ButtonUp = 1;

// PressedButton's values.
inline constexpr int32_t NoButtonPressed = 0;
inline constexpr int32_t LeftButtonPressed = 1;
inline constexpr int32_t RightButtonPressed = 2;

// GLUT bitmap font numbers: the 9 by 15 font of all captions and the box, and Times Roman 24.
inline constexpr int32_t CaptionFont = 2;
inline constexpr int32_t LargeFont = 5;

// --- records ----------------------------------------------------------------------------------
// One button, toggle, slider, menu button, text field, picture toggle or list row. Rectangles and
// pointer positions are window pixels with y counted from the bottom.
struct Widget {
  int32_t kind;
  Widget* self;              // the record's identity; PressedWidget holds it
  int32_t x0, x1, y0, y1;    // left, right, bottom, top
  int32_t pointerX, pointerY;    // the last pointer position recorded on the widget
  int32_t markerX, markerY;      // (x0, y0) at creation; a drawn pressed or released slider's pointer
  int32_t state;             // a WidgetState
  int32_t value;             // toggles 0 or 1; otherwise the screen's
  int32_t relativeX, relativeY;  // the last pointer position minus (x0, y0)
  ShortText caption;         // drawn at (x0 + 4, y0 + 4)
  int32_t actionCode;        // what the last pointer event on the widget produced
  int32_t entryNumber;       // non-zero for text fields that Tab may reach
  Widget* next;              // the screen's chain, which Tab follows
  uint8_t focus;
  uint32_t offPicture;       // picture toggles: texture name and size of the picture shown at value 0
  int32_t offWidth, offHeight;
  uint32_t onPicture;        // ... and at any other value; drawn at the off picture's size
  int32_t onWidth, onHeight;
  uint8_t captionInside;     // the caption shows only as far as it fits inside (text fields always)
};

inline constexpr int32_t ChoiceRowCapacity = 16;
inline constexpr int32_t ChoiceRowHeight = 22;  // each row lies this far below the one before
inline constexpr int32_t NoChoice = 999;        // selected index when no row was hit

// The one pop-up list of all menu buttons.
struct ChoiceListRecord {
  uint8_t open;
  int32_t owner;     // which menu of the current screen opened it (the screen's numbering)
  int32_t count;     // rows in use, at most ChoiceRowCapacity
  Widget header;     // a copy of the menu button that opened the list
  int32_t selected;  // the row last hit, NoChoice for none
  Widget rows[ChoiceRowCapacity];
};

inline constexpr int32_t TextEntryCapacity = 127;  // characters a field takes

// The one text field being edited.
struct TextEntryRecord {
  uint8_t editing;
  char buffer[TextEntryCapacity + 1];  // a zero is written after the last character when typing ends
  ShortText savedCaption;              // Escape restores it
  int32_t cursor;                      // insertion point 0..length
  int32_t length;
  uint8_t finished;                    // a finishing key or Escape has come
  Widget* field;
  uint8_t lastKey;
  int32_t entryNumber;                 // the edited field's number; 0 after Escape
  int32_t textCursorX, textCursorY0, textCursorY1;  // x 0: no cursor this frame
  int32_t firstShown;                  // the first character that shows in a field longer than its width
};

struct AlertLinesRecord {
  ShortText line1;  // not empty: an alert is showing
  ShortText line2;  // without an alert, lines 2 and 3 serve as hint lines
  ShortText line3;
};

// --- stop numbers of the toolkit ---------------------------------------------------------------
inline constexpr int32_t StopChoiceRowIndex = 271;   // setChoiceItem outside the rows
inline constexpr int32_t StopChoiceRowCount = 272;   // a list count outside 0..16
inline constexpr int32_t StopFontNumber = 273;       // a font number without a GLUT bitmap font
inline constexpr int32_t StopTextEntryState = 274;   // text entry without a field, or a cursor outside the text
inline constexpr int32_t StopShapeList = 275;        // a drawing's shape list overflowed
inline constexpr int32_t StopTabChain = 276;         // a Tab chain that does not end
inline constexpr int32_t StopWidgetSet = 277;        // a screen's widget set bound wrongly
inline constexpr int32_t StopWidgetKind = 278;        // a drawing routine given a kind it does not draw
inline constexpr int32_t StopAlertBoxVariant = 279;   // an alert box variant that does not exist

// --- kept for the program's life ----------------------------------------------------------------
extern int32_t PressedButton;        // NoButtonPressed after any release on a widget, else the last pressed
extern const Widget* PressedWidget;  // the widget of the last left press; stays after the release
extern int32_t WidgetFont;           // font of widget and list captions; every createWidget sets CaptionFont
extern ChoiceListRecord ChoiceList;
extern TextEntryRecord TextEntry;

// --- reset on screen entry ------------------------------------------------------------------------
extern Widget* FocusedWidget;        // the widget whose focus flag is set, or none
extern AlertLinesRecord AlertLines;
extern int32_t AlertKind;            // which question the showing alert asks; 0 a plain message
extern ShortText HoverHint;          // the widget under the pointer: "Release Button to ..." or "Click to ..."
extern ShortText PromptLine;         // the current instruction while the user types or chooses

// --- the choice list's rows: read by its drawing, the text that gives way to it and the screens ------
// Row index of the list, bound-checked against the rows in use.
Widget& choiceRow(int32_t index);
// The rows in use; a count outside 0..16 halts.
int32_t choiceRowCount();
// The bottom of the last row in use, or the header's bottom when there is none.
int32_t choiceListBottom();

// An alert is showing while the first alert line is not empty.
inline bool alertShowing() { return !isEmptyText(AlertLines.line1); }
