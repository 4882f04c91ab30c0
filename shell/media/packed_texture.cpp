// Turns an inflated pack image into a texture of its mipmap levels; the reading itself is the pack reader's.
#include "shell/media/packed_texture.h"

#include "shell/media/image_pack.h"
#include "shell/media/picture_bounds.h"

namespace {
// A new texture, bound with texturing on, modulating the colour, wrapping by wrap; the pixels come next.
GLuint startPictureTexture(GLint wrap) {
  GLuint texture = 0;
  glEnable(GL_TEXTURE_2D);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return texture;
}

bool isPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

void uploadLevel(int32_t level, const MipmapLevel& size, const uint8_t* bytes) {
  glTexImage2D(GL_TEXTURE_2D, level, PackPixelBytes, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
}
}  // namespace

bool drawnFromLevelZero(int32_t width, int32_t height) { return isPowerOfTwo(width) && isPowerOfTwo(height); }

GLuint buildChainTexture(const MipmapChain& chain, int32_t wrapMode) {
  const GLuint texture = startPictureTexture(wrapMode == WrapRepeat ? GL_REPEAT : GL_CLAMP);
  // The filters keep OpenGL's defaults: nearest-mipmap-linear when shrinking, linear when enlarging.
  for (size_t i = 0; i < chain.levels.size(); ++i) {
    uploadLevel(static_cast<int32_t>(i), chain.levels[i], chain.bytes.data() + chain.levels[i].offset);
  }
  glDisable(GL_TEXTURE_2D);
  return texture;
}

GLuint buildLevelZeroTexture(const uint8_t* pixels, int32_t width, int32_t height) {
  const GLuint texture = startPictureTexture(GL_CLAMP);
  // Drawn one texel to a pixel, the texture is only ever magnified, or minified by a rounding error that
  // still picks level 0: the linear filter on level 0 alone draws what the mipmapped texture draws.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  uploadLevel(0, {width, height, 0}, pixels);
  glDisable(GL_TEXTURE_2D);
  return texture;
}

GLuint buildPackedTexture(const uint8_t* pixels, int32_t width, int32_t height, int32_t wrapMode) {
  const GLuint texture = buildChainTexture(buildMipmapChain(pixels, width, height), wrapMode);
  notePictureBounds(texture, pixels, width, height);
  return texture;
}

GLuint loadPackedPicture(int32_t width, int32_t height) {
  readPackedImage(width, height);
  // Another size is rescaled to a power of two, and drawn from the rescaled levels.
  if (!drawnFromLevelZero(width, height)) return buildPackedTexture(PackPixelBuffer, width, height, WrapClamp);
  const GLuint texture = buildLevelZeroTexture(PackPixelBuffer, width, height);
  notePictureBounds(texture, PackPixelBuffer, width, height);
  return texture;
}

GLuint loadPackedTexture(int32_t width, int32_t height, int32_t wrapMode) {
  readPackedImage(width, height);
  return buildPackedTexture(PackPixelBuffer, width, height, wrapMode);
}
