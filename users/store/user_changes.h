// Adding and deleting users: the first free slot for a new user, and packing the slots after a deletion.
#pragma once

#include <cstdint>
#include <string_view>

// A new user in the first free slot of records 0..5 with a fresh key, current lesson 1 and cleared
// statistics; saves. Returns the key, or 0 when no slot is free (nothing changes then). Names longer
// than 40 are cut.
int32_t addUser(std::string_view name);
// Empties the user's record, closes the gap in records 0..5, clears the key's scores and elects new
// leaders; saves UsersFile, TimeLine and ScoreFile. Key 0 empties the first free slot again. False,
// with nothing changed, for a key that no slot bears.
bool deleteUser(int32_t key);
