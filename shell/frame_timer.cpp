// Frame timer with its two schedules: fixed periods, or captured blocks and the replay's event deadlines.
#include "shell/frame_timer.h"

#include <algorithm>

#include "platform/rounding.h"
#include "shell/globals.h"
#include "shell/halt.h"

bool WindowGone = false;

void restartFrameSchedule(ScheduleStart start) {
  TickCount = 0;
  ScheduleOrigin = start == ScheduleStart::LastDisplay ? LastDisplayTime : TimerPorts.now();
}

void holdFrameSchedule() { ScheduleOrigin = HeldScheduleOrigin; }

int32_t fixedScheduleWait(int32_t scheduleOrigin, int32_t tickCount, int32_t now) {
  const long double planned = static_cast<long double>(scheduleOrigin) + static_cast<long double>(tickCount - 1) * FramePeriod;
  return platform::roundHalfEven32(planned - static_cast<long double>(now));
}

int32_t blockWait(int32_t availableSamples) {
  const long double missing = static_cast<long double>(BlockSamples - availableSamples);
  return platform::roundHalfEven32(missing / SampleRate * 1000.0L + 1.0L);
}

// Fixed pacing: one frame, then the next tick of the schedule (or block pacing if the frame started capture).
static void runFixedFrame() {
  LastDisplayTime = TimerPorts.now();
  TimerPorts.display();
  LastDisplayTime = TimerPorts.now();
  if (CaptureRunning) {
    TimerInterval = blockWait(TimerPorts.availableSamples());
    NextBlockTime = CaptureClock + TimerInterval;
    DelayRequest.flag = 0;
    return;
  }
  TickCount += 1;
  TimerInterval = fixedScheduleWait(ScheduleOrigin, TickCount, TimerPorts.now());
  DeadlineWake = 0;
}

// Block pacing: the next wake is the next captured block or an earlier event deadline of the replay.
static int32_t nextCaptureWake(int32_t start, int32_t end) {
  const int32_t earliest = *std::min_element(EventDeadlines, EventDeadlines + EventDeadlineCount);
  int32_t wait;
  if (earliest <= NextBlockTime) {
    DeadlineWake = 1;
    wait = earliest - CaptureClock;
  } else {
    DeadlineWakeCount = 0;
    BlockWakePending = 1;
    wait = TimerInterval;
  }
  // Three deadline frames in a row: the fourth wake is a block wake, so blocks are never starved.
  if (DeadlineWakeCount > 2) {
    DeadlineWake = 0;
    DeadlineWakeCount = 0;
    BlockWakePending = 1;
    wait = TimerInterval;
  }
  if (DelayRequest.flag) wait = EventDeadlines[0] - (end - start) - DelayRequest.clock;
  return wait;
}

static void runCaptureFrame() {
  const int32_t start = TimerPorts.now();
  int32_t available = TimerPorts.availableSamples();
  LastDisplayTime = TimerPorts.now();
  if (BlockWakePending) {
    const long double captured = static_cast<long double>(SamplesConsumed) + available;
    CaptureClock = platform::roundHalfEven32(captured / SampleRate * 1000.0L);
    BlockWakePending = 0;
  } else {
    CaptureClock += start - LastArmTime;
  }
  TimerPorts.display();
  available = TimerPorts.availableSamples();
  const int32_t end = TimerPorts.now();
  TimerInterval = blockWait(available);
  CaptureClock += end - start;
  NextBlockTime = CaptureClock + TimerInterval;
  DeadlineWakeCount = DeadlineWake ? DeadlineWakeCount + 1 : 0;
  DeadlineWake = 0;
  TimerInterval = nextCaptureWake(start, end) + 1;
}

void onFrameTimer(int32_t value) {
  // A closed window cannot be drawn into: its frame would fail inside the window system, so the
  // program ends at the first call after the close, whatever the wait would have been.
  if (TimerPorts.windowGone()) {
    closeDebugLog();
    haltWithStop(0, 0);
  }
  if (CaptureRunning) {
    runCaptureFrame();
  } else {
    runFixedFrame();
  }
  if (TimerInterval < 0) {
    TimerInterval = 0;
  } else if (TimerInterval > WindowCheckWait && TimerPorts.windowGone()) {
    // The window closed during this frame.
    closeDebugLog();
    haltWithStop(0, 0);
  }
  if (static_cast<long double>(TimerInterval) > LongestWaitPeriods) TimerInterval = LongestWait;
  LastArmTime = TimerPorts.now();
  TimerPorts.arm(TimerInterval, value);
}
