// The introduction's instance of the grid engine: the engine bound to the demonstrated test's variables.
#pragma once

#include "grid/model/grid_instance.h"

// Pass it to the engine's routines and to the grid painters for the demonstrated test.
extern const GridInstance IntroductionGrid;
