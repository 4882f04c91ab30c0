// Widget records and the pointer behaviour: creation and chains, strict edges, scripted event sequences.
#include <string>

#include "shell/ui/widgets.h"
#include "toolkit_fixture.h"

namespace {
// Distinct codes chosen by the tests, so the value left in actionCode or out shows which argument
// the widget functions picked.
constexpr int32_t LeftPress = 11, RightPress = 12, LeftRelease = 13, RightRelease = 14;
constexpr int32_t DragLeft = 21, DragOther = 22, Hover = 31;
constexpr int32_t RightButton = 2;

// Gtest builds a fresh fixture for each test, so the button and out start over every time; the
// click helper supplies the four fixed action codes and the y conversion.
class WidgetTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    button = {};
    // The button spans x 100 to 160 and y 200 to 218 counted from the bottom; the edge values
    // themselves lie outside, as the edge test shows.
    createWidget(0, button, KindPushButton, 100, 160, 200, 218, StateNormal, 1, "Go", nullptr);
  }
  bool click(int32_t which, int32_t buttonState, int32_t x, int32_t yUp) {
    // glutY turns the bottom-up y into the top-down y that clickWidget takes; clickWidget writes a
    // release code into out only on a release over the widget by a left or right button.
    return clickWidget(which, buttonState, x, glutY(yUp), button, LeftPress, RightPress, LeftRelease, RightRelease, out);
  }
  Widget button;
  // -1 means no release code has been written yet.
  int32_t out = -1;
};

TEST_F(WidgetTest, CreateFillsTheRecordAndLeavesThePointerFields) {
  Widget w = {};
  // These fields, and WidgetFont, are preset so that any write by createWidget would show; the
  // 300-character caption checks the cut to 255.
  w.pointerX = 7;
  w.actionCode = 9;
  w.offPicture = 3;
  WidgetFont = 5;
  createWidget(4, w, KindTextField, 10, 90, 20, 36, StateBeingEdited, 2, std::string(300, 'x'), nullptr);
  EXPECT_EQ(w.kind, KindTextField);
  EXPECT_EQ(w.self, &w);
  EXPECT_EQ(w.entryNumber, 4);
  EXPECT_EQ(w.markerX, 10);
  EXPECT_EQ(w.markerY, 20);
  EXPECT_EQ(w.state, StateBeingEdited);
  EXPECT_EQ(w.value, 2);
  EXPECT_EQ(textOf(w.caption).size(), 255u);
  EXPECT_EQ(w.focus, 0);
  EXPECT_EQ(WidgetFont, CaptionFont);
  EXPECT_EQ(w.pointerX, 7);
  EXPECT_EQ(w.actionCode, 9);
  EXPECT_EQ(w.offPicture, 3u);
}

TEST_F(WidgetTest, ChainLinksThePreviousAndTheLastKeepsItsLink) {
  Widget a = {}, b = {}, c = {}, stray = {};
  // createWidget writes the new record into the previous one's next field but never its own, so c
  // keeps this stale link.
  c.next = &stray;
  createWidget(1, a, KindTextField, 0, 10, 0, 10, 0, 0, "", nullptr);
  createWidget(2, b, KindTextField, 0, 10, 0, 10, 0, 0, "", &a);
  createWidget(3, c, KindTextField, 0, 10, 0, 10, 0, 0, "", &b);
  EXPECT_EQ(a.next, &b);
  EXPECT_EQ(b.next, &c);
  EXPECT_EQ(c.next, &stray);  // an old link survives at the end of the chain
  // A chain built from fresh records ends in none.
  Widget d = {}, e = {};
  createWidget(1, d, KindPushButton, 0, 10, 0, 10, 0, 0, "", nullptr);
  createWidget(2, e, KindPushButton, 0, 10, 0, 10, 0, 0, "", &d);
  EXPECT_EQ(e.next, nullptr);
}

TEST_F(WidgetTest, EdgesAreOutsideAndYIsCountedFromTheBottom) {
  // Only x 101 to 159 with y 201 to 217 lie inside; each listed edge value counts as outside.
  struct Case { int32_t x, yUp; bool inside; };
  const Case cases[] = {
      {101, 201, true}, {159, 217, true}, {130, 210, true},
      {100, 210, false}, {160, 210, false}, {130, 200, false}, {130, 218, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hoverWidget(c.x, glutY(c.yUp), button, Hover), c.inside) << c.x << "," << c.yUp;
    // The same numbers as a top-down y would miss this widget entirely.
    EXPECT_FALSE(hoverWidget(c.x, c.yUp, button, Hover));
  }
}

TEST_F(WidgetTest, InsideTestFollowsTheWindowHeight) {
  const int32_t glut = glutY(210);
  EXPECT_TRUE(hoverWidget(130, glut, button, Hover));
  // hoverWidget converts the y back with the current height, so 100 more height moves the same
  // glut value to y 310, outside; glut plus 100 lands on 210 again.
  WindowSize.height += 100;
  EXPECT_FALSE(hoverWidget(130, glut, button, Hover));
  EXPECT_TRUE(hoverWidget(130, glut + 100, button, Hover));
}

// over -> press -> away -> back -> release, one row per event.
TEST_F(WidgetTest, LeftButtonScriptFrameByFrame) {
  enum Event { Over, Press, Away, Back, Release };
  struct Step { Event event; int32_t x, yUp; bool hit; int32_t state, code, pressed, out; };
  // Leaving the button during a drag misses and sets StateNormal but keeps actionCode at
  // LeftPress; coming back with the left button down restores StateLeftPressed with DragLeft.
  const Step script[] = {
      {Over, 120, 205, true, StatePointerOver, Hover, NoButtonPressed, -1},
      {Press, 125, 206, true, StateLeftPressed, LeftPress, LeftButtonPressed, -1},
      {Away, 300, 206, false, StateNormal, LeftPress, LeftButtonPressed, -1},
      {Back, 140, 210, true, StateLeftPressed, DragLeft, LeftButtonPressed, -1},
      {Release, 141, 211, true, StateLeftReleased, LeftRelease, NoButtonPressed, LeftRelease},
  };
  for (const Step& s : script) {
    bool hit = false;
    switch (s.event) {
      case Over: hit = hoverWidget(s.x, glutY(s.yUp), button, Hover); break;
      case Press: hit = click(LeftButton, ButtonDown, s.x, s.yUp); break;
      case Away:
      case Back: hit = dragWidget(s.x, glutY(s.yUp), button, DragLeft, DragOther); break;
      case Release: hit = click(LeftButton, ButtonUp, s.x, s.yUp); break;
    }
    SCOPED_TRACE(s.event);
    EXPECT_EQ(hit, s.hit);
    EXPECT_EQ(button.state, s.state);
    EXPECT_EQ(button.actionCode, s.code);
    EXPECT_EQ(PressedButton, s.pressed);
    EXPECT_EQ(out, s.out);
    // Pointer fields change only on a hit; relative values are offsets from the edges 100 and 200,
    // so the press at 125,206 gives 25,6.
    if (s.hit) {
      EXPECT_EQ(button.pointerX, s.x);
      EXPECT_EQ(button.pointerY, s.yUp);
      EXPECT_EQ(button.relativeX, s.x - 100);
      EXPECT_EQ(button.relativeY, s.yUp - 200);
    }
  }
  EXPECT_EQ(PressedWidget, &button);  // stays after the release
}

TEST_F(WidgetTest, RightAndOtherButtonsScript) {
  // Every number other than left and middle takes the right path: StateRightPressed, DragOther on
  // a drag, RightRelease on release.
  for (const int32_t which : {RightButton, 3, 7}) {
    out = -1;
    EXPECT_TRUE(click(which, ButtonDown, 120, 210));
    EXPECT_EQ(button.state, StateRightPressed);
    EXPECT_EQ(button.actionCode, RightPress);
    EXPECT_EQ(PressedButton, RightButtonPressed);
    EXPECT_EQ(PressedWidget, nullptr);  // only left presses are remembered
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(dragWidget(122, glutY(210), button, DragLeft, DragOther));
    EXPECT_EQ(button.state, StateRightPressed);
    EXPECT_EQ(button.actionCode, DragOther);
    EXPECT_TRUE(click(which, ButtonUp, 123, 210));
    EXPECT_EQ(button.state, StateRightReleased);
    EXPECT_EQ(out, RightRelease);
    EXPECT_EQ(PressedButton, NoButtonPressed);
  }
}

TEST_F(WidgetTest, ReleaseWhereNoWidgetLiesProducesNoCode) {
  click(LeftButton, ButtonDown, 120, 210);
  // The release misses, so the left press stays recorded in both PressedButton and the button's
  // state.
  EXPECT_FALSE(click(LeftButton, ButtonUp, 500, 500));
  EXPECT_EQ(out, -1);
  EXPECT_EQ(PressedButton, LeftButtonPressed);
  EXPECT_EQ(button.state, StateLeftPressed);
}

TEST_F(WidgetTest, MiddleButtonHitsButChangesNothingButThePressedButton) {
  click(LeftButton, ButtonDown, 120, 210);
  const Widget before = button;
  // The middle press hits but leaves PressedButton at left; its release clears PressedButton, and
  // the widget fields stay as before.
  EXPECT_TRUE(click(MiddleButton, ButtonDown, 130, 212));
  EXPECT_EQ(PressedButton, LeftButtonPressed);
  EXPECT_TRUE(click(MiddleButton, ButtonUp, 130, 212));
  EXPECT_EQ(PressedButton, NoButtonPressed);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(button.state, before.state);
  EXPECT_EQ(button.actionCode, before.actionCode);
  EXPECT_EQ(button.pointerX, before.pointerX);
}

TEST_F(WidgetTest, DragWithoutALeftPressIsTheOtherButton) {
  // With no left press recorded, a drag counts as the other button.
  EXPECT_TRUE(dragWidget(120, glutY(210), button, DragLeft, DragOther));
  EXPECT_EQ(button.state, StateRightPressed);
  EXPECT_EQ(button.actionCode, DragOther);
}

TEST_F(WidgetTest, DragAndHoverOverwriteAFieldBeingEdited) {
  button.state = StateBeingEdited;
  dragWidget(500, 500, button, DragLeft, DragOther);
  EXPECT_EQ(button.state, StateNormal);
  button.state = StateBeingEdited;
  hoverWidget(120, glutY(210), button, Hover);
  EXPECT_EQ(button.state, StatePointerOver);
}

TEST_F(WidgetTest, OutsideClickChangesNothing) {
  button.state = StatePointerOver;
  // x 99 lies one short of the left edge, so nothing changes, not even PressedButton.
  EXPECT_FALSE(click(LeftButton, ButtonDown, 99, 210));
  EXPECT_EQ(button.state, StatePointerOver);
  EXPECT_EQ(PressedButton, NoButtonPressed);
}
}  // namespace
