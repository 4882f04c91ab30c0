// The cat teacher Zibbo: a body picture of the current pose and, in front of it, a mouth picture that cycles
// while the teacher talks and rests between utterances. Every routine draws one frame's picture for the
// frame it is handed; the choice of pictures is pure and the painter draws them.
//
// The talking cycle, frame by frame from the start of a talking interval:
//   frame modulo 6   0  1  2  3  4  5
//   mouth            0  1  2  2  1  0      (after the interval: the resting mouth)
#pragma once

#include <cstdint>

#include "intro/intro_paint.h"

inline constexpr int32_t TeacherPoseCount = 8;    // 0..7
inline constexpr int32_t TalkCycleFrames = 6;
inline constexpr int32_t RestingMouth = 3;         // the mouth every script row rests with
inline constexpr int32_t PoseFiveRest = 4;         // pose 5 has no mouth and is drawn with rest 4
inline constexpr int32_t OverlayRest = 5;          // poses 6 and 7 rest with the overlay
inline constexpr int32_t FirstTeacherPicture = 4;  // drawZibboPicture's pictures 4..1070
inline constexpr int32_t LastTeacherPicture = 1070;
inline constexpr char UnknownFigureText[] = "drawZibboTalkingCycles: unkown figure=";

// Pure: the mouth of a talking phase 0..5.
int32_t talkingMouth(int32_t phase);
// Pure: the layers of one talking interval, the mouth talking while frame < talkEnd, then resting.
TeacherLayers talkingCyclesLayers(int32_t pose, int32_t frame, int32_t talkEnd, int32_t rest);
// Pure: the layers of three talking intervals [0, talkEnd1), [talkStart2, talkEnd2), [talkStart3, talkEnd3)
// with their resting mouths; an interval whose end is not above its start never talks.
TeacherLayers talkingIntervalsLayers(int32_t pose, int32_t frame, int32_t talkEnd1, int32_t rest1, int32_t talkStart2,
                                     int32_t talkEnd2, int32_t rest2, int32_t talkStart3, int32_t talkEnd3,
                                     int32_t rest3);
// Pure: the layers of drawZibboPicture's picture 4..1070: a still, the talking figure or the gesture.
TeacherLayers pictureLayers(int32_t picture);

// The figure with its lower left corner at (x, y) by picture number.
void drawZibboPicture(int32_t x, int32_t y, int32_t picture);
