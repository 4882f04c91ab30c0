// A screen's frame clock.
#include "shell/frame_clock.h"

void setFrameClock(FrameClock& clock, int32_t value) {
  clock.value = value;
  // skip makes the next tick keep this value: set 10, next tick 10, then 11.
  clock.skip = 1;
}

void tickFrameClock(FrameClock& clock) {
  if (clock.skip) {
    clock.skip = 0;
  } else {
    clock.value += 1;
  }
}
