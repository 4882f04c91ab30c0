// Which image each loading step reads into which table entry, and the steps that end the program.
#include <gtest/gtest.h>

#include <set>

#include "shell/media/image_steps.h"
#include "shell/media/picture_sets.h"

namespace {

// Every step of a schedule from its opening to its closing, in order.
struct StepTrace {
  // Table entries filled by read steps; a set, so an entry read twice shows as a failed insert.
  std::set<int32_t> entries;
  int32_t reads = 0;
};

// Checks the schedule's bounds first: its open step must open and its close step must close; each
// step strictly between either does nothing or reads into an entry not yet filled.
StepTrace traceSchedule(const PackSchedule& schedule) {
  StepTrace trace;
  EXPECT_EQ(packStepAction(schedule, schedule.openStep).kind, PackStepOpen);
  EXPECT_EQ(packStepAction(schedule, schedule.closeStep).kind, PackStepClose);
  for (int32_t step = schedule.openStep + 1; step < schedule.closeStep; ++step) {
    const PackStepAction action = packStepAction(schedule, step);
    if (action.kind == PackStepNothing) continue;
    EXPECT_EQ(action.kind, PackStepRead) << step;
    EXPECT_TRUE(trace.entries.insert(action.entry).second) << "entry filled twice: " << action.entry;
    ++trace.reads;
  }
  return trace;
}

// Each pack's reads must equal its image count. Images7 leaves entries 65 and 66 unread, and its
// highest entry is NotationTextureCount - 1, so its entries reach the end of that table.
TEST(MediaImageSteps, EachPackIsReadWholeAndEachEntryOnce) {
  EXPECT_EQ(traceSchedule(Images6Schedule).reads, Images6ImageCount);
  EXPECT_EQ(traceSchedule(Images9Schedule).reads, Images9ImageCount);
  const StepTrace notation = traceSchedule(Images7Schedule);
  EXPECT_EQ(notation.reads, Images7ImageCount);
  EXPECT_EQ(notation.entries.count(65), 0u);
  EXPECT_EQ(notation.entries.count(66), 0u);
  EXPECT_EQ(*notation.entries.rbegin(), NotationTextureCount - 1);
}

TEST(MediaImageSteps, StepsOfTheirTables) {
  struct Case {
    const PackSchedule* schedule;
    int32_t step;
    PackStepKind kind;
    int32_t width, height, entry;
  };
  // Entries need not follow step order: in Images6, steps 168 to 171 read nothing, step 172 fills
  // entry 174, and steps 173 to 184 fill entries 162 to 173 at height 211 rather than 210.
  const Case cases[] = {
      {&Images6Schedule, 5, PackStepRead, 190, 210, 0},
      {&Images6Schedule, 85, PackStepRead, 190, 210, 80},
      {&Images6Schedule, 87, PackStepRead, 190, 210, 81},
      {&Images6Schedule, 167, PackStepRead, 190, 210, 161},
      {&Images6Schedule, 168, PackStepNothing, 0, 0, 0},
      {&Images6Schedule, 171, PackStepNothing, 0, 0, 0},
      {&Images6Schedule, 172, PackStepRead, 190, 210, 174},
      {&Images6Schedule, 173, PackStepRead, 190, 211, 162},
      {&Images6Schedule, 184, PackStepRead, 190, 211, 173},
      {&Images7Schedule, 188, PackStepRead, 86, 144, 0},
      {&Images7Schedule, 189, PackStepRead, 70, 70, 1},
      {&Images7Schedule, 204, PackStepRead, 95, 115, 16},
      {&Images7Schedule, 225, PackStepRead, 60, 140, 37},
      {&Images7Schedule, 226, PackStepRead, 50, 67, 61},
      {&Images7Schedule, 230, PackStepRead, 50, 67, 67},
      {&Images7Schedule, 251, PackStepRead, 50, 67, 89},
      {&Images7Schedule, 278, PackStepRead, 50, 67, 38},
      {&Images7Schedule, 281, PackStepRead, 73, 30, 41},
      {&Images7Schedule, 298, PackStepRead, 20, 28, 58},
      {&Images7Schedule, 300, PackStepRead, 50, 199, 60},
      {&Images7Schedule, 301, PackStepRead, 50, 67, 88},
      {&Images9Schedule, 305, PackStepRead, 119, 82, 0},
      {&Images9Schedule, 318, PackStepRead, 119, 82, 13},
  };
  for (const Case& c : cases) {
    const PackStepAction action = packStepAction(*c.schedule, c.step);
    EXPECT_EQ(action.kind, c.kind) << c.step;
    // Size and entry are compared for read steps only.
    if (c.kind != PackStepRead) continue;
    EXPECT_EQ(action.width, c.width) << c.step;
    EXPECT_EQ(action.height, c.height) << c.step;
    EXPECT_EQ(action.entry, c.entry) << c.step;
  }
}

TEST(MediaImageStepsDeathTest, StepsOutsideTheRoutinesRangeEndTheProgram) {
  struct Case {
    void (*routine)(int32_t);
    int32_t step;
    int32_t stopNumber;
  };
  // Each routine is tried at two steps it refuses, and each routine has its own stop number, from
  // 5539 to 5542.
  const Case cases[] = {
      {loadImages6Step, 3, 5539},       {loadImages6Step, 86, 5539},      {continueImages6Step, 86, 5540},
      {continueImages6Step, 186, 5540}, {loadImages7Step, 186, 5541},     {loadImages7Step, 303, 5541},
      {loadImages9Step, 303, 5542},     {loadImages9Step, 320, 5542},
  };
  for (const Case& c : cases) {
    // The exit code is the stop number modulo 250, so 5539 exits with 39; the log line must name
    // the stop number with error hint 0.
    EXPECT_EXIT(c.routine(c.step), ::testing::ExitedWithCode(c.stopNumber % 250),
                "stopNumber=" + std::to_string(c.stopNumber) + " errorHint=0")
        << c.step;
  }
}

}  // namespace
