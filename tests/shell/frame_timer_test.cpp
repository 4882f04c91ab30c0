// The frame timer's two schedules, driven by a scripted clock, sample count and window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "shell/frame_timer.h"
#include "shell/globals.h"

namespace {
struct Script {
  std::deque<int32_t> clock;  // successive readings of the elapsed time; the last one repeats
  std::deque<int32_t> samples;
  bool windowGone = false;
  int displays = 0;
  std::vector<int32_t> armed;
  void (*duringDisplay)() = nullptr;
};
Script S;

int32_t scriptedNow() {
  const int32_t t = S.clock.front();
  if (S.clock.size() > 1) S.clock.pop_front();
  return t;
}
int32_t scriptedSamples() {
  const int32_t n = S.samples.front();
  if (S.samples.size() > 1) S.samples.pop_front();
  return n;
}
bool scriptedWindowGone() { return S.windowGone; }
void scriptedDisplay() {
  ++S.displays;
  if (S.duringDisplay) S.duringDisplay();
}
void scriptedArm(int32_t ms, int32_t value) {
  EXPECT_EQ(value, FrameTimerValue);
  S.armed.push_back(ms);
}

class FrameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    S = Script{};
    S.samples = {0};
    saved = TimerPorts;
    TimerPorts = {scriptedNow, scriptedSamples, scriptedWindowGone, scriptedDisplay, scriptedArm};
    TickCount = 0;
    ScheduleOrigin = 0;
    TimerInterval = 0;
    LastArmTime = 0;
    CaptureRunning = 0;
    CaptureClock = 0;
    SamplesConsumed = 0;
    BlockWakePending = 0;
    DeadlineWake = 0;
    DeadlineWakeCount = 0;
    DelayRequest = {0, 0};
    EventDeadlines[0] = EventDeadlines[1] = EventDeadlines[2] = 1000000;
  }
  void TearDown() override {
    TimerPorts = saved;
    CaptureRunning = 0;
  }
  FrameTimerPorts saved;
};
}  // namespace

TEST_F(FrameTimerTest, FixedScheduleWaits) {
  struct Case { int32_t origin; int32_t tickBefore; int32_t now; int32_t armed; };
  const Case cases[] = {
      {0, 0, 50, 0},             // first frame: planned time 0 lies behind, wait 0
      {1000, 0, 1000, 0},        // a screen just restarted the schedule: the next frame at once
      {1000, 1, 1000, 46},       // then one period after the new origin (46.44 rounds to 46)
      {1000, 2, 1000, 93},       // 92.88 rounds to 93
      {0, 10, 20, 444},          // 464.40 - 20
      {-20000, 5, 3000, 0},      // loading: the schedule lies 20 s behind, no waits
      {0, 1000, 3000, 464},      // far ahead of the schedule: cut to 464, not 465
  };
  for (const Case& c : cases) {
    ScheduleOrigin = c.origin;
    TickCount = c.tickBefore;
    S.clock = {c.now};
    onFrameTimer(FrameTimerValue);
    EXPECT_EQ(TickCount, c.tickBefore + 1);
    EXPECT_EQ(S.armed.back(), c.armed) << "origin " << c.origin << " tick " << c.tickBefore << " now " << c.now;
    EXPECT_EQ(LastArmTime, c.now);
  }
  EXPECT_EQ(S.displays, static_cast<int>(std::size(cases)));
}

TEST_F(FrameTimerTest, BlockWaitsFromAvailableSamples) {
  struct Case { int32_t available; int32_t wait; };
  const Case cases[] = {{2048, 1}, {0, 47}, {2100, 0}, {2115, -1}, {2200, -2}, {1024, 24}};
  for (const Case& c : cases) EXPECT_EQ(blockWait(c.available), c.wait) << c.available;
}

TEST_F(FrameTimerTest, CaptureBlockWakesCarryTwoExtraMilliseconds) {
  struct Case { int32_t available; int32_t armed; };
  const Case cases[] = {{2048, 2}, {0, 48}, {2100, 1}, {2115, 0}, {3000, 0}};
  CaptureRunning = 1;
  for (const Case& c : cases) {
    S.clock = {500};
    S.samples = {c.available};
    onFrameTimer(FrameTimerValue);
    EXPECT_EQ(S.armed.back(), c.armed) << c.available;
    EXPECT_EQ(BlockWakePending, 1);
    EXPECT_EQ(DeadlineWake, 0);
  }
}

TEST_F(FrameTimerTest, BlockWakeResynchronisesTheCaptureClock) {
  CaptureRunning = 1;
  BlockWakePending = 1;
  SamplesConsumed = 44100;
  S.clock = {100};
  S.samples = {2048};
  onFrameTimer(FrameTimerValue);
  // 46148 samples are 1046.44 ms; no time passes during the scripted display.
  EXPECT_EQ(CaptureClock, 1046);
  EXPECT_EQ(NextBlockTime, 1047);
}

TEST_F(FrameTimerTest, ThreeDeadlineFramesForceABlockWake) {
  CaptureRunning = 1;
  S.clock = {0};
  S.samples = {0};  // the next block is 47 ms away
  std::vector<uint8_t> deadlineWakes;
  for (int frame = 0; frame < 5; ++frame) {
    EventDeadlines[1] = CaptureClock + 5;  // always due before the block
    onFrameTimer(FrameTimerValue);
    deadlineWakes.push_back(DeadlineWake);
  }
  EXPECT_EQ(deadlineWakes, (std::vector<uint8_t>{1, 1, 1, 0, 1}));
  EXPECT_EQ(S.armed[0], 6);   // deadline 5 ms ahead, + 1
  EXPECT_EQ(S.armed[3], 48);  // the forced block wake
}

TEST_F(FrameTimerTest, PassedDeadlineIsArmedAtZero) {
  CaptureRunning = 1;
  CaptureClock = 1000;
  LastArmTime = 0;
  S.clock = {0};
  EventDeadlines[2] = 10;
  onFrameTimer(FrameTimerValue);
  EXPECT_EQ(S.armed.back(), 0);
}

TEST_F(FrameTimerTest, DelayRequestSetsTheWait) {
  CaptureRunning = 1;
  DelayRequest = {1, 200};
  EventDeadlines[0] = 300;
  S.clock = {0};
  onFrameTimer(FrameTimerValue);
  EXPECT_EQ(S.armed.back(), 101);  // 300 - 0 - 200, + 1
  EXPECT_EQ(DelayRequest.flag, 1);
}

TEST_F(FrameTimerTest, StartingCaptureDuringAFrameSwitchesToBlockPacing) {
  S.clock = {0};
  S.samples = {0};
  S.duringDisplay = [] { CaptureRunning = 1; };
  DelayRequest = {1, 5};
  onFrameTimer(FrameTimerValue);
  EXPECT_EQ(TickCount, 0);
  EXPECT_EQ(S.armed.back(), 47);
  EXPECT_EQ(NextBlockTime, 47);
  EXPECT_EQ(DelayRequest.flag, 0);
}

TEST_F(FrameTimerTest, ClosedWindowEndsTheProgram) {
  // Closed during a frame: the end comes before a long wait is armed.
  S.clock = {0};
  S.duringDisplay = [] { S.windowGone = true; };
  EXPECT_EXIT(
      {
        TickCount = 5;
        onFrameTimer(FrameTimerValue);
      },
      ::testing::ExitedWithCode(0), "");
  // Closed between frames: the next call ends at once, without drawing into the closed window.
  S.windowGone = true;
  S.duringDisplay = [] { std::exit(3); };
  EXPECT_EXIT(onFrameTimer(FrameTimerValue), ::testing::ExitedWithCode(0), "");
}
