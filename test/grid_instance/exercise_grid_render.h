// The Pelmora Test's instance of the grid painters: the painters bound to the test's own inputs and pictures.
#pragma once

#include <cstdint>

#include "grid/render/render_instance.h"

// --- kept for the program's life: the test's TestPictures ("Images53") and GridIcons ("Images44"),
// 0 until its loaders fill them; it has no panel pictures ---------------------------------------
extern GridPictureSet ExercisePictures;

// --- reset per question: the answer window ran out; the remaining-time block then has no width ----
extern uint8_t TimeoutFlag;

// Pass it to the painters for the test screen.
extern const GridRenderInstance ExerciseGridRender;
