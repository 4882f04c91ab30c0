// Textures from the picture packs: the next image of the open pack as a mipmapped OpenGL texture.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "shell/media/mipmap_levels.h"

// Wrap mode of loadPackedTexture: repeat the texture coordinates; any other value clamps.
inline constexpr int32_t WrapRepeat = 1;
inline constexpr int32_t WrapClamp = 0;

// Reads the next image of the open pack and builds its texture from all mipmap levels; the new
// texture stays bound and belongs to the caller.
GLuint loadPackedTexture(int32_t width, int32_t height, int32_t wrapMode);

// For a picture only ever drawn at its own size, one texel to a pixel: reads the next image of the open pack
// into a clamped texture of level 0 alone, with the linear filter, which draws the same pixels as the
// mipmapped texture without the cost of its mipmaps. A side that is not a power of two, which the mipmap
// builder would rescale, gets the mipmapped texture.
GLuint loadPackedPicture(int32_t width, int32_t height);

// Builds a mipmapped RGBA texture of width x height pixels from pixels (rows packed, first row t = 0).
GLuint buildPackedTexture(const uint8_t* pixels, int32_t width, int32_t height, int32_t wrapMode);

// Pure: whether a picture drawn only at its own size is drawn from level 0 alone (both sides powers of two).
bool drawnFromLevelZero(int32_t width, int32_t height);
// A texture of the levels of a chain, wrapping by wrapMode, with OpenGL's default filters; it stays bound.
GLuint buildChainTexture(const MipmapChain& chain, int32_t wrapMode);
// A clamped texture of level 0 alone with the linear filter, for a picture drawn only at its own size.
GLuint buildLevelZeroTexture(const uint8_t* pixels, int32_t width, int32_t height);
