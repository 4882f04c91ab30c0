// Damaged user files kept aside: the dated folder, what a start without a users file keeps, the rights of
// the files and their folder, and the temporaries that a crash leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/halt.h"
#include "tests/users/store/user_files_fixture.h"
#include "users/store/durable_files.h"
#include "users/store/kept_files.h"
#include "users/store/score_file.h"
#include "users/store/timeline.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

using fixture::fs::perms;

perms permissionsOf(const fixture::fs::path& path) { return fixture::fs::status(path).permissions(); }

// A user id without an entry: mode bits bind it, where they bind no privileged process.
constexpr uid_t UnprivilegedUser = 64999;

// The umask of the test process for a scope.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : before(umask(mask)) {}
  ~UmaskScope() { umask(before); }

 private:
  mode_t before;
};

// The step hook for a scope.
class StepHookScope {
 public:
  explicit StepHookScope(void (*hook)(const char* step)) { DurableStepHook = hook; }
  ~StepHookScope() { DurableStepHook = nullptr; }
};

std::vector<fixture::fs::path> keptFoldersIn(const fixture::fs::path& resources) {
  std::vector<fixture::fs::path> folders;
  for (const auto& entry : fixture::fs::directory_iterator(resources)) {
    if (entry.path().filename().string().rfind("Kept-", 0) == 0) folders.push_back(entry.path());
  }
  return folders;
}

}  // namespace

class KeptFilesTest : public UserFilesTest {
 protected:
  // An empty ResourceFiles/ and a new set of files with Mia, for each case of a table.
  void startAfreshWithMia() {
    fixture::fs::remove_all(folder / "ResourceFiles");
    fixture::fs::create_directories(folder / "ResourceFiles");
    fixture::resetUserTables();
    createUsersFile("Mia", "ZuLanterns");
  }
};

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

// A folder named UsersJournal is no journal, nor is one named as its temporary file a temporary: they are kept
// aside, with what they hold, and the saves go on.
TEST_F(KeptFilesTest, AJournalOrATemporaryThatIsAFolderIsKeptAside) {
  createUsersFile("Mia", "ZuLanterns");
  for (const char* name : {"UsersJournal", "UsersJournal.tmp"}) {
    fixture::fs::create_directories(resource(name));
    std::ofstream(resource(name) / "inside") << "kept";
  }
  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  ASSERT_FALSE(KeptFilesFolder.empty());
  for (const char* name : {"UsersJournal", "UsersJournal.tmp"}) {
    EXPECT_TRUE(fixture::fs::is_directory(folder / KeptFilesFolder / name)) << name;
    EXPECT_TRUE(fixture::fs::exists(folder / KeptFilesFolder / name / "inside")) << name;
  }
  setUserLesson(1, 4);
  fixture::resetUserTables();
  loadUsersFile();
  EXPECT_EQ(getUserLesson(1), 4);
}

// A symbolic link in place of a user file is kept aside as a damaged file: the link itself is moved, what
// it points to is neither read nor written, and the saves go to a file of the program's own.
TEST_F(KeptFilesTest, ALinkInPlaceOfAUserFileIsKeptAsDamaged) {
  struct Case {
    const char* name;
    bool usersFileUsable;  // false: the start leads to the first use
  };
  const Case cases[] = {{"UsersFile", false}, {"TimeLine", true}, {"ScoreFile", true}, {"UsersJournal", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAfreshWithMia();
    setUserLesson(1, 2);
    // A journal that would set the lesson to 3, had it been the program's.
    const std::vector<FileRange> ranges = {{JournalUsersFile, 112, fixture::int32Bytes(3)}};
    ASSERT_EQ(writeJournal(resource("UsersJournal").string(), ranges, 1 << 20), FileFault::None);
    const fixture::fs::path outside = folder / ("outside-" + std::string(c.name));
    fixture::fs::rename(resource(c.name), outside);
    if (std::string(c.name) != "UsersJournal") fixture::fs::remove(resource("UsersJournal"));
    const std::vector<uint8_t> outsideBytes = fixture::fileBytes(outside);
    fixture::fs::create_symlink(outside, resource(c.name));

    fixture::resetUserTables();
    ASSERT_EQ(usersFileIsUsable(), c.usersFileUsable);
    if (!c.usersFileUsable) {
      EXPECT_TRUE(keepUnusableUserFiles());
    } else {
      loadUsersFile();
      loadScoreFile();
      EXPECT_EQ(getUserLesson(1), 2) << "a linked journal was replayed";
      setUserLesson(1, 4);
      submitScore(1, 1, 3, 250);
      recordTrainingDayOn(46000.0, 1, 250, 7, 900.0, 3, GridStatisticsBlock{});
      EXPECT_TRUE(fixture::fs::is_regular_file(fixture::fs::symlink_status(resource(c.name))) ||
                  std::string(c.name) == "UsersJournal");
    }
    ASSERT_FALSE(KeptFilesFolder.empty());
    EXPECT_TRUE(fixture::fs::is_symlink(folder / KeptFilesFolder / c.name));
    EXPECT_EQ(fixture::fs::read_symlink(folder / KeptFilesFolder / c.name), outside);
    EXPECT_EQ(fixture::fileBytes(outside), outsideBytes) << "the file behind the link was written";
  }
}

// Two files of one name kept in one run are both kept; a copy kept of a file leaves it in its place.
TEST_F(KeptFilesTest, NothingKeptIsReplaced) {
  std::ofstream(resource("ScoreFile")) << "first";
  const std::string first = keepDamagedFile(resource("ScoreFile").string());
  std::ofstream(resource("ScoreFile")) << "second";
  const std::string copy = keepCopyOfDamagedFile(resource("ScoreFile").string());
  const std::string second = keepDamagedFile(resource("ScoreFile").string());
  EXPECT_EQ(fixture::fileBytes(first), (std::vector<uint8_t>{'f', 'i', 'r', 's', 't'}));
  for (const std::string& path : {copy, second}) {
    EXPECT_EQ(fixture::fileBytes(path), (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'})) << path;
  }
  EXPECT_NE(copy, first);
  EXPECT_NE(second, copy);
  EXPECT_EQ(fixture::fs::path(second).parent_path(), fixture::fs::path(first).parent_path());
}

// A start without a usable users file keeps the whole set, and the log calls damaged only the users file:
// the timeline, score file and journal are kept beside it, and beside a users file that is missing nothing
// is called damaged.
TEST_F(KeptFilesTest, TheLogCallsOnlyTheUsersFileDamaged) {
  struct Case {
    const char* name;
    bool usersFileCut;   // false: there is no users file
    const char* beside;  // the log's words for the other files
  };
  const Case cases[] = {
      {"a cut users file", true, "beside the damaged users file"},
      {"no users file", false, "beside a missing users file"},
  };
  const fixture::fs::path log = folder / "debug.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startAfreshWithMia();
    std::ofstream(resource("UsersJournal")) << "journal";
    if (c.usersFileCut) {
      fixture::fs::resize_file(resource("UsersFile"), fixture::fs::file_size(resource("UsersFile")) - 1);
    } else {
      fixture::fs::remove(resource("UsersFile"));
    }
    fixture::resetUserTables();
    openDebugLog(log.string());
    EXPECT_TRUE(keepUnusableUserFiles());
    closeDebugLog();

    const std::string kept =
        fixture::fs::path(usersFilePath()).parent_path().string() + "/" +
        fixture::fs::path(KeptFilesFolder).filename().string() + "/";
    std::string expected;
    if (c.usersFileCut) expected += "Pelmora-Test: a damaged user file was kept as " + kept + "UsersFile\r\n";
    for (const char* name : {"TimeLine", "ScoreFile", "UsersJournal"}) {
      expected += "Pelmora-Test: a user file was kept " + std::string(c.beside) + " as " + kept + name + "\r\n";
    }
    const std::vector<uint8_t> text = fixture::fileBytes(log);
    EXPECT_EQ(std::string(text.begin(), text.end()), expected);
  }
}

// Whatever the umask, the folder of kept files is the user's alone, so that the files can be kept in it.
TEST_F(KeptFilesTest, TheKeptFolderIsTheOwnersAloneWhateverTheUmask) {
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}, mode_t{0777}}) {
    resetKeptFiles();
    std::ofstream(resource("ScoreFile")) << "cut";
    std::string kept;
    {
      const UmaskScope scope(mask);
      kept = keepCopyOfDamagedFile(resource("ScoreFile").string());
    }
    EXPECT_EQ(permissionsOf(fixture::fs::path(kept).parent_path()), perms::owner_all) << std::oct << mask;
    EXPECT_EQ(fixture::fileBytes(kept), (std::vector<uint8_t>{'c', 'u', 't'})) << std::oct << mask;
  }
}

using KeptFilesDeathTest = KeptFilesTest;

// A keep that cannot write into its new folder halts naming the place in that folder, not the damaged file, and
// takes the empty folder away again; the damaged file stays where it was. The folder is made unwritable as soon
// as it is there, as a umask that took the user's bits left it.
TEST_F(KeptFilesDeathTest, AKeepThatFailsNamesItsFolderAndLeavesNoEmptyOne) {
  struct Case {
    const char* name;
    bool link;  // a link in ScoreFile's place is moved; a cut ScoreFile is kept as a copy
  };
  const Case cases[] = {{"a cut score file", false}, {"a link in the score file's place", true}};
  createUsersFile("Mia", "ZuLanterns");
  const fixture::fs::path outside = folder / "outside";
  std::ofstream(outside) << "not the program's";
  const StepHookScope hook([](const char* step) {
    if (std::string(step) != "folder synced") return;
    for (const fixture::fs::path& kept : keptFoldersIn(DataFolder + "ResourceFiles")) chmod(kept.c_str(), 0500);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::fs::remove(resource("ScoreFile"));
    if (c.link) {
      fixture::fs::create_symlink(outside, resource("ScoreFile"));
    } else {
      std::ofstream(resource("ScoreFile")) << "cut";
    }
    if (geteuid() == 0) {
      ASSERT_EQ(chown(folder.c_str(), UnprivilegedUser, UnprivilegedUser), 0);
      for (const auto& entry : fixture::fs::recursive_directory_iterator(folder)) {
        ASSERT_EQ(lchown(entry.path().c_str(), UnprivilegedUser, UnprivilegedUser), 0) << entry.path();
      }
    }
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0)) std::exit(99);
          fixture::resetUserTables();
          loadScoreFile();
        },
        ::testing::ExitedWithCode(haltExitCode(KeepDamagedFileStop)),
        "stopNumber=3276 errorHint=0 .*/ResourceFiles/Kept-[-0-9]+/ScoreFile: Permission denied");
    EXPECT_TRUE(keptFoldersIn(folder / "ResourceFiles").empty());
    if (c.link) {
      EXPECT_EQ(fixture::fs::read_symlink(resource("ScoreFile")), outside);
    } else {
      EXPECT_EQ(fixture::fileBytes(resource("ScoreFile")), (std::vector<uint8_t>{'c', 'u', 't'}));
    }
  }
}
