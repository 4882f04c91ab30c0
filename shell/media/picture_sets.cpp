// Definitions of the picture sets' texture names.
#include "shell/media/picture_sets.h"

GLuint FigureFrameTextures[FigureFrameCount] = {};
GLuint AlertPictures[AlertPictureCount] = {};
