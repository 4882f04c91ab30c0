// The picture drawers, one per family of pictures; each draws the picture that the program's table
// entry stands for, at the size the program reads it.
#pragma once

#include <cstdint>

#include "tools/raster.h"

// FigureFrameTextures: the small animated figure, frame 0..37 of a seamless loop.
RgbaImage drawFigureFrame(int32_t frame, int32_t width, int32_t height);
// AlertPictures: the alert box's pictures by picture number.
RgbaImage drawAlertPicture(int32_t picture, int32_t width, int32_t height);
// SingerTextures: the singing cat's poses and its count-off.
RgbaImage drawSingerPicture(int32_t entry, int32_t width, int32_t height);
// NotationTextures: clefs, key and time signatures, notes, rests, accidentals and marks.
RgbaImage drawNotationPicture(int32_t entry, int32_t width, int32_t height);
// The Pelmora Test's own pictures: TestPictures (grid backdrop, area badge, small icon, octave picture).
RgbaImage drawTestPicture(int32_t entry, int32_t width, int32_t height);
// GridIcons and the further pictures of the same pack.
RgbaImage drawGridIconPicture(int32_t entry, int32_t width, int32_t height);
// The note pictures of the exercise options and their large picture.
RgbaImage drawNotePicture(int32_t entry, int32_t width, int32_t height);
