// Text entry.
#include "shell/ui/text_entry.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/rounding.h"
#include "shell/halt.h"
#include "shell/ui/shapes.h"
#include "shell/ui/text_drawing.h"

namespace {
constexpr int32_t CharacterWidth = CaptionFontAdvance;
constexpr int32_t TextInset = 4;       // the text starts this far inside the field
constexpr char PasswordMark = '*';
// The cursor shows in the second half of every 8 frames.
constexpr int32_t BlinkFrames = 8;
constexpr int32_t BlinkShownFrom = 4;
constexpr Colour TextCursorColour = {0.0f, 0.0f, 0.0f, Translucent};
// Tab follows the chain at most this many links; a chain that long has lost its end.
constexpr int32_t TabChainLimit = 1024;

// Holds 0 <= cursor <= length <= 127, and halts with the cursor as the value otherwise.
void checkCursor() {
  if (TextEntry.length < 0 || TextEntry.length > TextEntryCapacity || TextEntry.cursor < 0 ||
      TextEntry.cursor > TextEntry.length) {
    haltWithStop(TextEntry.cursor, StopTextEntryState);
  }
}

// The text is read by length, because the buffer gets its terminating zero only when typing
// finishes.
std::string_view typedText() { return std::string_view(TextEntry.buffer, static_cast<size_t>(TextEntry.length)); }

bool isTextField(const Widget& widget) { return widget.kind == KindTextField || widget.kind == KindPasswordField; }

// Editing starts on a field with its caption as the text and the cursor where given (clamped to the text).
void beginEditing(Widget& field, bool cursorAtEnd) {
  TextEntry.editing = 1;
  // Kept so that Escape can put the caption back.
  TextEntry.savedCaption = field.caption;
  TextEntry.entryNumber = field.entryNumber;
  TextEntry.field = &field;
  // The caption is cut to 127 characters so the buffer keeps its last place free for the
  // terminator.
  const std::string_view caption = textOf(field.caption).substr(0, TextEntryCapacity);
  std::memcpy(TextEntry.buffer, caption.data(), caption.size());
  TextEntry.length = static_cast<int32_t>(caption.size());
  TextEntry.cursor = cursorAtEnd ? TextEntry.length : textCursorAt(field.relativeX, TextEntry.length);
  // Scrolling starts again from the left; updateTextEntry moves it on from here.
  TextEntry.firstShown = 0;
  TextEntry.finished = 0;
  field.state = StateBeingEdited;
}

// Shifts the characters after the position one place left over it. The position must be below the
// length; at length - 1 nothing moves.
void removeAt(int32_t position) {
  std::memmove(TextEntry.buffer + position, TextEntry.buffer + position + 1,
               static_cast<size_t>(TextEntry.length - position - 1));
  --TextEntry.length;
}

// For example, "abc" with the cursor at 1 and key 'x': "bc" moves right, 'x' goes into place 1,
// the length becomes 4 and the cursor 2. In a full field with the cursor at the end, the key lands
// in place 127 and the text is unchanged.
void insertAtCursor(uint8_t key) {
  const int32_t cursor = TextEntry.cursor;
  const int32_t length = TextEntry.length;
  // A full field takes a key in the middle and lets its last character drop off; the buffer's
  // last place (beyond the text) takes what is shifted out.
  if (cursor < length) std::memmove(TextEntry.buffer + cursor + 1, TextEntry.buffer + cursor, static_cast<size_t>(length - cursor));
  TextEntry.buffer[cursor < length ? cursor : length] = static_cast<char>(key);
  if (length < TextEntryCapacity) {
    ++TextEntry.cursor;
    ++TextEntry.length;
  }
}

// The zero lets enteredText find the end. The caption itself is not written here; updateTextEntry
// keeps it in step.
void finishTyping(Widget& field) {
  TextEntry.buffer[TextEntry.length] = '\0';
  field.state = StateNormal;
  TextEntry.finished = 1;
}

// Whatever widget holds the focus loses it, not only the edited field.
void escapeTyping(Widget& field) {
  field.state = StateNormal;
  field.caption = TextEntry.savedCaption;
  TextEntry.entryNumber = 0;
  TextEntry.finished = 1;
  if (FocusedWidget != nullptr) {
    FocusedWidget->focus = 0;
    FocusedWidget = nullptr;
  }
}

// The field Tab moves on to: a focused text field itself, else the next text field with an entry
// number along the chain from the field just edited; none at the chain's end or back at the start.
Widget* nextFieldForTab() {
  // A focused widget decides alone: Tab goes to it if it is a text field, and nowhere if it is
  // not.
  if (FocusedWidget != nullptr && FocusedWidget->focus) return isTextField(*FocusedWidget) ? FocusedWidget : nullptr;
  const Widget* start = TextEntry.field;
  if (start == nullptr) return nullptr;
  Widget* candidate = start->next;
  // The walk stops at a null link or on coming back to the field just edited.
  for (int32_t links = 0; candidate != nullptr && candidate != start; ++links) {
    if (links >= TabChainLimit) haltWithStop(links, StopTabChain);
    if (candidate->entryNumber != 0 && isTextField(*candidate)) return candidate;
    candidate = candidate->next;
  }
  return nullptr;
}
}  // namespace

Widget& editedField() {
  if (TextEntry.field == nullptr) haltWithStop(TextEntry.entryNumber, StopTextEntryState);
  return *TextEntry.field;
}

// For example, relativeX 26 gives (26 - 4) / 9 ≈ 2.44, which rounds to 2. Only the upper end is
// limited: a pointer far enough left of the inset gives a negative place.
int32_t textCursorAt(int32_t relativeX, int32_t length) {
  const int32_t place =
      platform::roundHalfEven32(static_cast<long double>(relativeX - TextInset) / static_cast<long double>(CharacterWidth));
  return place < length ? place : length;
}

void startTextEntry(Widget& field) {
  beginEditing(field, false);
  // The previous holder's flag is cleared first, so only one widget carries the focus.
  if (FocusedWidget != nullptr) FocusedWidget->focus = 0;
  field.focus = 1;
  FocusedWidget = &field;
}

std::string shownText(const Widget& field, std::string_view text) {
  const std::string_view cut = cutToShortText(text);
  // The text is cut to 255 first, so a password field shows the same number of stars as characters
  // drawn.
  if (field.kind == KindPasswordField) return std::string(cut.size(), PasswordMark);
  return std::string(cut);
}

std::string_view enteredText() { return std::string_view(TextEntry.buffer, strnlen(TextEntry.buffer, TextEntryCapacity)); }

// The field is checked before the cursor, and both halt on failure. lastKey is recorded for every
// key so that endTextEntry can tell whether Tab ended the typing.
std::string typeIntoTextEntry(uint8_t key) {
  Widget& field = editedField();
  checkCursor();
  TextEntry.lastKey = key;
  switch (key) {
    case KeyNone:
    case KeyTab:
    case KeyLineFeed:
    case KeyReturn:
      finishTyping(field);
      break;
    case KeyBackspace:
      if (TextEntry.cursor > 0) {
        removeAt(TextEntry.cursor - 1);
        --TextEntry.cursor;
      }
      break;
    case KeyDelete:
      if (TextEntry.cursor < TextEntry.length) removeAt(TextEntry.cursor);
      break;
    case KeyEscape:
      escapeTyping(field);
      // Escape returns the restored caption instead of the typed text.
      return std::string(textOf(TextEntry.savedCaption));
    default:
      insertAtCursor(key);  // every other byte is a character of the text
      break;
  }
  return shownText(field, typedText());
}

std::string moveTextEntryCursor(int32_t key) {
  Widget& field = editedField();
  checkCursor();
  if (key == SpecialKeyLeft && TextEntry.cursor > 0) --TextEntry.cursor;
  if (key == SpecialKeyRight && TextEntry.cursor < TextEntry.length) ++TextEntry.cursor;
  return shownText(field, typedText());
}

// For example, width 80 gives (80 - 8) / 9 = 8 places. With length 20, cursor 15 and first 0, the
// start moves to 7, so characters 7..14 show and the cursor stands just after the last one. A
// cursor before first pulls the start back to the cursor.
CaptionRun captionRun(int32_t width, int32_t length, int32_t cursor, int32_t first) {
  const int32_t fitting = charactersWithin(width - 2 * TextInset);
  if (cursor < 0) return {0, std::min(length, fitting)};
  int32_t shownFrom = std::min(first, cursor);
  if (cursor > shownFrom + fitting) shownFrom = cursor - fitting;
  // The upper limit keeps a long text from scrolling past its end; max with 0 covers a text
  // shorter than the width.
  shownFrom = std::clamp(shownFrom, 0, std::max(length - fitting, 0));
  return {shownFrom, std::clamp(length - shownFrom, 0, fitting)};
}

namespace {
// The test compares the record's self, so a copy that carries the same self also counts as the
// edited field.
bool isEditedField(const Widget& widget) { return TextEntry.editing != 0 && TextEntry.field == widget.self; }

// The run of the edited field's caption as it shows now.
CaptionRun editedRun(const Widget& field) {
  const int32_t length = static_cast<int32_t>(textOf(field.caption).size());
  return captionRun(field.x1 - field.x0, length, std::min(TextEntry.cursor, length), TextEntry.firstShown);
}
}  // namespace

std::string_view shownCaption(const Widget& widget) {
  const std::string_view caption = textOf(widget.caption);
  if (!isTextField(widget) && widget.captionInside == 0) return caption;
  const int32_t length = static_cast<int32_t>(caption.size());
  const CaptionRun run = isEditedField(widget) ? editedRun(widget) : captionRun(widget.x1 - widget.x0, length, -1, 0);
  return caption.substr(static_cast<size_t>(run.first), static_cast<size_t>(run.count));
}

int32_t textCursorInEditedField(const Widget& field) {
  const int32_t first = editedRun(field).first;
  return std::min(first + textCursorAt(field.relativeX, TextEntry.length - first), TextEntry.length);
}

// The caption is written before the run is measured, so the scroll follows the new text.
// firstShown is kept so the next frame scrolls as little as possible.
void updateTextEntry(Widget& field, int32_t frameCounter) {
  checkCursor();
  setShortText(field.caption, shownText(field, typedText()));
  TextEntry.firstShown = editedRun(field).first;
  // A negative counter never shows the cursor (its remainder is negative).
  if (frameCounter % BlinkFrames >= BlinkShownFrom) {
    const int32_t cursor = std::min(TextEntry.cursor, static_cast<int32_t>(textOf(field.caption).size()));
    // For example, x0 100, cursor 10 and first shown 7 give 100 + 4 + 27 = 131.
    TextEntry.textCursorX = field.x0 + TextInset + CharacterWidth * (cursor - TextEntry.firstShown);
    TextEntry.textCursorY0 = field.y0;
    TextEntry.textCursorY1 = field.y1;
  } else {
    // x 0 tells drawTextCursor there is nothing to draw.
    TextEntry.textCursorX = 0;
  }
}

void drawTextCursor() {
  if (TextEntry.textCursorX == 0) return;
  ShapeList list = {};
  addShape(list, ShapeLines, TextCursorColour, DepthOnTop,
           {{TextEntry.textCursorX, TextEntry.textCursorY0}, {TextEntry.textCursorX, TextEntry.textCursorY1}});
  renderShapes(list);
  // Clearing x means the cursor is drawn only once after each update.
  TextEntry.textCursorX = 0;
}

// The field pointer is kept so that nextFieldForTab can start from it. The next field is edited
// with the cursor at the end, and its focus flag is not set.
bool endTextEntry() {
  TextEntry.editing = 0;
  TextEntry.entryNumber = 0;
  std::memset(TextEntry.buffer, 0, sizeof(TextEntry.buffer));
  TextEntry.length = 0;
  if (TextEntry.lastKey != KeyTab) return false;
  Widget* next = nextFieldForTab();
  if (next == nullptr) return false;
  beginEditing(*next, true);
  return true;
}

// For example, "+" alone, "-5" and "2147483648" all give false. The 64-bit sum is checked after
// each digit, and value is written only on success.
bool parseFieldNumber(std::string_view text, int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
    if (number > INT32_MAX) return false;
  }
  value = static_cast<int32_t>(number);
  return true;
}
