// The Pelmora Test's instance of the grid engine: the engine bound to the test's own variables.
#include "test/grid_instance/exercise_grid.h"

#include "test/test_state.h"

namespace {
// The test's distance bar lies 152 pixels below the introduction's.
constexpr int32_t ExerciseBarBandBottom = 131;
constexpr int32_t ExerciseBarBandTop = 196;
constexpr int32_t ExerciseBarDrawShiftY = -152;
constexpr int32_t ExerciseGridIconDepth = -8;
}  // namespace

constinit const GridInstance ExerciseGrid = {
    &TestGridSensitivity,
    &PitchShiftMode,
    &BarPointer,
    &CurrentTarget,
    &PreviousTarget,
    &DistanceTest,
    &NoOfExercisesToDo,
    &NoOfAllowedErrors,
    ExerciseStopOffset,
    ExerciseBarBandBottom,
    ExerciseBarBandTop,
    ExerciseBarDrawShiftY,
    ExerciseGridIconDepth,
    ForeignBarPoint::NoArea,  // the test treats a click off the sensitivity's points as no answer
};
