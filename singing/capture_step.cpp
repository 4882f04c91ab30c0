// Capture into the recording and the analysis step.
#include "singing/capture_step.h"

#include <AL/alc.h>

#include <algorithm>

#include "platform/clock.h"
#include "shell/capture.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/utilities.h"
#include "singing/analysis_window.h"
#include "singing/pitch_detector.h"
#include "singing/recording.h"
#include "singing/replay_state.h"

namespace {
constexpr int PollPauseMs = 1;

// Asks the device how many captured samples are waiting; the count is 0 if nothing is written into
// it.
int32_t microphoneAvailable() {
  ALCint available = 0;
  alcGetIntegerv(CaptureDevice, CaptureSamplesEnum, 1, &available);
  return available;
}
void microphoneRead(int16_t* destination, int32_t count) { alcCaptureSamples(CaptureDevice, destination, count); }
void microphonePause() { platform::sleepMs(PollPauseMs); }
}  // namespace

const CaptureDeviceBinding MicrophoneCapture = {microphoneAvailable, microphoneRead, microphonePause, startCapture,
                                                 stopCapture};
// A copy of the binding, so a test can swap its functions without touching MicrophoneCapture.
CaptureDeviceBinding CaptureDeviceCalls = MicrophoneCapture;
CaptureAnalysisRecord CaptureAnalysis = {};

// Polls at 1 ms intervals until a whole block waits or capture stops. If capture stops with 700
// samples waiting, it reads those 700 and zeroes the remaining 1348.
int32_t readCaptureBlock() {
  int32_t available = CaptureDeviceCalls.availableSamples();
  while (available < BlockSamples && CaptureRunning) {
    CaptureDeviceCalls.pause();
    available = CaptureDeviceCalls.availableSamples();
  }
  // After a stop fewer samples may be waiting: reading a whole block would leave the last one's tail in it.
  const int32_t taken = std::clamp(available, 0, BlockSamples);
  if (taken > 0) CaptureDeviceCalls.readSamples(CaptureBlock, taken);
  std::fill(CaptureBlock + taken, CaptureBlock + BlockSamples, 0);
  return taken;
}

void captureRecordingBlock() {
  readCaptureBlock();
  // Copies the whole block in bytes, as copyMemory counts them, so a short read enters the
  // recording as zero-padded samples.
  copyMemory(RecordingBuffer + RecordingWritePosition, CaptureBlock, sizeof(CaptureBlock));
  RecordingWritePosition = nextRecordingWritePosition(RecordingWritePosition);
}

void drainCaptureBlock() { readCaptureBlock(); }

void dropWaitingCapture() {
  // Drops only the samples counted at the start, in chunks no larger than CaptureBlock. Samples
  // that arrive during the loop stay waiting.
  for (int32_t waiting = CaptureDeviceCalls.availableSamples(); waiting > 0;) {
    const int32_t taken = std::min(waiting, BlockSamples);
    CaptureDeviceCalls.readSamples(CaptureBlock, taken);
    waiting -= taken;
  }
}

void stopCaptureAndAnalyse() {
  // Read before stop, because stop clears CaptureRunning. With it cleared, readCaptureBlock's wait
  // ends at once and takes whatever is still waiting.
  const bool wasRunning = CaptureRunning != 0;
  CaptureDeviceCalls.stop();
  if (!wasRunning) return;
  if (BlockCounter > 0) {
    captureRecordingBlock();
    BlockCounter += 1;
    const WindowMeasures m = measureAnalysisWindow(AnalysisReadPosition);
    CaptureAnalysis.loudness = m.loudness;
    CaptureAnalysis.peak = m.peak;
    CaptureAnalysis.peakPosition = m.peakPosition;
    CaptureAnalysis.dcOffset = m.dcOffset;
    CaptureAnalysis.frequency = detectPitchPeriod(AnalysisWindow, m.dcOffset, m.peak, m.loudness, CaptureAnalysis.meanPeriod);
    SamplesConsumed += BlockSamples;
    AnalysisReadPosition = advanceAnalysisReadPosition(AnalysisReadPosition);
  }
  // Reached only when capture was running.
  restartFrameSchedule(ScheduleStart::LastDisplay);
}
