// Frequency of a grid area's tone, moved by the pitch shift of a distance answer.
#pragma once

#include <cstdint>

#include "grid/model/grid_areas.h"
#include "grid/model/grid_instance.h"

// Hz of the area's tone under the instance's pitch-shift mode; 0.0 for 0, 1 and 1136 under every mode.
// Halts on an area above 1136, and on a real area outside sensitivities 10..12 under modes 0 and 4.
double getAreaFrequency(const GridInstance& grid, GridArea area);
// The same under a mode the caller names, e.g. NoPitchShift to sound a target without the shift that a
// distance answer left in the instance's mode.
double getAreaFrequencyInMode(const GridInstance& grid, GridArea area, int32_t mode);
