// The Pelmora Test's instance of the grid engine: the engine bound to the test's own variables.
#pragma once

#include "grid/model/grid_instance.h"

// Pass it to the engine's routines (getAreaFrequency, getAreaLabel, hitTestDistanceBar,
// distancePointToArea, shiftAreaByOctaves) and to the grid painters.
extern const GridInstance ExerciseGrid;
