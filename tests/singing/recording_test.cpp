// The recording ring and the capture step, driven by a fake capture device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/globals.h"
#include "singing/capture_step.h"
#include "singing/pitch_detector.h"
#include "singing/recording.h"
#include "singing/replay_state.h"
#include "tests/singing/signals.h"

namespace {

// Each step adds one 2048-sample block; the last position, 13225984, wraps to 2048 rather than 0,
// so block 0 is never a write target.
TEST(RecordingRing, WritePositionWraps) {
  struct Case {
    int32_t position, next;
  };
  const Case cases[] = {{0, 2048}, {13221888, 13223936}, {13223936, 13225984}, {13225984, 2048}, {2048, 4096}};
  for (const Case& c : cases) EXPECT_EQ(nextRecordingWritePosition(c.position), c.next) << c.position;
}

// The read position wraps to 0 after 13221888, and only on that wrap the block at
// LastWrittenBlockStart is copied to the buffer's start, so index 0 shows 321 just in that case.
TEST(RecordingRing, ReadPositionWrapsAndCopiesTheLastWrittenBlock) {
  struct Case {
    int32_t position, next;
  };
  const Case cases[] = {{0, 2048}, {13219840, 13221888}, {13221888, 0}};
  for (const Case& c : cases) {
    RecordingBuffer[0] = 0;
    RecordingBuffer[LastWrittenBlockStart] = 321;
    EXPECT_EQ(advanceAnalysisReadPosition(c.position), c.next) << c.position;
    EXPECT_EQ(RecordingBuffer[0], c.next == 0 ? 321 : 0) << c.position;
  }
  // Restores the two touched samples so later tests start from a zeroed buffer.
  RecordingBuffer[0] = RecordingBuffer[LastWrittenBlockStart] = 0;
}

// Only the first 8192 samples (indices 0..8191) are cleared; index 8192 keeps its 5.
TEST(RecordingRing, HeadClearedAtStartUp) {
  RecordingBuffer[0] = RecordingBuffer[8191] = RecordingBuffer[8192] = 5;
  clearRecordingHead();
  EXPECT_EQ(RecordingBuffer[0], 0);
  EXPECT_EQ(RecordingBuffer[8191], 0);
  EXPECT_EQ(RecordingBuffer[8192], 5);
  RecordingBuffer[8192] = 0;
}

// A device holding a queue of samples; it gains a block for every pause while capture runs.
struct FakeDevice {
  std::vector<int16_t> waiting;
  int32_t pauses = 0;
  int32_t samplesPerPause = 0;
  // Counting up from 1 gives every queued sample a distinct value, so a test can tell which sample
  // landed where.
  int16_t next = 1;
};
FakeDevice Device;

int32_t fakeAvailable() { return static_cast<int32_t>(Device.waiting.size()); }
void fakeRead(int16_t* destination, int32_t count) {
  // An ASSERT in a void helper only returns from fakeRead; the test still fails if capture asks
  // for more than is queued.
  ASSERT_LE(count, fakeAvailable()) << "read past what the device holds";
  std::copy_n(Device.waiting.begin(), count, destination);
  Device.waiting.erase(Device.waiting.begin(), Device.waiting.begin() + count);
}
void fakePause() {
  Device.pauses += 1;
  for (int32_t i = 0; i < Device.samplesPerPause; ++i) Device.waiting.push_back(Device.next++);
}
void fakeStart() { CaptureRunning = 1; }
void fakeStop() { CaptureRunning = 0; }

class CaptureStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device = {};
    // Every capture call goes to the fakes; TearDown puts MicrophoneCapture back.
    CaptureDeviceCalls = {fakeAvailable, fakeRead, fakePause, fakeStart, fakeStop};
    CaptureDevice = nullptr;
    CaptureRunning = 0;
    CaptureAnalysis = {};
    RecordingWritePosition = 4096;
    AnalysisReadPosition = 2048;
    SamplesConsumed = 10 * 2048;
    TickCount = 9;
    ScheduleOrigin = 111;
    LastDisplayTime = 5000;
    BlockCounter = 3;
  }
  void TearDown() override {
    CaptureDeviceCalls = MicrophoneCapture;
    // Four blocks cover every sample these tests write, which stay below 6144.
    std::fill(RecordingBuffer, RecordingBuffer + 4 * 2048, 0);
    BlockCounter = -1;
  }
  static void queue(int32_t count, int16_t value) { Device.waiting.insert(Device.waiting.end(), count, value); }
};

// readCaptureBlock pauses the device until a whole 2048-sample block is waiting: at 500 samples a
// pause, five pauses give 2500 samples, the block takes values 1..2048 and 452 stay queued.
TEST_F(CaptureStepTest, WaitsForAWholeBlockWhileCaptureRuns) {
  CaptureRunning = 1;
  Device.samplesPerPause = 500;
  EXPECT_EQ(readCaptureBlock(), 2048);
  EXPECT_EQ(Device.pauses, 5);
  EXPECT_EQ(CaptureBlock[0], 1);
  EXPECT_EQ(CaptureBlock[2047], 2048);
  EXPECT_EQ(Device.waiting.size(), 2500u - 2048u);
}

// With capture stopped there is no pause: only the 700 waiting samples are written at 4096, the
// rest of the block is zero rather than the stale 99s, and the write position still moves a full
// block.
TEST_F(CaptureStepTest, AfterAStopTakesOnlyWhatIsWaiting) {
  // The block before left its samples in CaptureBlock; none of them may reach the recording again.
  std::fill(CaptureBlock, CaptureBlock + 2048, 99);
  queue(700, 7);
  captureRecordingBlock();
  EXPECT_EQ(Device.pauses, 0);
  EXPECT_EQ(RecordingBuffer[4096], 7);
  EXPECT_EQ(RecordingBuffer[4096 + 699], 7);
  EXPECT_EQ(RecordingBuffer[4096 + 700], 0);
  EXPECT_EQ(RecordingBuffer[4096 + 2047], 0);
  EXPECT_EQ(RecordingWritePosition, 6144);
  // Nothing waiting: a block of silence, and the drain reads nothing either.
  std::fill(CaptureBlock, CaptureBlock + 2048, 99);
  drainCaptureBlock();
  EXPECT_TRUE(std::all_of(CaptureBlock, CaptureBlock + 2048, [](int16_t s) { return s == 0; }));
}

TEST_F(CaptureStepTest, AnalysisStepByCaptureAndTake) {
  const std::vector<int16_t> tone = signals::sine(441.0, 10000, 3 * 2048);
  struct Case {
    const char* name;
    uint8_t running;
    int32_t blockCounter;
    bool analysed;
    bool scheduleRestarted;
  };
  const Case cases[] = {
      {"capture not running", 0, 3, false, false},
      {"running, no take under way", 1, 0, false, true},
      {"running, a take under way", 1, 3, true, true},
  };
  for (const Case& c : cases) {
    // Each case starts from the fixture's state by calling SetUp and TearDown by hand.
    SetUp();
    // The first tone block sits at the analysis read position 2048; the second waits in the
    // device, so an analysed step reads and writes exactly one block.
    std::copy(tone.begin(), tone.begin() + 2048, RecordingBuffer + 2048);
    queue(2048, 0);
    std::copy(tone.begin() + 2048, tone.begin() + 4096, Device.waiting.begin());
    CaptureRunning = c.running;
    BlockCounter = c.blockCounter;
    // Capture always ends stopped; the schedule restarts (TickCount 0, origin taken from
    // LastDisplayTime 5000) whenever capture ran, but a block is analysed only when a take is
    // under way, that is BlockCounter is nonzero.
    stopCaptureAndAnalyse();
    EXPECT_EQ(CaptureRunning, 0) << c.name;
    EXPECT_EQ(BlockCounter, c.blockCounter + (c.analysed ? 1 : 0)) << c.name;
    EXPECT_EQ(SamplesConsumed, (c.analysed ? 11 : 10) * 2048) << c.name;
    EXPECT_EQ(RecordingWritePosition, c.analysed ? 6144 : 4096) << c.name;
    EXPECT_EQ(AnalysisReadPosition, c.analysed ? 4096 : 2048) << c.name;
    EXPECT_EQ(Device.waiting.size(), c.analysed ? 0u : 2048u) << c.name;
    EXPECT_EQ(TickCount, c.scheduleRestarted ? 0 : 9) << c.name;
    EXPECT_EQ(ScheduleOrigin, c.scheduleRestarted ? 5000 : 111) << c.name;
    if (c.analysed) {
      EXPECT_NEAR(CaptureAnalysis.frequency, 441.0, 0.01) << c.name;
      // A 441 Hz tone with a mean period of 100 samples matches 44100 samples a second.
      EXPECT_NEAR(CaptureAnalysis.meanPeriod, 100.0, 0.01) << c.name;
      EXPECT_EQ(CaptureAnalysis.peak, 10000) << c.name;
    } else {
      EXPECT_EQ(CaptureAnalysis.frequency, 0.0) << c.name;
    }
    TearDown();
  }
}

}  // namespace
