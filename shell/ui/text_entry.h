// Text entry: the one field being edited, typed keys turned into its text, the blinking text cursor, Tab to the next field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ui/toolkit_state.h"

// Keys with a meaning of their own.
inline constexpr uint8_t KeyNone = 0;
inline constexpr uint8_t KeyBackspace = 8;
inline constexpr uint8_t KeyTab = 9;
inline constexpr uint8_t KeyLineFeed = 10;
inline constexpr uint8_t KeyReturn = 13;
inline constexpr uint8_t KeyEscape = 27;
inline constexpr uint8_t KeyDelete = 127;
// GLUT's special keys that move the cursor.
inline constexpr int32_t SpecialKeyLeft = 100;
inline constexpr int32_t SpecialKeyRight = 102;

// Where a pointer at relativeX pixels from a field's left edge puts the cursor: 9 pixels per
// character from 4 pixels inside, to the nearest place (halves to even), never beyond length.
int32_t textCursorAt(int32_t relativeX, int32_t length);

// The field being edited; none halts.
Widget& editedField();

// Starts editing a field on a click: saves its caption, takes it as the text (the first 127
// characters of a longer one), puts the cursor under the pointer, gives the field state 8 and the focus.
void startTextEntry(Widget& field);

// A field's text as it shows: the text itself, or for a password field one "*" per character.
std::string shownText(const Widget& field, std::string_view text);
// The typed text: the buffer up to its terminating zero, at most 127 characters.
std::string_view enteredText();

// Applies one typed key to the edited field and returns the shown text:
//   0, Tab, line feed, Return   finish (the field's state 0)
//   Backspace / Delete          remove before / at the cursor
//   Escape                      restore the saved caption, clear the focus, entry number 0; returns the caption
//   any other key               insert at the cursor; a full field (127) keeps its length
std::string typeIntoTextEntry(uint8_t key);
// Left and right move the cursor within the text; returns the shown text.
std::string moveTextEntryCursor(int32_t key);
// The run of a caption that shows inside its widget: the whole characters that fit between the edges, 4
// pixels in on either side. A caption shows from its start; while a field is edited its run scrolls as
// little as keeps the cursor in view, and never past the text's end.
struct CaptionRun {
  int32_t first;
  int32_t count;
};
// Pure: the run of a caption of `length` characters in a widget `width` pixels wide: from its start when
// the cursor is -1 (not edited), else from `first` moved just enough to show the cursor.
CaptionRun captionRun(int32_t width, int32_t length, int32_t cursor, int32_t first);
// The part of a widget's caption that shows: all of it, unless it is a text field or keeps its caption inside.
std::string_view shownCaption(const Widget& widget);
// Where the pointer's relative x puts the cursor in the field being edited, counted from the first
// character that shows.
int32_t textCursorInEditedField(const Widget& field);

// Pure: the number a finished number field holds: an optional "+" and decimal digits within 32 bits; false
// for any other text, which leaves value as it was.
bool parseFieldNumber(std::string_view text, int32_t& value);

// Copies the shown text into the field's caption, scrolls it to show the cursor and places the cursor, which
// shows in frames 4..7 of every 8.
void updateTextEntry(Widget& field, int32_t frameCounter);
// Draws the placed cursor once and removes it.
void drawTextCursor();
// Ends editing; after Tab it starts editing the next field and returns true.
bool endTextEntry();
