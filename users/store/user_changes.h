// The operations that change a user in more than one file: the first use, resetting a record, adding a
// user in the first free slot, packing the slots after a deletion and booking a finished run.
#pragma once

#include <cstdint>
#include <string_view>

// First use: builds the 20 records (the admin as user 1, the admin password as a salted hash) and writes
// UsersFile, an empty TimeLine and a new ScoreFile anew, replacing any earlier files. Names longer than 40
// are cut.
void createUsersFile(std::string_view adminName, std::string_view adminPassword);

// Statistics and settings of record 0..19 back to their initial values; its timeline emptied. Saved by the
// caller.
void resetUserRecord(int32_t recordIndex);

// A new user in the first free slot of records 0..5 with a fresh key, the tessitura, current lesson 1,
// cleared statistics and cleared scores of the key; saves all of it as one change. Returns the key, or 0
// when no slot is free (nothing changes then). Names longer than 40 are cut.
int32_t addUser(std::string_view name, int32_t tessitura);
// Empties the user's record, closes the gap in records 0..5, clears the key's scores and elects new
// leaders; saves UsersFile, TimeLine and ScoreFile as one change. Key 0 empties the first free slot again.
// False, with nothing changed, for a key that no slot bears.
bool deleteUser(int32_t key);

// A finished run that has a score: the changes made to the users' records since the last save (the run's last
// answers, a sung take's statistics) and the score, kept for the key in the lesson as submitScore keeps it,
// saved as one change, so that a crash keeps the whole run or none of it.
void bookRun(int32_t lesson, int32_t key, int32_t tessitura, int32_t score);
