// The introduction's instance of the grid painters: the painters bound to the demonstrated test's inputs and pictures.
#pragma once

#include <cstdint>

#include "grid/render/render_instance.h"

// --- kept for the program's life: the introduction's pictures, 0 until its loaders fill them -----
extern GridPictureSet IntroductionPictures;  // "Images53", "Images44" and "Images54"

// --- the demonstrated question's state that the painters read ------------------------------------
extern int32_t DemoPhase;          // 1..6; the statistic page sets 5
extern uint8_t DemoTimeout;        // the demonstrated question timed out
extern int32_t DemoMaxAnswerTime;  // ms, the longest demonstrated answer
extern uint8_t IntroOctaveFlags[OctaveToggleCount];  // selection flags of the octave toggles "2" .. "5"

// Pass them to the painters for the introduction's pages and its demonstrated test.
extern const GridRenderInstance IntroductionGridRender;
extern const IntroductionPanelBinding IntroductionPanels;
