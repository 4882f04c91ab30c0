// The pictures the introduction shares with the lesson choice and the test: the same textures, which those
// screens read once for the program and keep.
#pragma once

#include <GL/gl.h>

// The lesson choice's "Images53" pictures into testPictures (TestPictureCount names).
void shareTestPictures(GLuint* testPictures);
// The test's grid icons from "Images44" into gridIcons (GridIconCount names).
void shareGridIcons(GLuint* gridIcons);
