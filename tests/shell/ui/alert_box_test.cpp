// The alert box's layout: the alert slots, the hint slots, the frames of the three variants.
#include <string>
#include <vector>

#include "shell/ui/alert_box.h"
#include "toolkit_fixture.h"

namespace {
// One expected row of the box: the text drawn and the y of its row, checked in the order the
// layout lists them.
struct Line { const char* text; int32_t y; };
// Alert lines start at this x, and every character takes 9 pixels; the checks below use it to
// prove that a shown line ends at least 4 pixels inside the right edge.
constexpr int32_t TextXOfBox = 129;

// The count is asserted first, so a layout with fewer texts stops the helper before it reads past
// the filled slots; after that each row is matched by position.
void expectTexts(const AlertBoxLayout& layout, const std::vector<Line>& lines) {
  ASSERT_EQ(layout.textCount, static_cast<int32_t>(lines.size()));
  int32_t i = 0;
  for (const Line& line : lines) {
    EXPECT_EQ(layout.texts[i].text, line.text) << i;
    EXPECT_EQ(layout.texts[i].y, line.y) << i;
    ++i;
  }
}

using AlertBoxTest = ToolkitTest;

// An alert replaces the headline and the picture: its lines take the rows 15 pixels apart from 68
// down, and the dismiss text takes the fourth row even though a hover hint is set.
TEST_F(AlertBoxTest, AlertTakesOverTheBoxWithPictureZeroARedFrameAndTheDismissText) {
  setAlert("Name missing", "second", "");
  setShortText(HoverHint, "Click to go");
  const AlertBoxLayout layout = layoutAlertBox(AlertBoxWide, 4, "Headline", WideBoxRightEdge);
  EXPECT_EQ(layout.picture, 0);
  ASSERT_EQ(layout.frame.count, 1);
  const Shape& strip = layout.frame.shapes[0];
  EXPECT_EQ(strip.colour.r, 1.0f);
  EXPECT_EQ(strip.colour.g, 0.0f);
  ASSERT_EQ(strip.pointCount, 4);
  EXPECT_EQ(strip.points[1].x, 973);
  EXPECT_EQ(strip.points[3].y, 0);
  expectTexts(layout, {{"Name missing", 68}, {"second", 53}, {"", 38}, {" Click anywhere to dismiss Alert>", 23}});
}

// Picture 0 alone brings the alert's four rows and dismiss text, but the frame is the five-point
// black outline, not the red strip.
TEST_F(AlertBoxTest, PictureZeroWithoutAnAlertGetsTheAlertLayoutInABlackFrame) {
  const AlertBoxLayout layout = layoutAlertBox(AlertBoxWide, 0, "Sorry", WideBoxRightEdge);
  EXPECT_EQ(layout.picture, 0);
  ASSERT_EQ(layout.frame.count, 1);
  EXPECT_EQ(layout.frame.shapes[0].colour.r, 0.0f);
  EXPECT_EQ(layout.frame.shapes[0].pointCount, 5);
  expectTexts(layout, {{"", 68}, {"", 53}, {"", 38}, {" Click anywhere to dismiss Alert>", 23}});
}

// Below the headline the rows step 20 pixels to 48 and then 15 at a time: hover hint, prompt, then
// alert lines two and three, each empty hint giving its row to the next text.
TEST_F(AlertBoxTest, HintSlotsFillInOrder) {
  struct Case { const char* hover; const char* prompt; std::vector<Line> lines; };
  const Case cases[] = {
      {"H", "P", {{"Head", 68}, {"H", 48}, {"P", 33}, {"two", 18}, {"three", 3}}},
      {"H", "", {{"Head", 68}, {"H", 48}, {"two", 33}, {"three", 18}}},
      {"", "P", {{"Head", 68}, {"P", 48}, {"two", 33}, {"three", 18}}},
      {"", "", {{"Head", 68}, {"two", 48}, {"three", 33}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hover) + "/" + c.prompt);
    setAlert("", "two", "three");
    setShortText(HoverHint, c.hover);
    setShortText(PromptLine, c.prompt);
    const AlertBoxLayout layout = layoutAlertBox(AlertBoxWide, 3, "Head", WideBoxRightEdge);
    EXPECT_EQ(layout.picture, 3);
    // The black frame underlines the headline row.
    EXPECT_EQ(layout.frame.shapes[0].points[2].y, 62);
    // With both hints set, five rows reach down to y 3; with neither, "three" ends at 33.
    expectTexts(layout, c.lines);
  }
}

// An empty second line is not skipped: "only the third" stays on the third row, at 33.
TEST_F(AlertBoxTest, AnEmptySecondLineStillTakesItsSlot) {
  setAlert("", "", "only the third");
  const AlertBoxLayout layout = layoutAlertBox(AlertBoxWide, 2, "Head", WideBoxRightEdge);
  expectTexts(layout, {{"Head", 68}, {"", 48}, {"only the third", 33}});
}

// The narrow box keeps its own picture and headline and draws its black frame to x 439, yet alert
// lines two and three still fill the rows below as hints.
TEST_F(AlertBoxTest, NarrowBoxIgnoresTheAlert) {
  setAlert("Alert", "two", "");
  const AlertBoxLayout layout = layoutAlertBox(AlertBoxNarrow, 5, "Test", NarrowBoxRightEdge);
  EXPECT_EQ(layout.picture, 5);
  EXPECT_EQ(layout.frame.shapes[0].colour.r, 0.0f);
  EXPECT_EQ(layout.frame.shapes[0].points[1].x, 439);
  expectTexts(layout, {{"Test", 68}, {"two", 48}, {"", 33}});
}

// With a right edge of 0 the sized box draws a frame only for an alert; any positive edge, such as
// 500, gives one.
TEST_F(AlertBoxTest, SizedBoxWithoutAnEdgeDrawsAFrameOnlyForAnAlert) {
  EXPECT_EQ(layoutAlertBox(AlertBoxSized, 13, "", 0).frame.count, 0);
  EXPECT_EQ(layoutAlertBox(AlertBoxSized, 13, "", 500).frame.count, 1);
  setAlert("Alert", "", "");
  const AlertBoxLayout layout = layoutAlertBox(AlertBoxSized, 13, "", 0);
  EXPECT_EQ(layout.picture, 0);
  ASSERT_EQ(layout.frame.count, 1);
  EXPECT_EQ(layout.frame.shapes[0].colour.r, 1.0f);
  EXPECT_EQ(layout.frame.shapes[0].points[1].x, 0);  // the red strip runs left from x 124 to 0
}

// An alert line runs from x 129 to 4 pixels inside the frame: 93 characters in the wide box. A longer one
// shows "..." and its end, so that a missing take's file name shows; the hint lines stay as they are.
TEST_F(AlertBoxTest, AnAlertLineTooLongForTheBoxShowsItsEndAfterDots) {
  // At more than 93 characters this path must be cut in the wide box.
  const std::string take = "/home/someone/.local/share/Hexbrook/PelmoraTest/ResourceFiles/Recordings/Take-User1-Lesson3.raw";
  ASSERT_GT(take.size(), 93u);
  struct Case {
    const char* what;
    int32_t variant;
    int32_t rightEdge;
    std::string line;
    std::string shown;
  } const cases[] = {
      {"fits", AlertBoxWide, WideBoxRightEdge, std::string(93, 'x'), std::string(93, 'x')},
      {"one too many", AlertBoxWide, WideBoxRightEdge, "a" + std::string(93, 'x'), "..." + std::string(90, 'x')},
      {"a take's path", AlertBoxWide, WideBoxRightEdge, take, "..." + take.substr(take.size() - 90)},
      {"narrow box", AlertBoxNarrow, NarrowBoxRightEdge, take, "..." + take.substr(take.size() - 31)},
      {"sized box without an edge", AlertBoxSized, 0, take, take},
  };
  // A cut line keeps as many characters from its end as fit once "..." is counted: 94 characters
  // in the wide box become "..." and the last 90, 93 characters in all, which end at 129 + 9 * 93
  // = 966.
  for (const Case& c : cases) {
    setAlert("The recording could not be read:", c.line, "");
    const AlertBoxLayout layout = layoutAlertBox(c.variant, AlertPicture, "", c.rightEdge);
    ASSERT_EQ(layout.textCount, 4) << c.what;
    const AlertBoxText& second = layout.texts[1];
    EXPECT_EQ((second.cut ? "..." : "") + std::string(second.text), c.shown) << c.what;
    // A right edge of 0 sets no limit, so the whole path is shown and there is no width to check.
    if (c.rightEdge > 0) {
      EXPECT_LE(TextXOfBox + 9 * static_cast<int32_t>(c.shown.size()), c.rightEdge - 4) << c.what;
    }
    EXPECT_EQ(std::string(layout.texts[0].text), "The recording could not be read:") << c.what;
  }
  // Without an alert the same line is a hint and is shown whole, with no cut.
  setAlert("", take, "");
  const AlertBoxLayout hints = layoutAlertBox(AlertBoxWide, 4, "Head", WideBoxRightEdge);
  EXPECT_EQ(std::string(hints.texts[1].text), take) << "without an alert the line is a hint";
  EXPECT_FALSE(hints.texts[1].cut);
}

// Each alert line is cut to 255 characters, and three empty lines clear the alert.
TEST_F(AlertBoxTest, SetAlertCutsLinesAndEmptyLinesClearTheAlert) {
  setAlert(std::string(300, 'a'), "b", "c");
  EXPECT_TRUE(alertShowing());
  EXPECT_EQ(textOf(AlertLines.line1).size(), 255u);
  setAlert("", "", "");
  EXPECT_FALSE(alertShowing());
  EXPECT_TRUE(isEmptyText(AlertLines.line2));
}
}  // namespace
