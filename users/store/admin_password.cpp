// Salted Argon2id hashing of the admin password (libsodium's crypto_pwhash).
#include "users/store/admin_password.h"

#include <sodium.h>

#include <cstdint>
#include <iterator>

#include "shell/halt.h"
#include "users/store/user_data.h"

namespace {

// The costs by their stored mark. They are written out rather than taken from libsodium's named limits,
// which a later libsodium may raise: a stored hash must be checked with exactly the cost it was made with.
struct HashCost {
  unsigned long long operations;  // passes over the memory
  size_t memoryBytes;
};
constexpr size_t MiB = 1024 * 1024;
constexpr HashCost HashCosts[] = {
    {2, 64 * MiB},  // FirstHashCost: 0.34-0.57 s on a loaded machine
    {3, 12 * MiB},  // LightHashCost
};
static_assert(std::size(HashCosts) == AdminHashCostCount);
constexpr int HashAlgorithm = crypto_pwhash_ALG_ARGON2ID13;
static_assert(AdminSaltSize == crypto_pwhash_SALTBYTES);
static_assert(AdminHashSize >= crypto_pwhash_BYTES_MIN);

void startSodium() {
  if (sodium_init() < 0) haltWithStop(0, AdminPasswordStop);
}

void hashWithSalt(std::string_view password, const uint8_t* salt, const HashCost& cost,
                  uint8_t (&hash)[AdminHashSize]) {
  if (crypto_pwhash(hash, AdminHashSize, password.data(), password.size(), salt, cost.operations, cost.memoryBytes,
                    HashAlgorithm) != 0) {
    haltWithStop(1, AdminPasswordStop);
  }
}

}  // namespace

std::string hashAdminPassword(std::string_view password) {
  startSodium();
  uint8_t salt[AdminSaltSize];
  randombytes_buf(salt, sizeof salt);
  uint8_t hash[AdminHashSize];
  hashWithSalt(password, salt, HashCosts[CurrentHashCost], hash);
  std::string stored(reinterpret_cast<const char*>(salt), AdminSaltSize);
  stored.append(reinterpret_cast<const char*>(hash), AdminHashSize);
  sodium_memzero(hash, sizeof hash);
  return stored;
}

bool adminPasswordMatches(std::string_view stored, std::string_view typed, uint8_t cost) {
  if (stored.size() != StoredAdminPasswordSize || cost >= AdminHashCostCount) return false;
  startSodium();
  uint8_t hash[AdminHashSize];
  hashWithSalt(typed, reinterpret_cast<const uint8_t*>(stored.data()), HashCosts[cost], hash);
  const bool equal = sodium_memcmp(hash, stored.data() + AdminSaltSize, AdminHashSize) == 0;
  sodium_memzero(hash, sizeof hash);
  return equal;
}
