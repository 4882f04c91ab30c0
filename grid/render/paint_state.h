// OpenGL steps shared by the painters: the translucent paint state, colours and the picture quad.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "shell/ui/shapes.h"

// Texturing and the depth test off, blending (source alpha, one minus source alpha) on.
void beginTranslucentPaint();
// Blending off, the depth test on; texturing stays off.
void endTranslucentPaint();

void setColour(const Colour& colour);

// A square picture of size pixels from the current origin, counter-clockwise, the texture's first
// row on top, with the texture bound first.
void drawPictureQuad(GLuint texture, int32_t size, float depth);

// Texturing and back-face culling, which the picture painters leave on.
void enablePictureState();
// The alpha test that cuts the pictures' transparent parts.
void enableAlphaCut();
