// The teacher admin password as stored: a salted Argon2id hash, never the password itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "users/user_records.h"

// The 40 bytes kept (scrambled) in the name field of the admin password record: salt, then hash.
inline constexpr size_t AdminSaltSize = 16;
inline constexpr size_t AdminHashSize = 24;
inline constexpr size_t StoredAdminPasswordSize = AdminSaltSize + AdminHashSize;
static_assert(StoredAdminPasswordSize == UserNameCapacity);

// Salt (fresh random bytes) and Argon2id hash of the password, StoredAdminPasswordSize bytes. Halts with
// AdminPasswordStop when the hash cannot be computed.
std::string hashAdminPassword(std::string_view password);
// True when the typed text hashes, with the stored salt, to the stored hash. A stored text of another
// size matches nothing.
bool adminPasswordMatches(std::string_view stored, std::string_view typed);
