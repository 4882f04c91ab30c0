// Texture names of the picture sets that the toolkit and the screens draw; the loading steps fill them.
#pragma once

#include <GL/gl.h>

inline constexpr int FigureFrameCount = 38;  // the small animated figure, 230 x 100 each
inline constexpr int AlertPictureCount = 14;  // pictures of the alert box, 119 x 82 each
inline constexpr int SingerTextureCount = 175;   // the singer figure of the singing replay
inline constexpr int NotationTextureCount = 116;  // the grand staff and the song sheet; 65 and 66 stay 0

// --- kept for the program's life, 0 until a loading step fills an entry -----------------------
extern GLuint FigureFrameTextures[FigureFrameCount];
extern GLuint AlertPictures[AlertPictureCount];
extern GLuint SingerTextures[SingerTextureCount];
extern GLuint NotationTextures[NotationTextureCount];
