// The frame timer: one frame per 2048/44,100 s on a fixed schedule, or paced by captured blocks.
#pragma once

#include <cstdint>

#include "shell/audio_clock.h"  // FramePeriod

// No wait is longer than ten periods; 464 (not 465) is what a longer wait is cut to.
inline constexpr long double LongestWaitPeriods = 10.0L * FramePeriod;
inline constexpr int32_t LongestWait = 464;
// The window is only checked before waits longer than this.
inline constexpr int32_t WindowCheckWait = 10;
// Start-up arms the first frame after this many ms, with this value.
inline constexpr int32_t FirstTimerDelay = 46;
inline constexpr int32_t FrameTimerValue = 1;

// What the timer reads and calls outside itself; the program uses GLUT and OpenAL, tests a script.
struct FrameTimerPorts {
  int32_t (*now)();               // elapsed ms since GLUT started
  int32_t (*availableSamples)();  // captured samples waiting on CaptureDevice
  bool (*windowGone)();           // the program's window has been closed
  void (*display)();              // one frame: the display dispatcher
  void (*arm)(int32_t milliseconds, int32_t value);
};
extern FrameTimerPorts TimerPorts;

// Where a restarted fixed schedule counts its periods from.
enum class ScheduleStart : int32_t {
  Now = 0,          // the clock's now: a screen or a step that starts afresh
  LastDisplay = 1,  // the last display's time: the next frame follows the one just shown by a period
};
// TickCount 0 and ScheduleOrigin at the start given. Every restart of the schedule calls it: the animated
// screens on entry, the loading steps, the test's and the introduction's time-outs, the end of capture.
void restartFrameSchedule(ScheduleStart start);
// While a loading lasts the schedule's origin is held this far back (ms), so that every tick is already due.
inline constexpr int32_t HeldScheduleOrigin = -20000;
// ScheduleOrigin at HeldScheduleOrigin: the loading's next frame follows at once. The initialisation's and the
// introduction's loadings call it after each frame; the restart after the loading counts from now again.
void holdFrameSchedule();

// The fixed schedule's wait after TickCount has been raised to tickCount.
int32_t fixedScheduleWait(int32_t scheduleOrigin, int32_t tickCount, int32_t now);
// The wait until 2048 samples are there, with the ms added to be sure they are.
int32_t blockWait(int32_t availableSamples);

// The timer callback: runs one frame and arms the next one.
void onFrameTimer(int32_t value);

// Set by the window's close notification; read before long waits.
extern bool WindowGone;
