// The Pelmora Test's instance of the grid painters: the painters bound to the test's own inputs and pictures.
#include "test/grid_instance/exercise_grid_render.h"

#include "test/grid_instance/exercise_grid.h"
#include "test/test_state.h"

GridPictureSet ExercisePictures = {};
uint8_t TimeoutFlag = 0;

constinit const GridRenderInstance ExerciseGridRender = {
    &ExerciseGrid,
    &ExercisePictures,
    &OctaveMask,
    &TimeoutFlag,
};
