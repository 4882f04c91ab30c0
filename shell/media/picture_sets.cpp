// Definitions of the picture sets' texture names.
#include "shell/media/picture_sets.h"

#include "shell/media/pack_contents.h"

// A pack's image count that differs from its set's count stops the build, so a loading step never
// fills a table of another size.
static_assert(FigureFrameCount == Images8ImageCount);
static_assert(AlertPictureCount == Images9ImageCount);
static_assert(SingerTextureCount == Images6ImageCount);

GLuint FigureFrameTextures[FigureFrameCount] = {};
GLuint AlertPictures[AlertPictureCount] = {};
GLuint SingerTextures[SingerTextureCount] = {};
GLuint NotationTextures[NotationTextureCount] = {};
