// The introduction's instance of the grid engine: the engine bound to the demonstrated test's variables.
#include "intro/grid_binding.h"

#include "intro/demo_state.h"

namespace {
constexpr int32_t IntroductionBarBandBottom = 283;
constexpr int32_t IntroductionBarBandTop = 348;
constexpr int32_t IntroductionBarDrawShiftY = 0;
constexpr int32_t IntroductionGridIconDepth = -7;
}  // namespace

constinit const GridInstance IntroductionGrid = {
    &DemoGridSensitivity,
    &DemoPitchShiftMode,
    &DemoBarPointer,
    &DemoTestedPosition,
    &DemoReferencePosition,
    &DemoDistanceTest,
    &DemoQuestionsLeft,
    &DemoAllowedErrors,
    IntroductionStopOffset,
    IntroductionBarBandBottom,
    IntroductionBarBandTop,
    IntroductionBarDrawShiftY,
    IntroductionGridIconDepth,
    ForeignBarPoint::HaltAtCoarse,
};
