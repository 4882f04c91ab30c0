// A screen's frame clock: the frame count its scripts and schedules read, which a screen may set to a frame.
#pragma once

#include <cstdint>

// A set value is kept for one tick, so the frame after the one that set it runs with the value set.
struct FrameClock {
  int32_t value;
  uint8_t skip;
};

void setFrameClock(FrameClock& clock, int32_t value);
// Once per frame: the next frame, or the value just set kept for this one.
void tickFrameClock(FrameClock& clock);
