// The character filters of the user name and password fields of the first-time use and the user management.
#pragma once

#include <cstdint>

// Name fields: the editing keys, "-", digits, letters, "_", and a blank once the entry holds a character;
// no character once it holds the 40 that a user record keeps, so that the field shows what is stored.
bool nameFieldKeyPasses(uint8_t key, int32_t typedLength);
// Password fields: the same, a blank at any position, and "+".
bool passwordFieldKeyPasses(uint8_t key);
