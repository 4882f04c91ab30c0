// Password scrambler: its own inverse, key position by byte position, bytes of value 0 kept.
#include <gtest/gtest.h>

#include "settings.h"
#include "users/store/password_scrambler.h"

TEST(PasswordScrambler, IsItsOwnInverseForEveryLength) {
  for (size_t length = 0; length <= 255; ++length) {
    std::string text;
    // Values vary with position and length and include zero bytes: for length 219, i = 1 gives 37
    // + 219 = 256, which masks to 0.
    for (size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + length) & 0xff);
    const std::string scrambled = scramblePassword(text);
    ASSERT_EQ(scrambled.size(), length);
    // Scrambling twice must give the text back; the streamed length shows which case failed.
    ASSERT_EQ(scramblePassword(scrambled), text) << length;
  }
}

TEST(PasswordScrambler, KeyRepeatsEvery17Bytes) {
  // Eighteen bytes run one past the 17-byte key, so byte 17 uses key position 0 again.
  const std::string scrambled = scramblePassword(std::string(18, '\x01'));
  EXPECT_EQ(scrambled[0], scrambled[17]);
  // Each scrambled byte is its key byte XOR the text byte, here 1.
  EXPECT_EQ(scrambled[0], static_cast<char>(settings::PasswordScrambleKey[0] ^ 1));
  EXPECT_EQ(scrambled[16], static_cast<char>(settings::PasswordScrambleKey[16] ^ 1));
}

TEST(PasswordScrambler, KeyCharacterBecomesZeroAndTheLengthStays) {
  const std::string key(settings::PasswordScrambleKey, PasswordScrambleKeyLength);
  // The key's own bytes XOR to zero, and those zero bytes stay in the string instead of ending it.
  const std::string scrambled = scramblePassword(key.substr(0, 5));
  EXPECT_EQ(scrambled, std::string(5, '\0'));
  EXPECT_EQ(scramblePassword(""), "");
}
