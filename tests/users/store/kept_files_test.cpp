// Damaged user files kept aside: the dated folder, what a start without a users file keeps, the rights of
// the files and their folder, and the temporaries that a crash leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/users/store/user_files_fixture.h"
#include "users/store/kept_files.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

using fixture::fs::perms;

perms permissionsOf(const fixture::fs::path& path) { return fixture::fs::status(path).permissions(); }

}  // namespace

class KeptFilesTest : public UserFilesTest {};

TEST_F(KeptFilesTest, TheFolderIsNamedAfterTheLocalTime) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* name;
  };
  const Case cases[] = {
      {2026, 12, 14, 10, 30, 5, "Kept-2026-12-14-103005"},
      {2027, 1, 2, 0, 0, 0, "Kept-2027-01-02-000000"},
      {1999, 9, 30, 23, 59, 59, "Kept-1999-09-30-235959"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keptFolderNameOf(c.year, c.month, c.day, c.hour, c.minute, c.second), c.name);
  }
}

// Without a usable users file every file of the set that exists is kept, each in its folder of that start;
// two starts in one second keep theirs apart.
TEST_F(KeptFilesTest, AStartWithoutAUsersFileKeepsWhatThereIs) {
  createUsersFile("Mia", "ZuLanterns");
  fixture::fs::remove(resource("UsersFile"));
  std::ofstream(resource("UsersFile.tmp")) << "half";
  std::ofstream(resource("UsersJournal")) << "journal";
  const std::vector<uint8_t> scores = fixture::fileBytes(resource("ScoreFile"));

  EXPECT_TRUE(keepUnusableUserFiles());
  const fixture::fs::path first = folder / KeptFilesFolder;
  EXPECT_EQ(KeptFilesFolder.rfind("ResourceFiles/Kept-", 0), 0u) << KeptFilesFolder;
  EXPECT_EQ(permissionsOf(first), perms::owner_all);
  EXPECT_EQ(fixture::fs::file_size(first / "TimeLine"), 290688000u);
  EXPECT_EQ(fixture::fileBytes(first / "ScoreFile"), scores);
  EXPECT_TRUE(fixture::fs::exists(first / "UsersJournal"));
  EXPECT_FALSE(fixture::fs::exists(first / "UsersFile"));
  // Only the kept folder is left: temporaries of unfinished saves are no data.
  EXPECT_EQ(std::distance(fixture::fs::directory_iterator(folder / "ResourceFiles"), fixture::fs::directory_iterator()), 1);

  // The next start finds nothing more to keep.
  resetKeptFiles();
  EXPECT_FALSE(keepUnusableUserFiles());
  EXPECT_TRUE(KeptFilesFolder.empty());

  std::ofstream(resource("UsersFile")) << "cut";
  EXPECT_TRUE(keepUnusableUserFiles());
  EXPECT_NE(folder / KeptFilesFolder, first);
  EXPECT_TRUE(fixture::fs::exists(folder / KeptFilesFolder / "UsersFile"));
  EXPECT_TRUE(fixture::fs::exists(first / "TimeLine"));
}

// The users file holds the admin password's hash and the users' statistics: the files are their owner's
// alone, and so is their folder.
TEST_F(KeptFilesTest, UserFilesAndTheirFolderAreTheOwnersAlone) {
  fixture::fs::permissions(folder / "ResourceFiles", perms::owner_all | perms::group_read | perms::group_exec |
                                                         perms::others_read | perms::others_exec);
  createUsersFile("Mia", "ZuLanterns");
  EXPECT_EQ(permissionsOf(folder / "ResourceFiles"), perms::owner_all);
  for (const char* name : {"UsersFile", "TimeLine", "ScoreFile"}) {
    EXPECT_EQ(permissionsOf(resource(name)), perms::owner_read | perms::owner_write) << name;
  }
}

// Every temporary a crash can leave is removed at the next start, the score file's among them.
TEST_F(KeptFilesTest, TemporariesOfACrashAreRemovedAtStart) {
  createUsersFile("Mia", "ZuLanterns");
  for (const char* name : {"UsersFile.tmp", "TimeLine.tmp", "ScoreFile.tmp", "UsersJournal.tmp"}) {
    std::ofstream(resource(name)) << "left by a crash";
  }
  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  for (const char* name : {"UsersFile.tmp", "TimeLine.tmp", "ScoreFile.tmp", "UsersJournal.tmp"}) {
    EXPECT_FALSE(fixture::fs::exists(resource(name))) << name;
  }
  EXPECT_TRUE(KeptFilesFolder.empty());
}
