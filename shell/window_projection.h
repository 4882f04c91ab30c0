// The window's projection: window pixels with y upwards and the depth range of every drawing, set at
// start-up and again at every reshape; and the request for a repaint.
#pragma once

#include <cstdint>

// Depth range of the projection: a greater z (nearer 0) lies in front.
inline constexpr double NearPlane = 0.0;
inline constexpr double FarPlane = 16.0;

// The projection of 0..width by 0..height, depths 0..-16; leaves the model-view matrix current.
void loadWindowProjection(int32_t width, int32_t height);
// Asks GLUT for a repaint.
void requestRedisplay();
