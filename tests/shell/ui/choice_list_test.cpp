// The choice list's rows and backdrop, the give-way rule of the text routines, and the toolkit's halts.
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/widgets.h"
#include "toolkit_fixture.h"

namespace {
class ChoiceListTest : public ToolkitTest {
 protected:
  // A menu at 200..300 x 568..586 with three rows.
  void openThreeRows() {
    createWidget(0, menu, KindMenuButton, 200, 300, 568, 586, StatePointerOver, 5, "Tessitura", nullptr);
    openChoiceList(7, menu, 3);
    const char* captions[] = {"low", "medium", "high"};
    for (int32_t i = 0; i < 3; ++i) setChoiceItem(i, KindPushButton, 200, 300, 568, 586, StateNormal, i, captions[i]);
  }
  Widget menu = {};
};

TEST_F(ChoiceListTest, OpeningCopiesThePressedMenuIntoTheHeader) {
  openThreeRows();
  EXPECT_TRUE(ChoiceList.open);
  EXPECT_EQ(ChoiceList.owner, 7);
  EXPECT_EQ(menu.state, StateLeftPressed);
  EXPECT_EQ(menu.value, 0);
  EXPECT_EQ(ChoiceList.header.state, StateLeftPressed);
  EXPECT_EQ(textOf(ChoiceList.header.caption), "Tessitura");
  EXPECT_EQ(ChoiceList.count, 3);
}

TEST_F(ChoiceListTest, RowsStepDown22PixelsAndTheBackdropCoversThemWithAMargin) {
  openThreeRows();
  struct Row { int32_t y0, y1; const char* caption; };
  const Row rows[] = {{546, 564, "low"}, {524, 542, "medium"}, {502, 520, "high"}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(choiceRow(i).y0, rows[i].y0);
    EXPECT_EQ(choiceRow(i).y1, rows[i].y1);
    EXPECT_EQ(choiceRow(i).x0, 200);
    EXPECT_EQ(textOf(choiceRow(i).caption), rows[i].caption);
  }
  EXPECT_EQ(choiceListBottom(), 502);
  const ShapeList backdrop = choiceListBackdrop();
  ASSERT_EQ(backdrop.count, 1);
  const Shape& quad = backdrop.shapes[0];
  EXPECT_EQ(quad.z, -4.0f);
  EXPECT_EQ(quad.points[0].x, 198);
  EXPECT_EQ(quad.points[0].y, 500);
  EXPECT_EQ(quad.points[2].x, 302);
  EXPECT_EQ(quad.points[2].y, 588);
}

TEST_F(ChoiceListTest, SetChoiceItemKeepsTheRowsOtherFields) {
  Widget& row = ChoiceList.rows[2];
  row.actionCode = 44;
  row.entryNumber = 3;
  setChoiceItem(2, KindPushButton, 10, 20, 100, 118, StateNormal, 1, "x");
  EXPECT_EQ(row.actionCode, 44);
  EXPECT_EQ(row.entryNumber, 3);
  EXPECT_EQ(row.y0, 100 - 66);
}

// The texts give way only where they start inside the rows' area, strictly.
TEST_F(ChoiceListTest, TextsGiveWayWhereTheyStartInTheRows) {
  struct Case { float x, y; bool givesWay; };
  const Case cases[] = {
      {250, 530, true},        // in the rows
      {198.5f, 530, true},     // just inside the left margin
      {198, 530, false},       // on the left margin's edge
      {302, 530, false},       // on the right edge
      {250, 500, false},       // on the bottom edge
      {250, 500.5f, true},
      {250, 566, false},       // on the top edge, 2 below the header
      {250, 570, false},       // the header's row itself
      {350, 530, false},       // beside the list: drawn even if it runs over it
  };
  openThreeRows();
  for (const Case& c : cases) EXPECT_EQ(textGivesWay(c.x, c.y), c.givesWay) << c.x << "," << c.y;
  ChoiceList.open = 0;
  for (const Case& c : cases) EXPECT_FALSE(textGivesWay(c.x, c.y));
}

using ChoiceListDeathTest = ChoiceListTest;

TEST_F(ChoiceListDeathTest, BadIndexCountOrFontHalts) {
  EXPECT_EXIT(setChoiceItem(16, KindPushButton, 0, 1, 0, 1, 0, 0, ""), ::testing::ExitedWithCode(StopChoiceRowIndex % 250),
              "stopNumber=271 errorHint=16");
  EXPECT_EXIT(openChoiceList(0, menu, 17), ::testing::ExitedWithCode(StopChoiceRowCount % 250), "stopNumber=272");
  EXPECT_EXIT(glutFontOf(3), ::testing::ExitedWithCode(StopFontNumber % 250), "stopNumber=273 errorHint=3");
  openThreeRows();
  EXPECT_EXIT(choiceRow(3), ::testing::ExitedWithCode(StopChoiceRowIndex % 250), "stopNumber=271 errorHint=3");
}
}  // namespace
