// The mipmap levels of a picture as the GLU builder makes them: its rounding of a side to a power of two,
// its area filter in single precision, its box filters. Each sum below is formed in the builder's order:
// in single precision, a different order gives other bytes. The file is compiled without fused
// multiply-adds, which would round differently.
#include "shell/media/mipmap_levels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int32_t C = MipmapTexelBytes;

// The texels of one picture, read by column, row and component; a read past the last byte gives 0 (the
// builder reads there only with a weight of 0, where any value adds nothing).
struct Texels {
  const uint8_t* bytes;
  int32_t width;
  size_t size;
  float at(int32_t x, int32_t y, int32_t k) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * C + k;
    return i < size ? static_cast<float>(bytes[i]) : 0.0f;
  }
};

// A span of source texels along one axis covered by one output texel: from texel `low` at the fraction
// lowFraction of it to texel `high` at the fraction highFraction of it.
struct Span {
  int32_t low;
  float lowFraction;
  int32_t high;
  float highFraction;
};

// The next span along an axis: it starts where the last one ended and runs on by the step.
Span nextSpan(const Span& s, int32_t stepWhole, float stepFraction) {
  Span next = {s.high, s.highFraction, s.high + stepWhole, s.highFraction + stepFraction};
  if (next.highFraction > 1.0f) {
    next.highFraction -= 1.0f;
    next.high += 1;
  }
  return next;
}

// One component's sum over the covered texels, for an output texel spanning xs by ys (both more than one
// texel): the edges of the first and last rows, then the left and right edge texels of the rows between.
float coveredSum(const Texels& t, const Span& xs, const Span& ys, int32_t k) {
  float total = 0.0f;
  const float leftWeight = 1.0f - xs.lowFraction;
  const float rowWeights[2] = {1.0f - ys.lowFraction, ys.highFraction};
  const int32_t rows[2] = {ys.low, ys.high};
  for (int32_t r = 0; r < 2; ++r) {
    const float rowWeight = rowWeights[r];
    const float leftPart = rowWeight * leftWeight;
    total += t.at(xs.low, rows[r], k) * leftPart;
    for (int32_t x = xs.low + 1; x < xs.high; ++x) total += t.at(x, rows[r], k) * rowWeight;
    const float rightPart = rowWeight * xs.highFraction;
    total += t.at(xs.high, rows[r], k) * rightPart;
  }
  for (int32_t y = ys.low + 1; y < ys.high; ++y) {
    const float edges = t.at(xs.low, y, k) * leftWeight + t.at(xs.high, y, k) * xs.highFraction;
    total += edges;
  }
  return total;
}

// The same where the output texel lies within one source column (xs.low == xs.high).
float columnSum(const Texels& t, const Span& xs, const Span& ys, int32_t k) {
  const float width = xs.highFraction - xs.lowFraction;
  float total = 0.0f;
  const float topPart = (1.0f - ys.lowFraction) * width;
  total += t.at(xs.low, ys.low, k) * topPart;
  for (int32_t y = ys.low + 1; y < ys.high; ++y) total += t.at(xs.low, y, k) * width;
  const float bottomPart = width * ys.highFraction;
  total += t.at(xs.low, ys.high, k) * bottomPart;
  return total;
}

// The same where it lies within one source row (ys.low == ys.high).
float rowSum(const Texels& t, const Span& xs, const Span& ys, int32_t k) {
  const float height = ys.highFraction - ys.lowFraction;
  float total = 0.0f;
  const float leftPart = (1.0f - xs.lowFraction) * height;
  total += t.at(xs.low, ys.low, k) * leftPart;
  for (int32_t x = xs.low + 1; x < xs.high; ++x) total += t.at(x, ys.low, k) * height;
  const float rightPart = height * xs.highFraction;
  total += t.at(xs.high, ys.low, k) * rightPart;
  return total;
}

// One output texel's component: the partial texels by the case of its span, then the whole texels inside,
// divided by the area (truncated as the builder stores it).
uint8_t filteredComponent(const Texels& t, const Span& xs, const Span& ys, float area, int32_t k) {
  float total;
  if (ys.high > ys.low && xs.high > xs.low) {
    total = coveredSum(t, xs, ys, k);
  } else if (ys.high > ys.low) {
    total = columnSum(t, xs, ys, k);
  } else if (xs.high > xs.low) {
    total = rowSum(t, xs, ys, k);
  } else {
    const float part = (ys.highFraction - ys.lowFraction) * (xs.highFraction - xs.lowFraction);
    total = 0.0f + t.at(xs.low, ys.low, k) * part;
  }
  for (int32_t y = ys.low + 1; y < ys.high; ++y) {
    for (int32_t x = xs.low + 1; x < xs.high; ++x) total += t.at(x, y, k);
  }
  return static_cast<uint8_t>(total / area);
}

// The builder's halving: each 2 x 2 block rounded to the nearest, or two neighbours truncated once a side is 1.
void halve(const uint8_t* in, int32_t width, int32_t height, uint8_t* out) {
  const size_t row = static_cast<size_t>(width) * C;
  if (width == 1 || height == 1) {
    const size_t next = height == 1 ? C : row;  // the neighbour along the side longer than 1
    const int32_t count = std::max(width, height) / 2;
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* a = in + 2 * static_cast<size_t>(i) * next;
      for (int32_t k = 0; k < C; ++k) *out++ = static_cast<uint8_t>((a[k] + a[next + k]) / 2);
    }
    return;
  }
  for (int32_t y = 0; y < height / 2; ++y) {
    const uint8_t* top = in + 2 * static_cast<size_t>(y) * row;
    for (int32_t x = 0; x < width / 2; ++x) {
      const uint8_t* a = top + 2 * static_cast<size_t>(x) * C;
      for (int32_t k = 0; k < C; ++k) {
        *out++ = static_cast<uint8_t>((a[k] + a[C + k] + a[row + k] + a[row + C + k] + 2) / 4);
      }
    }
  }
}

// The area filter from width x height to outWidth x outHeight.
void rescale(const uint8_t* in, int32_t width, int32_t height, uint8_t* out, int32_t outWidth, int32_t outHeight) {
  if (width == 2 * outWidth && height == 2 * outHeight) {
    halve(in, width, height, out);
    return;
  }
  const Texels t = {in, width, static_cast<size_t>(width) * height * C};
  const float stepY = static_cast<float>(height) / static_cast<float>(outHeight);
  const float stepX = static_cast<float>(width) / static_cast<float>(outWidth);
  const int32_t wholeY = static_cast<int32_t>(std::floor(stepY));
  const int32_t wholeX = static_cast<int32_t>(std::floor(stepX));
  const float fractionY = stepY - static_cast<float>(wholeY);
  const float fractionX = stepX - static_cast<float>(wholeX);
  const float area = stepX * stepY;
  Span ys = {0, 0.0f, wholeY, fractionY};
  for (int32_t oy = 0; oy < outHeight; ++oy) {
    // The last row is never passed.
    if (ys.high >= height) ys.high = height - 1;
    Span xs = {0, 0.0f, wholeX, fractionX};
    for (int32_t ox = 0; ox < outWidth; ++ox) {
      for (int32_t k = 0; k < C; ++k) *out++ = filteredComponent(t, xs, ys, area, k);
      xs = nextSpan(xs, wholeX, fractionX);
    }
    ys = nextSpan(ys, wholeY, fractionY);
  }
}

size_t levelBytes(int32_t width, int32_t height) { return static_cast<size_t>(width) * height * C; }
}  // namespace

int32_t mipmapSide(int32_t n) {
  if (n < 1) return 0;
  // The builder halves n until it is 1 or 3, doubling its answer meanwhile, and takes 4 for a 3.
  int32_t side = 1;
  for (uint32_t v = static_cast<uint32_t>(n); v != 1; v >>= 1, side *= 2) {
    if (v == 3) return side * 4;
  }
  return side;
}

MipmapChain buildMipmapChain(const uint8_t* pixels, int32_t width, int32_t height) {
  MipmapChain chain;
  int32_t w = mipmapSide(width), h = mipmapSide(height);
  // Every level's size first, so that the bytes are allocated once.
  size_t total = 0;
  for (int32_t lw = w, lh = h;; lw = std::max(1, lw / 2), lh = std::max(1, lh / 2)) {
    chain.levels.push_back({lw, lh, total});
    total += levelBytes(lw, lh);
    if (lw == 1 && lh == 1) break;
  }
  chain.bytes.resize(total);
  if (w == width && h == height) {
    std::memcpy(chain.bytes.data(), pixels, levelBytes(w, h));
  } else {
    rescale(pixels, width, height, chain.bytes.data(), w, h);
  }
  for (size_t i = 1; i < chain.levels.size(); ++i) {
    const MipmapLevel& above = chain.levels[i - 1];
    halve(chain.bytes.data() + above.offset, above.width, above.height, chain.bytes.data() + chain.levels[i].offset);
  }
  return chain;
}

MipmapChain levelZeroChain(const uint8_t* pixels, int32_t width, int32_t height) {
  MipmapChain chain;
  chain.levels.push_back({width, height, 0});
  chain.bytes.assign(pixels, pixels + levelBytes(width, height));
  return chain;
}
