// The teacher admin password as stored: a salted Argon2id hash, never the password itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "users/store/user_records.h"

// The 40 bytes kept (scrambled) in the name field of the admin password record: salt, then hash.
inline constexpr size_t AdminSaltSize = 16;
inline constexpr size_t AdminHashSize = 24;
inline constexpr size_t StoredAdminPasswordSize = AdminSaltSize + AdminHashSize;
static_assert(StoredAdminPasswordSize == UserNameCapacity);

// The cost of a stored hash, marked in the admin password record beside it (AdminHashCostByte). A users
// file written before the cost was lowered carries 0 there and is checked with that cost.
enum AdminHashCost : uint8_t {
  FirstHashCost = 0,  // Argon2id, 2 passes over 64 MiB
  LightHashCost = 1,  // Argon2id, 3 passes over 12 MiB: strong, and under 0.25 s on a loaded machine
};
inline constexpr uint8_t AdminHashCostCount = 2;
inline constexpr AdminHashCost CurrentHashCost = LightHashCost;

// Salt (fresh random bytes) and Argon2id hash of the password at CurrentHashCost, StoredAdminPasswordSize
// bytes. Halts with AdminPasswordStop when the hash cannot be computed.
std::string hashAdminPassword(std::string_view password);
// True when the typed text hashes, with the stored salt and the stored cost, to the stored hash. A stored
// text of another size, or a cost without a mark above, matches nothing.
bool adminPasswordMatches(std::string_view stored, std::string_view typed, uint8_t cost);
