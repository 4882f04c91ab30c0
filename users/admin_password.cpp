// Salted Argon2id hashing of the admin password (libsodium's crypto_pwhash).
#include "users/admin_password.h"

#include <sodium.h>

#include <cstdint>

#include "shell/halt.h"
#include "users/user_data.h"

namespace {

// The hash's cost is fixed: the stored record has no room to name it, so every build must use these.
constexpr unsigned long long HashOperations = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t HashMemoryBytes = crypto_pwhash_MEMLIMIT_INTERACTIVE;
constexpr int HashAlgorithm = crypto_pwhash_ALG_ARGON2ID13;
// The salt must be exactly libsodium's pwhash salt size and the hash at least its shortest output.
// With both checked at build time, the 16 + 24 stored bytes go straight into crypto_pwhash.
static_assert(AdminSaltSize == crypto_pwhash_SALTBYTES);
static_assert(AdminHashSize >= crypto_pwhash_BYTES_MIN);

void startSodium() {
  // sodium_init returns 0 the first time and 1 once already done, and only a negative result
  // halts. Calling it before every hash is therefore fine.
  if (sodium_init() < 0) haltWithStop(0, AdminPasswordStop);
}

void hashWithSalt(std::string_view password, const uint8_t* salt, uint8_t (&hash)[AdminHashSize]) {
  if (crypto_pwhash(hash, AdminHashSize, password.data(), password.size(), salt, HashOperations, HashMemoryBytes,
                    HashAlgorithm) != 0) {
    // If crypto_pwhash fails (for example when it cannot get the memory limit), the run halts with
    // hint 1. No partial hash is stored or compared.
    haltWithStop(1, AdminPasswordStop);
  }
}

}  // namespace

std::string hashAdminPassword(std::string_view password) {
  startSodium();
  uint8_t salt[AdminSaltSize];
  randombytes_buf(salt, sizeof salt);
  uint8_t hash[AdminHashSize];
  hashWithSalt(password, salt, hash);
  // The stored layout is the 16 salt bytes followed by the 24 hash bytes, 40 raw bytes in all,
  // zeros included.
  std::string stored(reinterpret_cast<const char*>(salt), AdminSaltSize);
  stored.append(reinterpret_cast<const char*>(hash), AdminHashSize);
  sodium_memzero(hash, sizeof hash);
  return stored;
}

bool adminPasswordMatches(std::string_view stored, std::string_view typed) {
  if (stored.size() != StoredAdminPasswordSize) return false;
  startSodium();
  uint8_t hash[AdminHashSize];
  // The first AdminSaltSize stored bytes are the salt. The size check above guarantees that they
  // and the hash after them are present.
  hashWithSalt(typed, reinterpret_cast<const uint8_t*>(stored.data()), hash);
  // sodium_memcmp takes the same time wherever the bytes differ.
  const bool equal = sodium_memcmp(hash, stored.data() + AdminSaltSize, AdminHashSize) == 0;
  sodium_memzero(hash, sizeof hash);
  return equal;
}
