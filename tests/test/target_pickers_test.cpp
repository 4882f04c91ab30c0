// The target pickers and the block of ten: the half-row layout of every sensitivity, where slot and level picks
// fall under every octave selection, the order of the random draws, and the halts for an empty selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "grid/model/grid_areas.h"
#include "shell/globals.h"
#include "shell/utilities.h"
#include "test/pelmora_test_logic.h"
#include "test/target_pickers.h"

namespace {

constexpr int32_t AllRows = 15;

// The layout as the rows of its table read: row 0's left half, row 0's right half with and without
// the upper C group, and row 3's right half with the C6 group.
struct LayoutRow {
  int32_t sensitivity;
  HalfRowAreas left0, rightOwnAndC0, right0WithNextSelected, right3;
};
const LayoutRow LayoutRows[] = {
    {1, {2, 2}, {3, 3}, {2, 2}, {6, 6}},
    {2, {7, 7}, {8, 9}, {8, 8}, {14, 15}},
    {3, {16, 17}, {18, 20}, {18, 19}, {30, 32}},
    {4, {33, 35}, {36, 39}, {36, 38}, {54, 57}},
    {5, {58, 63}, {64, 70}, {64, 69}, {100, 106}},
    {6, {107, 118}, {119, 131}, {119, 130}, {191, 203}},
    {7, {204, 221}, {222, 242}, {222, 239}, {330, 350}},
    {8, {351, 374}, {375, 402}, {375, 398}, {519, 546}},
};

bool operator==(HalfRowAreas a, HalfRowAreas b) { return a.first == b.first && a.last == b.last; }

TEST(HalfRowLayout, TheTableOfEverySensitivity) {
  for (const LayoutRow& row : LayoutRows) {
    const int32_t L = row.sensitivity;
    EXPECT_TRUE(halfRowAreas(L, 0, AllRows) == row.left0) << L;
    EXPECT_TRUE(halfRowAreas(L, 1, 8) == row.rightOwnAndC0) << L;  // row 1 not selected
    EXPECT_TRUE(halfRowAreas(L, 1, AllRows) == row.right0WithNextSelected) << L;
    EXPECT_TRUE(halfRowAreas(L, 7, AllRows) == row.right3) << L;
    EXPECT_TRUE(halfRowAreas(L, 7, 1) == row.right3) << L;
  }
  // Rows 1..3 lie one row's areas higher: the left half of row 2 at sensitivity 5 is 82..87.
  EXPECT_TRUE(halfRowAreas(5, 4, AllRows) == (HalfRowAreas{82, 87}));
  EXPECT_TRUE(halfRowAreas(5, 5, 2) == (HalfRowAreas{88, 94}));
  EXPECT_TRUE(halfRowAreas(1, 5, 2) == (HalfRowAreas{5, 5}));
  EXPECT_TRUE(halfRowAreas(1, 5, 3) == (HalfRowAreas{4, 4}));
}

TEST(HalfRowLayout, EveryAreaOfAHalfRowIsDrawn) {
  RandomGenerator.seed(11);
  for (int32_t L = 1; L <= 8; ++L) {
    for (int32_t h = 0; h < HalfRowCount; ++h) {
      const HalfRowAreas areas = halfRowAreas(L, h, 5);
      std::set<int32_t> seen;
      for (int32_t i = 0; i < 400; ++i) seen.insert(pickHalfRowTarget(L, h, 5));
      EXPECT_EQ(*seen.begin(), areas.first) << L << " " << h;
      EXPECT_EQ(*seen.rbegin(), areas.last) << L << " " << h;
      EXPECT_EQ(static_cast<int32_t>(seen.size()), areas.last - areas.first + 1) << L << " " << h;
    }
  }
}

TEST(TargetRow, SelectedHalfRowsOnly) {
  struct Row {
    int32_t mask;
    std::set<int32_t> halfRows;
  };
  const Row rows[] = {
      {15, {0, 1, 2, 3, 4, 5, 6, 7}}, {7, {2, 3, 4, 5, 6, 7}}, {9, {0, 1, 6, 7}}, {3, {4, 5, 6, 7}}, {0, {8}},
  };
  RandomGenerator.seed(3);
  for (const Row& row : rows) {
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 200; ++i) seen.insert(pickTargetRow(row.mask));
    EXPECT_EQ(seen, row.halfRows) << row.mask;
  }
}

// The half-rows (of the mask's selected rows) that hold an area of sensitivity 1..8.
std::set<int32_t> selectedHalfRowsHolding(int32_t sensitivity, int32_t area, int32_t mask) {
  std::set<int32_t> result;
  for (int32_t h = 0; h < HalfRowCount; ++h) {
    if (((mask >> (3 - h / 2)) & 1) == 0) continue;
    const HalfRowAreas areas = halfRowAreas(sensitivity, h, mask);
    if (area >= areas.first && area <= areas.last) result.insert(h);
  }
  return result;
}

// Every selection and sensitivity: slots of selected rows in their own half-row, the others and the two level
// picks in a selected row; the ten positions hold the ten picks, the level picks in the two left, in order.
TEST(TargetBatch, EveryBlockOfEverySelectionAndSensitivity) {
  RandomGenerator.seed(2024);
  for (int32_t mask = 1; mask <= AllRows; ++mask) {
    for (int32_t S = 1; S <= 12; ++S) {
      const int32_t L = S >= 9 ? 7 : S;
      const AreaRange& range = gridAreaRange(S);
      for (int32_t round = 0; round < 20; ++round) {
        TargetBatchRecord batch = {};
        buildTargetBatch(batch, S, mask);
        std::vector<int32_t> picks;
        for (int32_t b = 0; b < 8; ++b) {
          const int32_t area = batch.slotPicks[b];
          picks.push_back(area);
          ASSERT_GE(area, static_cast<int32_t>(range.first));
          ASSERT_LE(area, static_cast<int32_t>(range.last));
          ASSERT_NE(area, 547);
          const int32_t asPicked = S >= 9 ? area - 147 * S + 979 : area;
          const std::set<int32_t> holders = selectedHalfRowsHolding(L, asPicked, mask);
          ASSERT_FALSE(holders.empty()) << "mask " << mask << " S " << S << " slot " << b << " area " << area;
          if ((mask >> (3 - b / 2)) & 1) {
            ASSERT_TRUE(holders.count(b)) << "mask " << mask << " S " << S << " slot " << b << " area " << area;
          }
        }
        for (int32_t pick : batch.levelPicks) {
          picks.push_back(pick);
          const int32_t asPicked = S >= 9 ? pick - 147 * S + 979 : pick;
          ASSERT_FALSE(selectedHalfRowsHolding(L, asPicked, mask).empty()) << mask << " " << S << " " << pick;
        }
        std::vector<int32_t> positions(batch.positions, batch.positions + TargetBlockSize);
        std::vector<int32_t> sortedPicks = picks, sortedPositions = positions;
        std::sort(sortedPicks.begin(), sortedPicks.end());
        std::sort(sortedPositions.begin(), sortedPositions.end());
        ASSERT_EQ(sortedPicks, sortedPositions) << mask << " " << S;
      }
    }
  }
}

// The draws come in a fixed order, so that a seed gives one batch: eight slot areas, the two level picks (half-row, then area),
// then the shuffle's positions. With all rows selected a slot pick draws only its area.
TEST(TargetBatch, RandomDrawsInTheirOrder) {
  RandomGenerator.seed(77);
  std::mt19937 copy = RandomGenerator;
  TargetBatchRecord batch = {};
  buildTargetBatch(batch, 5, AllRows);

  auto draw = [&copy](int32_t n) { return static_cast<int32_t>((static_cast<uint64_t>(copy()) * n) >> 32); };
  int32_t expectedSlots[8], expectedLevels[2];
  for (int32_t b = 0; b < 8; ++b) {
    const HalfRowAreas areas = halfRowAreas(5, b, AllRows);
    expectedSlots[b] = areas.first + draw(areas.last - areas.first + 1);
    EXPECT_EQ(batch.slotPicks[b], expectedSlots[b]) << b;
  }
  for (int32_t i = 0; i < 2; ++i) {
    const HalfRowAreas areas = halfRowAreas(5, draw(8), AllRows);
    expectedLevels[i] = areas.first + draw(areas.last - areas.first + 1);
    EXPECT_EQ(batch.levelPicks[i], expectedLevels[i]) << i;
  }
  int32_t positions[TargetBlockSize] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int32_t b = 0; b < 8; ++b) {
    int32_t j;
    do {
      j = draw(10);
    } while (positions[j] != 1);
    positions[j] = expectedSlots[b];
  }
  int32_t next = 0;
  for (int32_t level : expectedLevels) {
    while (positions[next] != 1) ++next;
    positions[next] = level;
  }
  for (int32_t p = 0; p < TargetBlockSize; ++p) EXPECT_EQ(batch.positions[p], positions[p]) << p;
}

TEST(SlotPicks, TheEdgesOfTheLayout) {
  RandomGenerator.seed(5);
  // All rows at sensitivity 1: every right half stands for its row's lower C, the top one for C6.
  EXPECT_EQ(pickSlotTarget(1, 1, AllRows), 2);
  EXPECT_EQ(pickSlotTarget(3, 1, AllRows), 3);
  EXPECT_EQ(pickSlotTarget(5, 1, AllRows), 4);
  EXPECT_EQ(pickSlotTarget(7, 1, AllRows), 6);
  // Row 0 alone: its right half ends with C3.
  EXPECT_EQ(pickSlotTarget(1, 1, 8), 3);
  std::set<int32_t> seen;
  for (int32_t i = 0; i < 2000; ++i) seen.insert(pickSlotTarget(1, 8, 8));
  EXPECT_EQ(*seen.begin(), 375);
  EXPECT_EQ(*seen.rbegin(), 402);
  // Rows 1..3: nothing below the C3 group at sensitivity 7, which row 1's left half holds.
  seen.clear();
  for (int32_t i = 0; i < 3000; ++i) {
    for (int32_t b = 0; b < 2; ++b) seen.insert(pickSlotTarget(b, 7, 7));
  }
  EXPECT_EQ(*seen.begin(), 240);
  // The finest grids: a sensitivity-7 pick moved by 147 areas per step.
  seen.clear();
  for (int32_t i = 0; i < 4000; ++i) seen.insert(pickSlotTarget(0, 12, AllRows));
  EXPECT_EQ(*seen.begin(), 989);
  seen.clear();
  for (int32_t i = 0; i < 4000; ++i) seen.insert(pickSlotTarget(7, 9, AllRows));
  EXPECT_EQ(*seen.rbegin(), 694);
}

TEST(PickersDeathTest, AnEmptySelectionHaltsWithThePicksStopNumber) {
  struct Row {
    int32_t slot;  // -1: a level pick
    int32_t sensitivity;
    int32_t stop;
  };
  const Row rows[] = {{-1, 1, 18524}, {-1, 8, 18531}, {-1, 11, 18530}, {0, 1, 18532},
                      {1, 1, 18540}, {7, 8, 18595}, {3, 12, 18562}};
  for (const Row& row : rows) {
    const std::string message = "stopNumber=" + std::to_string(row.stop) + " ";
    if (row.slot < 0) {
      EXPECT_EXIT(pickLevelTarget(row.sensitivity, 0), ::testing::ExitedWithCode(row.stop % 250), message);
    } else {
      EXPECT_EXIT(pickSlotTarget(row.slot, row.sensitivity, 0), ::testing::ExitedWithCode(row.stop % 250), message);
    }
  }
  EXPECT_EXIT(pickLevelTarget(13, 15), ::testing::ExitedWithCode(PickerArgumentStop % 250), "stopNumber=18748");
}

}  // namespace
