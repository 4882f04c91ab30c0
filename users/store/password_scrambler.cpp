// Password scrambler.
#include "users/store/password_scrambler.h"

#include "settings.h"

// Scrambles and unscrambles by XOR with the build's key; the assert holds the key, without its
// terminator, to 17 characters.
static_assert(sizeof(settings::PasswordScrambleKey) - 1 == PasswordScrambleKeyLength);

std::string scramblePassword(std::string_view text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    out[i] = static_cast<char>(text[i] ^ settings::PasswordScrambleKey[i % PasswordScrambleKeyLength]);
  }
  return out;
}
