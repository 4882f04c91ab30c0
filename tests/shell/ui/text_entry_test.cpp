// Text entry by tables of keys: editing, the 127-character limit, Escape, password fields, the cursor, Tab along the chain.
#include <string>

#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"
#include "toolkit_fixture.h"

namespace {
// In a key script, '<' and '>' stand for the left and right cursor keys; every other byte is typed.
std::string runKeys(std::string_view keys) {
  std::string shown;
  for (const char c : keys) {
    if (c == '<') {
      shown = moveTextEntryCursor(SpecialKeyLeft);
    } else if (c == '>') {
      shown = moveTextEntryCursor(SpecialKeyRight);
    } else {
      shown = typeIntoTextEntry(static_cast<uint8_t>(c));
    }
  }
  return shown;
}

class TextEntryTest : public ToolkitTest {
 protected:
  // A field 100..400 wide; a click at relative x puts the cursor under it.
  void edit(int32_t kind, std::string_view caption, int32_t relativeX) {
    createWidget(1, field, kind, 100, 400, 300, 318, StateNormal, 0, caption, nullptr);
    field.relativeX = relativeX;
    startTextEntry(field);
  }
  std::string typed() const { return std::string(TextEntry.buffer, static_cast<size_t>(TextEntry.length)); }
  Widget field = {};
};

TEST_F(TextEntryTest, KeyTables) {
  struct Case {
    const char* name;
    const char* caption;
    int32_t clickX;  // relative x of the click that started editing
    const char* keys;
    const char* text;
    int32_t cursor;
  };
  const Case cases[] = {
      {"typing into an empty field", "", 5, "abc", "abc", 3},
      {"click beyond the end puts the cursor at the end", "abc", 250, "d", "abcd", 4},
      {"a click 9 pixels in lands after the first character", "abc", 9, "X", "aXbc", 2},
      {"a click 8 pixels in lands before it", "abc", 8, "X", "Xabc", 1},
      {"backspace at the start does nothing", "abc", 1, "\b", "abc", 0},
      {"delete at the end does nothing", "abc", 250, "\x7f", "abc", 3},
      {"backspace removes before the cursor", "abcd", 250, "<<\b", "acd", 1},
      {"delete removes at the cursor and keeps it", "abcd", 1, ">\x7f", "acd", 1},
      {"left stops at 0, right at the end", "ab", 250, "<<<<X>>>>Y", "XabY", 4},
      {"control characters 11 and 12 are typed", "", 5, "\x0b\x0c", "\x0b\x0c", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    edit(KindTextField, c.caption, c.clickX);
    const std::string shown = runKeys(c.keys);
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(typed(), c.text);
    EXPECT_EQ(TextEntry.cursor, c.cursor);
    EXPECT_FALSE(TextEntry.finished);
    EXPECT_EQ(field.state, StateBeingEdited);
  }
}

TEST_F(TextEntryTest, StartingSavesTheCaptionAndTakesTheFocus) {
  Widget other = {};
  other.focus = 1;
  FocusedWidget = &other;
  edit(KindTextField, "Anna", 20);
  EXPECT_TRUE(TextEntry.editing);
  EXPECT_EQ(textOf(TextEntry.savedCaption), "Anna");
  EXPECT_EQ(TextEntry.entryNumber, 1);
  EXPECT_EQ(TextEntry.field, &field);
  EXPECT_EQ(TextEntry.length, 4);
  EXPECT_EQ(TextEntry.cursor, 2);
  EXPECT_EQ(FocusedWidget, &field);
  EXPECT_EQ(field.focus, 1);
  EXPECT_EQ(other.focus, 0);
}

TEST_F(TextEntryTest, FinishingKeysEndTypingAndTerminateTheText) {
  for (const char key : {'\0', '\t', '\n', '\r'}) {
    SetUp();
    edit(KindTextField, "", 5);
    runKeys("name");
    EXPECT_EQ(typeIntoTextEntry(static_cast<uint8_t>(key)), "name");
    EXPECT_TRUE(TextEntry.finished);
    EXPECT_EQ(field.state, StateNormal);
    EXPECT_EQ(TextEntry.lastKey, static_cast<uint8_t>(key));
    EXPECT_EQ(enteredText(), "name");
  }
}

TEST_F(TextEntryTest, EscapeRestoresTheCaptionExactlyAndClearsTheFocus) {
  edit(KindTextField, "Old name ", 5);
  runKeys("\b\bxyz<\x7f");
  EXPECT_EQ(typeIntoTextEntry(27), "Old name ");
  EXPECT_EQ(textOf(field.caption), "Old name ");
  EXPECT_EQ(TextEntry.entryNumber, 0);
  EXPECT_TRUE(TextEntry.finished);
  EXPECT_EQ(field.state, StateNormal);
  EXPECT_EQ(FocusedWidget, nullptr);
  EXPECT_EQ(field.focus, 0);
}

TEST_F(TextEntryTest, PasswordFieldsShowOneStarPerCharacter) {
  edit(KindPasswordField, "", 5);
  EXPECT_EQ(runKeys("se cret"), "*******");
  EXPECT_EQ(typed(), "se cret");
  EXPECT_EQ(runKeys("\b"), "******");
  updateTextEntry(field, 0);
  EXPECT_EQ(textOf(field.caption), "******");
}

TEST_F(TextEntryTest, TheFieldHolds127Characters) {
  edit(KindTextField, "", 5);
  const std::string full(127, 'a');
  runKeys(full);
  EXPECT_EQ(TextEntry.length, 127);
  // The 128th character at the end changes nothing visible.
  EXPECT_EQ(runKeys("b"), full);
  EXPECT_EQ(TextEntry.cursor, 127);
  // In the middle it is inserted, the last character drops off and the cursor stays.
  runKeys("<<");
  EXPECT_EQ(runKeys("X"), std::string(125, 'a') + "Xa");
  EXPECT_EQ(TextEntry.cursor, 125);
  EXPECT_EQ(TextEntry.length, 127);
  typeIntoTextEntry('\r');
  EXPECT_EQ(enteredText(), std::string(125, 'a') + "Xa");
}

TEST_F(TextEntryTest, ALongerCaptionIsCutTo127WhenEditingStarts) {
  edit(KindTextField, std::string(200, 'c'), 5000);
  EXPECT_EQ(TextEntry.length, 127);
  EXPECT_EQ(TextEntry.cursor, 127);
  EXPECT_EQ(textOf(TextEntry.savedCaption).size(), 200u);
}

TEST_F(TextEntryTest, CursorBlinksInFrames4To7OfEvery8) {
  edit(KindTextField, "abc", 250);
  for (int32_t frame = -8; frame < 24; ++frame) {
    updateTextEntry(field, frame);
    const bool shown = frame >= 0 && frame % 8 >= 4;
    EXPECT_EQ(TextEntry.textCursorX, shown ? 100 + 4 + 9 * 3 : 0) << frame;
    if (shown) {
      EXPECT_EQ(TextEntry.textCursorY0, 300);
      EXPECT_EQ(TextEntry.textCursorY1, 318);
    }
  }
  updateTextEntry(field, 5);
  drawTextCursor();  // without a window the line itself is not drawn
  EXPECT_EQ(TextEntry.textCursorX, 0);
}

TEST_F(TextEntryTest, TextCursorPlaces) {
  struct Case { int32_t relativeX, length, cursor; };
  const Case cases[] = {{1, 5, 0}, {8, 5, 0}, {9, 5, 1}, {12, 5, 1}, {13, 5, 1}, {14, 5, 1}, {17, 5, 1}, {18, 5, 2}, {400, 5, 5}};
  for (const Case& c : cases) EXPECT_EQ(textCursorAt(c.relativeX, c.length), c.cursor) << c.relativeX;
}

// A field 260 pixels wide holds 28 characters between its edges (4 pixels in on either side): a longer text
// shows its start; while it is edited the run scrolls as little as keeps the cursor in view, and never past
// the text's end.
TEST_F(TextEntryTest, ACaptionRunStaysInsideItsWidget) {
  struct Case { const char* what; int32_t width, length, cursor, first; CaptionRun run; };
  const Case cases[] = {
      {"short", 260, 10, -1, 0, {0, 10}},
      {"long, not edited", 260, 40, -1, 5, {0, 28}},
      {"cursor at the start", 260, 40, 0, 0, {0, 28}},
      {"cursor on the last place", 260, 40, 28, 0, {0, 28}},
      {"one beyond", 260, 40, 29, 0, {1, 28}},
      {"at the end", 260, 40, 40, 0, {12, 28}},
      {"back within the run", 260, 40, 20, 12, {12, 28}},
      {"back before the run", 260, 40, 11, 12, {11, 28}},
      {"the text grew shorter", 260, 30, 30, 12, {2, 28}},
      {"an empty field", 260, 0, 0, 7, {0, 0}},
      {"the password field", 340, 45, 45, 0, {9, 36}},
      {"three places", 40, 4, 4, 0, {1, 3}},
      {"no place", 8, 5, 5, 0, {5, 0}},
  };
  for (const Case& c : cases) {
    const CaptionRun run = captionRun(c.width, c.length, c.cursor, c.first);
    EXPECT_EQ(run.first, c.run.first) << c.what;
    EXPECT_EQ(run.count, c.run.count) << c.what;
  }
}

// A 40-character name in the user management's name field (130..390) and 45 password stars in its password
// field (130..470): the text drawn stays between the field's edges, the cursor on the text and inside them; a
// click in the scrolled text puts the cursor under the pointer.
TEST_F(TextEntryTest, TextDrawnInAFieldStaysInsideWhileTypingAndAfter) {
  struct Case { int32_t kind, x0, x1; int32_t typedCount; };
  const Case cases[] = {{KindTextField, 130, 390, 40}, {KindPasswordField, 130, 470, 45}};
  const std::string name = "Maximilian-Alexander_von_Hohenzollern-Si" + std::string(5, 'x');
  for (const Case& c : cases) {
    createWidget(1, field, c.kind, c.x0, c.x1, 388, 406, StateNormal, 0, "", nullptr);
    field.relativeX = 5;
    startTextEntry(field);
    for (int32_t i = 0; i < c.typedCount; ++i) typeIntoTextEntry(static_cast<uint8_t>(name[static_cast<size_t>(i)]));
    const auto inside = [&](const char* when) {
      updateTextEntry(field, 4);
      const std::string_view shown = shownCaption(field);
      EXPECT_LE(c.x0 + 4 + 9 * static_cast<int32_t>(shown.size()), c.x1 - 4) << when;
      EXPECT_GE(TextEntry.textCursorX, c.x0 + 4) << when;
      EXPECT_LE(TextEntry.textCursorX, c.x0 + 4 + 9 * static_cast<int32_t>(shown.size())) << when;
      return std::string(shown);
    };
    const std::string atEnd = inside("cursor at the end");
    for (int32_t i = 0; i < 20; ++i) moveTextEntryCursor(SpecialKeyLeft);
    const std::string inTheMiddle = inside("cursor in the middle");
    EXPECT_EQ(inTheMiddle, atEnd) << "the text stays while the cursor moves within it";
    for (int32_t i = 0; i < 30; ++i) moveTextEntryCursor(SpecialKeyLeft);
    const std::string atStart = inside("cursor at the start");
    if (c.kind == KindTextField) {
      EXPECT_EQ(atEnd, name.substr(40 - 28, 28)) << "the end of the name, with the cursor";
      EXPECT_EQ(atStart, name.substr(0, 28));
      for (int32_t i = 0; i < 40; ++i) moveTextEntryCursor(SpecialKeyRight);
      inside("back at the end");
      field.relativeX = 4 + 9 * 5;  // on the sixth character that shows
      TextEntry.cursor = textCursorInEditedField(field);
      EXPECT_EQ(TextEntry.cursor, 12 + 5);
      EXPECT_EQ(inside("after a click"), atEnd);
    }
    typeIntoTextEntry(KeyReturn);
    updateTextEntry(field, 4);
    endTextEntry();
    const std::string_view after = shownCaption(field);
    EXPECT_EQ(static_cast<int32_t>(textOf(field.caption).size()), c.typedCount) << "the caption keeps every character";
    EXPECT_LE(c.x0 + 4 + 9 * static_cast<int32_t>(after.size()), c.x1 - 4) << "after editing";
    EXPECT_EQ(after, textOf(field.caption).substr(0, after.size())) << "after editing the field shows its start";
  }
}

// Other widgets show their whole caption, unless they keep it inside as a list of names does.
TEST_F(TextEntryTest, OnlyFieldsAndWidgetsThatAskForItCutTheirCaption) {
  const std::string name(40, 'n');
  Widget button = {};
  createWidget(0, button, KindPushButton, 130, 390, 568, 586, StateNormal, 1, name, nullptr);
  EXPECT_EQ(shownCaption(button).size(), 40u);
  button.captionInside = 1;
  EXPECT_EQ(shownCaption(button).size(), 28u);
  createWidget(0, button, KindPushButton, 130, 390, 568, 586, StateNormal, 1, name, nullptr);
  EXPECT_EQ(button.captionInside, 0) << "a widget made anew lets its caption run";
}

// Tab walks the chain: name field -> button -> password field -> unnumbered field -> back to the name field.
class TabChainTest : public TextEntryTest {
 protected:
  void SetUp() override {
    TextEntryTest::SetUp();
    createWidget(2, name, KindTextField, 100, 400, 300, 318, StateNormal, 0, "Anna", nullptr);
    createWidget(3, go, KindPushButton, 100, 150, 250, 268, StateNormal, 0, "Go", &name);
    createWidget(4, password, KindPasswordField, 100, 400, 200, 218, StateNormal, 0, "**", &go);
    createWidget(0, unnumbered, KindTextField, 100, 400, 150, 168, StateNormal, 0, "", &password);
    unnumbered.next = &name;  // a ring
  }
  void editWithoutFocus(Widget& w) {
    w.relativeX = 5;
    startTextEntry(w);
    w.focus = 0;
    FocusedWidget = nullptr;
  }
  Widget name = {}, go = {}, password = {}, unnumbered = {};
};

TEST_F(TabChainTest, TabMovesToTheNextNumberedFieldWithTheCursorAtTheEnd) {
  editWithoutFocus(name);
  runKeys("x\t");
  EXPECT_TRUE(endTextEntry());
  EXPECT_EQ(TextEntry.field, &password);
  EXPECT_EQ(TextEntry.entryNumber, 4);
  EXPECT_EQ(textOf(TextEntry.savedCaption), "**");
  EXPECT_EQ(TextEntry.length, 2);
  EXPECT_EQ(TextEntry.cursor, 2);
  EXPECT_TRUE(TextEntry.editing);
  EXPECT_FALSE(TextEntry.finished);
  EXPECT_EQ(password.state, StateBeingEdited);
  // On round the ring, past the unnumbered field, back to the name field.
  runKeys("\t");
  EXPECT_TRUE(endTextEntry());
  EXPECT_EQ(TextEntry.field, &name);
}

TEST_F(TabChainTest, TabStopsAtTheChainsEndOrBackAtTheStart) {
  unnumbered.next = nullptr;
  editWithoutFocus(password);
  runKeys("\t");
  EXPECT_FALSE(endTextEntry());
  EXPECT_FALSE(TextEntry.editing);
  // A ring with one numbered field leads back to itself: no next field.
  name.entryNumber = 0;
  unnumbered.next = &name;
  editWithoutFocus(password);
  runKeys("\t");
  EXPECT_FALSE(endTextEntry());
}

TEST_F(TabChainTest, AFocusedWidgetDecidesWithoutSearching) {
  editWithoutFocus(name);
  password.focus = 1;
  FocusedWidget = &password;
  runKeys("\t");
  EXPECT_TRUE(endTextEntry());
  EXPECT_EQ(TextEntry.field, &password);
  // A focused button gives no next field, though the chain has one.
  editWithoutFocus(name);
  go.focus = 1;
  FocusedWidget = &go;
  runKeys("\t");
  EXPECT_FALSE(endTextEntry());
}

TEST_F(TabChainTest, EndingWithoutTabClearsTheEntry) {
  editWithoutFocus(name);
  runKeys(">>x\r");
  const int32_t cursor = TextEntry.cursor;
  EXPECT_FALSE(endTextEntry());
  EXPECT_FALSE(TextEntry.editing);
  EXPECT_EQ(TextEntry.entryNumber, 0);
  EXPECT_EQ(TextEntry.length, 0);
  EXPECT_EQ(enteredText(), "");
  EXPECT_EQ(TextEntry.cursor, cursor);
}

using TextEntryDeathTest = TextEntryTest;

TEST_F(TextEntryDeathTest, TypingWithoutAFieldHalts) {
  EXPECT_EXIT(typeIntoTextEntry('a'), ::testing::ExitedWithCode(StopTextEntryState % 250), "stopNumber=274");
}
}  // namespace
