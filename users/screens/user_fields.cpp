// The character filters of the user fields.
#include "users/screens/user_fields.h"

#include "shell/ui/text_entry.h"
#include "users/store/user_records.h"

namespace {
bool isEditingKey(uint8_t key) {
  return key == KeyBackspace || key == KeyTab || key == KeyLineFeed || key == KeyReturn || key == KeyEscape ||
         key == KeyDelete;
}
bool isNameCharacter(uint8_t key) {
  return key == '-' || key == '_' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= 'a' && key <= 'z');
}
}  // namespace

bool nameFieldKeyPasses(uint8_t key, int32_t typedLength) {
  // Editing keys always pass, even at full length, so a full field can still be corrected or left.
  if (isEditingKey(key)) return true;
  if (typedLength >= UserNameCapacity) return false;
  // A leading blank is refused: a blank is refused at length 0 and accepted at length 3.
  if (key == ' ') return typedLength > 0;
  return isNameCharacter(key);
}

// No length limit is applied here, unlike name fields.
bool passwordFieldKeyPasses(uint8_t key) {
  return key == ' ' || key == '+' || isEditingKey(key) || isNameCharacter(key);
}
