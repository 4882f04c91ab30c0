// Short texts: the program's fixed strings of at most 255 characters, stored in place.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr int32_t ShortTextLength = 255;

// Zero-terminated; a longer value is cut at ShortTextLength characters.
struct ShortText {
  char chars[ShortTextLength + 1];
};
static_assert(sizeof(ShortText) == ShortTextLength + 1);

inline void setShortText(ShortText& text, std::string_view value) {
  const size_t length = value.size() < ShortTextLength ? value.size() : ShortTextLength;
  std::memmove(text.chars, value.data(), length);
  text.chars[length] = '\0';
}

inline std::string_view textOf(const ShortText& text) {
  return std::string_view(text.chars, strnlen(text.chars, ShortTextLength));
}

inline bool isEmptyText(const ShortText& text) { return text.chars[0] == '\0'; }

// A text cut at ShortTextLength, as the drawing routines take it.
inline std::string_view cutToShortText(std::string_view value) { return value.substr(0, ShortTextLength); }
