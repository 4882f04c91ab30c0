// The introduction's instance of the grid painters: the painters bound to the demonstrated test's inputs and pictures.
#include "intro/grid_render_binding.h"

#include "intro/grid_binding.h"
#include "test/test_state.h"

GridPictureSet IntroductionPictures = {};
int32_t DemoPhase = 0;
uint8_t DemoTimeout = 0;
int32_t DemoMaxAnswerTime = 0;
uint8_t IntroOctaveFlags[OctaveToggleCount] = {};

// The backdrop darkens the rows that the user's octave selection leaves out, as on the test itself.
constinit const GridRenderInstance IntroductionGridRender = {
    &IntroductionGrid,
    &IntroductionPictures,
    &OctaveMask,
    &DemoTimeout,
};

constinit const IntroductionPanelBinding IntroductionPanels = {
    &DemoPhase,
    &DemoMaxAnswerTime,
    IntroOctaveFlags,
};
