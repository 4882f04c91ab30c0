// Small utilities: decimal text, random draws, byte order, memory copy.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "shell/globals.h"
#include "shell/utilities.h"

TEST(ParseDecimalText, ReadsDigitsAndOnePoint) {
  struct Case { const char* text; double expected; };
  // Before the point non-digits are skipped, so "-2.5" gives 2.5; after it each character takes a
  // decimal place, a non-digit adding zero, so "1.x5" gives 1.05 and "1.2.5" gives 1.205.
  const Case cases[] = {
      {"", 0.0}, {"abc", 0.0}, {"0.25", 0.25}, {"3.", 3.0}, {"-2.5", 2.5}, {"1.x5", 1.05},
      {"12a3", 123.0}, {"1.2.5", 1.205}, {"1.5\r", 1.5}, {"007", 7.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseDecimalText(c.text), c.expected) << c.text;
}

TEST(ParseDecimalText, LongFractionsDoNotOverflow) {
  // Past nine places a 32-bit place value would overflow; the digits far behind the point vanish instead.
  EXPECT_NEAR(parseDecimalText("0.1234567890123456789012345"), 0.12345678901234568, 1e-15);
  EXPECT_NEAR(parseDecimalText("1." + std::string(400, '9')), 2.0, 1e-12);
}

TEST(RandomBelow, IsTheUpperHalfOfDrawTimesN) {
  RandomGenerator.seed(12345);
  std::mt19937 reference(12345);
  // One draw per call, in step with the reference; the result is the high half of draw times n, or
  // times n+1 for negative n, so -5 gives -4 to 0.
  for (int32_t n : {1, 2, 7, 12, 147, 1000, 2147483647, 0, -1, -5}) {
    const uint32_t draw = reference();
    const int32_t bound = n < 0 ? n + 1 : n;
    const int32_t expected = static_cast<int32_t>((static_cast<int64_t>(draw) * bound) >> 32);
    const int32_t got = randomBelow(n);
    EXPECT_EQ(got, expected) << n;
    if (n > 0) {
      EXPECT_GE(got, 0);
      EXPECT_LT(got, n);
    } else {
      EXPECT_LE(got, 0);
      EXPECT_GE(got, bound);
    }
  }
}

TEST(RandomBelow, OneIsAlwaysZero) {
  RandomGenerator.seed(7);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(randomBelow(1), 0);
}

TEST(SwapBytes32, ReversesTheBytes) {
  EXPECT_EQ(swapBytes32(0x01020304u), 0x04030201u);
  EXPECT_EQ(swapBytes32(0xff000000u), 0x000000ffu);
  EXPECT_EQ(swapBytes32(swapBytes32(0xdeadbeefu)), 0xdeadbeefu);
}

TEST(CopyMemory, OverlappingAreas) {
  char text[] = "abcdefgh";
  // Overlapping areas copy in either direction as if through a buffer.
  copyMemory(text + 2, text, 4);
  EXPECT_STREQ(text, "ababcdgh");
  copyMemory(text, text + 2, 4);
  EXPECT_STREQ(text, "abcdcdgh");
  copyMemory(text, "zz", 0);
  EXPECT_STREQ(text, "abcdcdgh");
}
