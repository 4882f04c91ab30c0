// The shared screen handlers, scripted event by event: posted codes, DeferredAction, hints, alerts, the list, the edited field.
#include <string>
#include <vector>

#include "shell/ui/toolkit.h"
#include "toolkit_fixture.h"

namespace {
// The only phase value that inWorking accepts; any other phase turns the pointer handlers off.
constexpr int32_t WorkingPhase = 1;
// Distinct codes that the handlers post for the bound widgets, so each test can tell which widget
// acted.
constexpr int32_t NameCode = 35, GoCode = 31, ExitCode = 32, MenuCode = 40;
constexpr int32_t RightButton = 2;

// The screen keeps pointers to these three, and the handlers read Phase and write codes into
// Pending and Deferred.
int32_t Phase = 0;
int32_t Pending = 0;
int32_t Deferred = 0;
// Collects the keys handed to the screen's fallback, so a test can see which keys got through.
std::vector<uint8_t> OtherKeys;
// Rebuilt by every SetUp, so the widgets' state never leaks between tests.
Widget NameField, Go, Exit, Menu;

// Each binding pairs a widget with its code, the hint shown while pressed and the hint shown while
// hovering. The screen counts 4 of them.
const WidgetBinding Bindings[] = {
    {&NameField, NameCode, "Release Button to activate Name Input Field", "Click to clear and activate Name Input Field"},
    {&Go, GoCode, "Release Button to go", "Click to go"},
    {&Exit, ExitCode, "Release Button to exit", "Click to exit"},
    {&Menu, MenuCode, "Release Button to choose", "Click to choose"},
};

bool inWorking(int32_t phase) { return phase == WorkingPhase; }
// Alert kind 2 dismisses with NameCode; every other kind dismisses with 0.
int32_t dismissCode(int32_t kind) { return kind == 2 ? NameCode : 0; }
// Drops the digits, so typing "Ab1c" gives "Abc".
bool lettersOnly(int32_t, uint8_t key) { return key < '0' || key > '9'; }
void noteOtherKey(uint8_t key) { OtherKeys.push_back(key); }

// Index 1 makes Go the default widget that Return reaches. The last two zeros are the flags SetUp
// resets, so every test starts with both off.
ScreenWidgetSet Screen = {Bindings, 4, &Phase, inWorking, &Pending, &Deferred, 1, dismissCode, lettersOnly, noteOtherKey, 0, 0};

class WidgetSetTest : public ToolkitTest {
 protected:
  // Globals and Screen flags are changed by the tests, so they are reset first. Each widget is
  // then created with a link to the one before it.
  void SetUp() override {
    ToolkitTest::SetUp();
    Phase = WorkingPhase;
    Pending = 0;
    Deferred = 0;
    OtherKeys.clear();
    Screen.specialKeysKeepAlert = 0;
    Screen.passiveWaitsForDeferred = 0;
    NameField = Go = Exit = Menu = {};
    createWidget(2, NameField, KindTextField, 130, 390, 390, 406, StateNormal, 1, "", nullptr);
    createWidget(0, Go, KindPushButton, 130, 175, 310, 328, StateNormal, 1, "Go", &NameField);
    createWidget(0, Exit, KindPushButton, 130, 175, 270, 288, StateNormal, 1, "Exit", &Go);
    createWidget(0, Menu, KindMenuButton, 500, 600, 568, 586, StateNormal, 1, "Menu", &Exit);
  }
  // Pointer events at bottom-up window positions.
  void mouse(int32_t button, int32_t state, int32_t x, int32_t yUp) { handleWidgetSetMouse(Screen, button, state, x, glutY(yUp)); }
  // Motion is the drag handler with a button held; passive is the motion handler with no button.
  void motion(int32_t x, int32_t yUp) { handleWidgetSetMotion(Screen, x, glutY(yUp)); }
  void passive(int32_t x, int32_t yUp) { handleWidgetSetPassiveMotion(Screen, x, glutY(yUp)); }
  void key(uint8_t k) { handleWidgetSetKey(Screen, k, 0, 0); }
  void special(int32_t k) { handleWidgetSetSpecialKey(Screen, k, 0, 0); }
};

// over -> press -> away -> back -> release on "Go", one row per event.
TEST_F(WidgetSetTest, PressAwayBackReleaseFrameByFrame) {
  // Away leaves Go at Normal with no hint. Back restores the left-pressed state and shows the
  // release hint. Only the release posts, and it writes GoCode into both Pending and Deferred.
  enum Event { Over, Press, Away, Back, Release };
  struct Step { Event event; int32_t x, yUp; int32_t goState; int32_t pending, deferred; const char* hint; };
  const Step script[] = {
      {Over, 150, 320, StatePointerOver, 0, 0, "Click to go"},
      {Press, 150, 320, StateLeftPressed, 0, 0, ""},
      {Away, 700, 100, StateNormal, 0, 0, ""},
      {Back, 152, 321, StateLeftPressed, 0, 0, "Release Button to go"},
      {Release, 152, 321, StateLeftReleased, GoCode, GoCode, ""},
  };
  Pending = 77;  // hovering posts 0 over whatever was pending
  for (const Step& s : script) {
    switch (s.event) {
      case Over: passive(s.x, s.yUp); break;
      case Press: mouse(LeftButton, ButtonDown, s.x, s.yUp); break;
      case Away:
      case Back: motion(s.x, s.yUp); break;
      case Release: mouse(LeftButton, ButtonUp, s.x, s.yUp); break;
    }
    SCOPED_TRACE(s.event);
    EXPECT_EQ(Go.state, s.goState);
    EXPECT_EQ(Pending, s.pending);
    EXPECT_EQ(Deferred, s.deferred);
    EXPECT_EQ(textOf(HoverHint), s.hint);
    // Exit lies outside every step's position, so it must never change.
    EXPECT_EQ(Exit.state, StateNormal);
  }
}

// Hovering overwrites Pending with 0, but Deferred keeps GoCode. takeDeferredAction then moves it
// into Pending and clears Deferred.
TEST_F(WidgetSetTest, ReleaseCodeSurvivesMotionThroughDeferredAction) {
  mouse(LeftButton, ButtonDown, 150, 320);
  mouse(LeftButton, ButtonUp, 150, 320);
  ASSERT_EQ(Pending, GoCode);
  // Hovering over another widget before the next frame posts 0 ...
  passive(150, 280);
  EXPECT_EQ(Pending, 0);
  EXPECT_EQ(textOf(HoverHint), "Click to exit");
  EXPECT_EQ(Go.state, StateNormal);
  passive(800, 100);
  EXPECT_EQ(Pending, 0);
  EXPECT_EQ(textOf(HoverHint), "");
  // ... and the next frame's action routine still gets the release's code.
  takeDeferredAction(Screen);
  EXPECT_EQ(Pending, GoCode);
  EXPECT_EQ(Deferred, 0);
}

// The right button is tracked with its own states and shows the pressed hint, yet its release
// posts nothing.
TEST_F(WidgetSetTest, RightAndMiddleButtons) {
  mouse(RightButton, ButtonDown, 150, 320);
  EXPECT_EQ(Go.state, StateRightPressed);
  motion(151, 321);
  EXPECT_EQ(Go.state, StateRightPressed);
  EXPECT_EQ(textOf(HoverHint), "Release Button to go");
  mouse(RightButton, ButtonUp, 151, 321);
  EXPECT_EQ(Go.state, StateRightReleased);
  EXPECT_EQ(Pending, 0);  // the right button posts nothing
  EXPECT_EQ(Deferred, 0);
  // A middle-button event posts the widget's current code and changes nothing in it.
  Go.actionCode = GoCode;
  mouse(MiddleButton, ButtonDown, 150, 320);
  EXPECT_EQ(Pending, GoCode);
  EXPECT_EQ(Go.state, StateRightReleased);
}

// Pending stays 9, so a click on empty space only clears texts and posts no code.
TEST_F(WidgetSetTest, AClickOnNothingClearsPromptAlertAndHint) {
  setShortText(PromptLine, "Type");
  setShortText(HoverHint, "Click to go");
  setAlert("", "hint 2", "hint 3");
  Pending = 9;
  mouse(LeftButton, ButtonDown, 800, 100);
  EXPECT_EQ(textOf(PromptLine), "");
  EXPECT_EQ(textOf(HoverHint), "");
  EXPECT_EQ(textOf(AlertLines.line2), "");
  EXPECT_EQ(Pending, 9);
}

// While an alert shows, the press leaves Go unpressed. The release only dismisses the alert: it
// posts the code dismissCode gives for kind 2 and clears the focus.
TEST_F(WidgetSetTest, AnAlertSwallowsThePressAndTheReleaseOnlyDismissesIt) {
  setAlert("Name missing", "", "");
  AlertKind = 2;
  Go.focus = 1;
  FocusedWidget = &Go;
  mouse(LeftButton, ButtonDown, 150, 320);
  EXPECT_EQ(Go.state, StateNormal);
  EXPECT_TRUE(alertShowing());
  mouse(LeftButton, ButtonUp, 150, 320);
  EXPECT_FALSE(alertShowing());
  EXPECT_EQ(Go.state, StateNormal);  // the widget under the pointer is not activated
  EXPECT_EQ(Pending, NameCode);      // the code the screen gives alert kind 2
  EXPECT_EQ(FocusedWidget, nullptr);
  EXPECT_EQ(Go.focus, 0);
}

// Both keys dismiss the alert and post dismissCode(0), which is 0. Any other key is swallowed, so
// noteOtherKey is never called.
TEST_F(WidgetSetTest, ReturnOrEscapeDismissAnAlertOtherKeysDoNothing) {
  for (const uint8_t k : {KeyReturn, KeyEscape}) {
    setAlert("Alert", "two", "");
    AlertKind = 0;
    Pending = 5;
    key('x');
    EXPECT_TRUE(alertShowing());
    EXPECT_TRUE(OtherKeys.empty());
    key(k);
    EXPECT_FALSE(alertShowing());
    EXPECT_EQ(Pending, 0);
  }
}

TEST_F(WidgetSetTest, KeysClearTheHintLinesThenReachTheDefaultWidgetOrTheScreen) {
  setAlert("", "idle hint", "more");
  key('q');
  EXPECT_EQ(textOf(AlertLines.line2), "");
  EXPECT_EQ(textOf(AlertLines.line3), "");
  ASSERT_EQ(OtherKeys.size(), 1u);
  key(KeyReturn);  // "Go" has no focus yet
  EXPECT_EQ(OtherKeys.size(), 2u);
  EXPECT_EQ(Pending, 0);
  Go.focus = 1;
  key(KeyReturn);
  EXPECT_EQ(Pending, GoCode);
  EXPECT_EQ(OtherKeys.size(), 2u);
}

// With Phase 0 a key still clears the hint lines but reaches no one, and all pointer events are
// ignored.
TEST_F(WidgetSetTest, OutsideTheWorkingPhaseKeysOnlyClearTheHintLines) {
  Phase = 0;
  setAlert("", "idle hint", "");
  key('q');
  EXPECT_EQ(textOf(AlertLines.line2), "");
  EXPECT_TRUE(OtherKeys.empty());
  mouse(LeftButton, ButtonDown, 150, 320);
  motion(150, 320);
  passive(150, 320);
  EXPECT_EQ(Go.state, StateNormal);
  EXPECT_EQ(textOf(HoverHint), "");
}

// The filtered '1' never reaches the caption. With the cursor at 3, Left moves it to 2, so X goes
// in before c and the cursor becomes 3. The second Left gives 2, an unknown special key leaves it
// there, and Escape empties the caption.
TEST_F(WidgetSetTest, TypingGoesThroughTheFilterIntoTheEditedFieldsCaption) {
  startTextEntry(NameField);
  for (const char c : std::string("Ab1c")) key(static_cast<uint8_t>(c));
  EXPECT_EQ(textOf(NameField.caption), "Abc");
  special(SpecialKeyLeft);
  key('X');
  EXPECT_EQ(textOf(NameField.caption), "AbXc");
  special(SpecialKeyLeft);
  special(200);  // another special key changes nothing
  EXPECT_EQ(TextEntry.cursor, 2);
  key(KeyEscape);
  EXPECT_EQ(textOf(NameField.caption), "");
}

TEST_F(WidgetSetTest, SpecialKeysClearTheHintLinesUnlessTheScreenKeepsThem) {
  setAlert("", "two", "");
  special(SpecialKeyLeft);
  EXPECT_EQ(textOf(AlertLines.line2), "");
  Screen.specialKeysKeepAlert = 1;
  setAlert("", "two", "");
  special(SpecialKeyLeft);
  EXPECT_EQ(textOf(AlertLines.line2), "two");
}

// The field starts at x 130, so the press 9 pixels in puts the cursor at 1, and the drag 30 pixels
// in (x 160) puts it at 3.
TEST_F(WidgetSetTest, ClicksAndDragsOnTheEditedField) {
  NameField.relativeX = 200;
  setShortText(NameField.caption, "Anna");
  startTextEntry(NameField);
  setShortText(PromptLine, "Type your Name");
  // A press 9 pixels in puts the cursor after the first character and keeps typing.
  mouse(LeftButton, ButtonDown, 139, 398);
  EXPECT_EQ(TextEntry.cursor, 1);
  EXPECT_EQ(NameField.state, StateBeingEdited);
  EXPECT_EQ(Pending, ActionTyping);
  EXPECT_EQ(textOf(PromptLine), "Type your Name");
  motion(160, 398);
  EXPECT_EQ(TextEntry.cursor, 3);
  // Only a drag out of the field posts ActionLeaveField; passive motion keeps ActionTyping.
  passive(800, 100);  // passive motion leaves the edited field alone
  EXPECT_EQ(Pending, ActionTyping);
  motion(800, 100);
  EXPECT_EQ(Pending, ActionLeaveField);
  // A click outside leaves the field, through both action variables.
  Pending = Deferred = 0;
  mouse(LeftButton, ButtonDown, 150, 320);
  EXPECT_EQ(Pending, ActionLeaveField);
  EXPECT_EQ(Deferred, ActionLeaveField);
  EXPECT_EQ(textOf(PromptLine), "");
  EXPECT_EQ(Go.state, StateNormal);
}

// Go's code 0 makes the release return ActionTyping. Focus moves back to the edited field, the
// field is set back to being edited, and Exit loses its hover, while Go's own state is left alone.
// With a code of its own, Go returns that code.
TEST_F(WidgetSetTest, ReleasingAButtonWhileAFieldIsEditedKeepsTheFieldFocused) {
  startTextEntry(NameField);
  NameField.state = StateNormal;
  Go.focus = 1;
  FocusedWidget = &Go;
  Exit.state = StatePointerOver;
  Go.state = StateLeftPressed;
  Go.actionCode = 0;
  EXPECT_EQ(releaseWidgetSetButton(Screen, Go), ActionTyping);
  EXPECT_EQ(FocusedWidget, &NameField);
  EXPECT_EQ(NameField.focus, 1);
  EXPECT_EQ(Go.focus, 0);
  EXPECT_EQ(NameField.state, StateBeingEdited);
  EXPECT_EQ(Exit.state, StateNormal);
  EXPECT_EQ(Go.state, StateLeftPressed);
  Go.actionCode = GoCode;
  EXPECT_EQ(releaseWidgetSetButton(Screen, Go), GoCode);
}

class OpenListTest : public WidgetSetTest {
 protected:
  // The list opens on Menu with two rows, both created at the header's rectangle; openChoiceList
  // is expected to lay them out below the header.
  void SetUp() override {
    WidgetSetTest::SetUp();
    openChoiceList(1, Menu, 2);
    setChoiceItem(0, KindPushButton, 500, 600, 568, 586, StateNormal, 0, "low");
    setChoiceItem(1, KindPushButton, 500, 600, 568, 586, StateNormal, 0, "high");
  }
};

// A press on a row only selects it. The release posts ActionChooseItem to both variables. A press
// on the header closes the list and clears the selection.
TEST_F(OpenListTest, RowsHeaderAndOutside) {
  // A release on the second row (524..542) chooses it.
  mouse(LeftButton, ButtonDown, 550, 530);
  EXPECT_EQ(ChoiceList.selected, 1);
  EXPECT_EQ(Pending, 0);
  mouse(LeftButton, ButtonUp, 550, 530);
  EXPECT_EQ(ChoiceList.selected, 1);
  EXPECT_EQ(Pending, ActionChooseItem);
  EXPECT_EQ(Deferred, ActionChooseItem);
  // A press on the header closes the list.
  Pending = Deferred = 0;
  mouse(LeftButton, ButtonDown, 550, 577);
  EXPECT_EQ(Pending, ActionCloseList);
  EXPECT_EQ(ChoiceList.selected, NoChoice);
  // Anywhere else leaves it; the screen's widgets are not tried.
  mouse(LeftButton, ButtonDown, 150, 320);
  EXPECT_EQ(Pending, ActionLeaveList);
  EXPECT_EQ(Deferred, ActionLeaveList);
  EXPECT_EQ(Go.state, StateNormal);
}

// Motion over row 0 selects it and hovers it while posting 0 over Pending. Moving away clears both
// the selection and the hover.
TEST_F(OpenListTest, MotionOverTheListSelectsRowsAndPostsNothing) {
  Pending = 9;
  passive(550, 552);
  EXPECT_EQ(ChoiceList.selected, 0);
  EXPECT_EQ(ChoiceList.rows[0].state, StatePointerOver);
  EXPECT_EQ(Pending, 0);
  Pending = 9;
  motion(800, 100);
  EXPECT_EQ(ChoiceList.selected, NoChoice);
  EXPECT_EQ(ChoiceList.rows[0].state, StateNormal);
  EXPECT_EQ(Pending, 0);
}

// With the flag set and a code still deferred, passive motion over Exit neither hovers it nor
// overwrites Pending.
TEST_F(WidgetSetTest, PassiveMotionCanWaitForADeferredRelease) {
  Screen.passiveWaitsForDeferred = 1;
  Deferred = GoCode;
  Pending = GoCode;
  passive(150, 280);
  EXPECT_EQ(Pending, GoCode);
  EXPECT_EQ(Exit.state, StateNormal);
}

using WidgetSetDeathTest = WidgetSetTest;

// defaultWidget 4 is one past the last of the 4 bindings. The key handler then ends the process
// with StopWidgetSet % 250 and writes "stopNumber=277", which EXPECT_EXIT matches against stderr.
TEST_F(WidgetSetDeathTest, ABadBindingHalts) {
  ScreenWidgetSet broken = Screen;
  broken.defaultWidget = 4;
  EXPECT_EXIT(handleWidgetSetKey(broken, 'a', 0, 0), ::testing::ExitedWithCode(StopWidgetSet % 250), "stopNumber=277");
}
}  // namespace
