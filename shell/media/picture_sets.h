// Texture names of the picture sets that the toolkit draws; the loading steps fill them.
#pragma once

#include <GL/gl.h>

inline constexpr int FigureFrameCount = 38;  // the small animated figure, 230 x 100 each
inline constexpr int AlertPictureCount = 14;  // pictures of the alert box, 119 x 82 each

extern GLuint FigureFrameTextures[FigureFrameCount];
extern GLuint AlertPictures[AlertPictureCount];
