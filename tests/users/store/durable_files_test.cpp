// Crash-safe files: replacing a file keeps the old one when writing fails, change ranges rebuild the new
// bytes, and the journal reader refuses every journal that is not whole and inside its files.
#include <gtest/gtest.h>
#include <sodium.h>

#include <fcntl.h>

#include <cstring>

#include "tests/users/store/user_files_fixture.h"
#include "users/store/durable_files.h"

namespace {

constexpr uint64_t UsersSize = 1000;
constexpr uint64_t TimeLineSize = 5000;
constexpr uint64_t ScoreSize = 544;
constexpr uint64_t Sizes[JournalFileCount] = {UsersSize, TimeLineSize, ScoreSize};
constexpr uint64_t MaxJournal = 4096;

struct RawRange {
  uint8_t file;
  uint64_t offset;
  uint32_t length;
  size_t bytesGiven;
};

void putLittle(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A journal built byte by byte: magic, count, ranges, then a correct checksum unless told otherwise.
std::vector<uint8_t> rawJournal(const char* magic, uint32_t count, const std::vector<RawRange>& ranges,
                                bool goodChecksum = true) {
  std::vector<uint8_t> journal(magic, magic + 8);
  putLittle(journal, count, 4);
  for (const RawRange& r : ranges) {
    putLittle(journal, r.file, 1);
    putLittle(journal, r.offset, 8);
    putLittle(journal, r.length, 4);
    journal.insert(journal.end(), r.bytesGiven, 0x5A);
  }
  uint8_t checksum[crypto_generichash_BYTES];
  EXPECT_EQ(sodium_init() >= 0, true);
  crypto_generichash(checksum, sizeof checksum, journal.data(), journal.size(), nullptr, 0);
  if (!goodChecksum) checksum[0] ^= 1;
  journal.insert(journal.end(), checksum, checksum + sizeof checksum);
  return journal;
}

}  // namespace

class DurableFilesTest : public UserFilesTest {
 protected:
  std::string path(const char* name) const { return resource(name).string(); }
  void writeRaw(const char* name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(resource(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(DurableFilesTest, AFailedReplacementKeepsTheOldFile) {
  const std::vector<uint8_t> old = {1, 2, 3};
  ASSERT_EQ(replaceFileWithBytes(path("F"), old.data(), old.size()), FileFault::None);
  EXPECT_EQ(replaceFile(path("F"), 10, [](int) { return false; }), FileFault::Write);
  EXPECT_EQ(fixture::fileBytes(resource("F")), old);
  EXPECT_FALSE(fixture::fs::exists(resource("F.tmp")));
  EXPECT_EQ(replaceFileWithBytes((folder / "gone" / "F").string(), old.data(), old.size()), FileFault::Create);
  EXPECT_EQ(replaceFileWithBytes("", old.data(), old.size()), FileFault::Name);
}

TEST_F(DurableFilesTest, ChangeRangesRebuildTheNewBytes) {
  std::vector<uint8_t> oldBytes(1000, 0), newBytes(1000, 0);
  newBytes[0] = 1;      // first chunk
  newBytes[63] = 2;     // same chunk
  newBytes[64] = 3;     // the next chunk joins the range
  newBytes[500] = 4;    // a range of its own
  newBytes[999] = 5;    // the short last chunk
  std::vector<FileRange> ranges;
  appendChangedRanges(JournalTimeLine, 10000, oldBytes.data(), newBytes.data(), newBytes.size(), ranges);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].offset, 10000u);
  EXPECT_EQ(ranges[0].bytes.size(), 128u);
  EXPECT_EQ(ranges[1].offset, 10000u + 448);
  EXPECT_EQ(ranges[2].offset + ranges[2].bytes.size(), 11000u);
  std::vector<uint8_t> rebuilt = oldBytes;
  overlayRanges(ranges, JournalTimeLine, 10000, rebuilt.data(), rebuilt.size());
  EXPECT_EQ(rebuilt, newBytes);
  // Only the ranges of the named file, and only where they meet the window.
  std::vector<uint8_t> window(100, 9);
  overlayRanges(ranges, JournalUsersFile, 10000, window.data(), window.size());
  EXPECT_EQ(window, std::vector<uint8_t>(100, 9));
  overlayRanges(ranges, JournalTimeLine, 10000 + 950, window.data(), window.size());
  EXPECT_EQ(window[49], 5);
  EXPECT_EQ(window[50], 9);
  ranges.clear();
  appendChangedRanges(JournalTimeLine, 0, oldBytes.data(), oldBytes.data(), oldBytes.size(), ranges);
  EXPECT_TRUE(ranges.empty());
}

TEST_F(DurableFilesTest, ASparseReadEqualsAPlainRead) {
  // Data at the start, in the middle across a page border and at the very end; holes between.
  const size_t size = 20 * 4096;
  std::vector<uint8_t> content(size, 0);
  const size_t places[] = {0, 5, 4 * 4096 - 3, 4 * 4096 + 7, 11 * 4096 + 100, size - 1};
  for (size_t i : places) content[i] = static_cast<uint8_t>(i | 1);
  ASSERT_EQ(replaceFile(path("S"), size, [&](int fd) { return writeNonZeroPages(fd, content.data(), size, 0); }),
            FileFault::None);
  const int fd = open(path("S").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  struct Window { size_t offset, size; };
  const Window windows[] = {{0, size}, {1, 10}, {4096, 4 * 4096}, {4 * 4096 - 3, 11}, {5 * 4096, 4096}, {size - 1, 1}};
  for (const Window& w : windows) {
    std::vector<uint8_t> read(w.size, 0xEE);
    ASSERT_EQ(readSparseFileBytes(fd, w.offset, read.data(), w.size), FileFault::None) << w.offset;
    EXPECT_TRUE(std::equal(read.begin(), read.end(), content.begin() + static_cast<ptrdiff_t>(w.offset))) << w.offset;
  }
  close(fd);
}

// A journal as builds that covered only the users file and the timeline wrote it, byte by byte: the same
// magic and ranges, so a save they left unfinished is finished now.
TEST_F(DurableFilesTest, AJournalOfTheEarlierBuildReadsBack) {
  writeRaw("J", rawJournal("PelmJrn1", 2, {{0, 112, 4, 4}, {1, 4000, 8, 8}}));
  std::vector<FileRange> read;
  ASSERT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].file, JournalUsersFile);
  EXPECT_EQ(read[0].offset, 112u);
  EXPECT_EQ(read[1].file, JournalTimeLine);
  EXPECT_EQ(read[1].bytes, std::vector<uint8_t>(8, 0x5A));
}

TEST_F(DurableFilesTest, AJournalReadsBackAsWritten) {
  const std::vector<FileRange> written = {{JournalUsersFile, 0, {1, 2, 3}},
                                          {JournalTimeLine, 4990, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
                                          {JournalScoreFile, 540, {9, 9, 9, 9}}};
  ASSERT_EQ(writeJournal(path("J"), written, MaxJournal), FileFault::None);
  EXPECT_EQ(static_cast<uint64_t>(fixture::fs::file_size(resource("J"))), journalSizeOf(written));
  std::vector<FileRange> read;
  ASSERT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Read);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].file, JournalTimeLine);
  EXPECT_EQ(read[1].offset, 4990u);
  EXPECT_EQ(read[1].bytes, written[1].bytes);
  EXPECT_EQ(read[2].file, JournalScoreFile);
  EXPECT_EQ(read[2].bytes, written[2].bytes);
}

TEST_F(DurableFilesTest, JournalsThatAreNotWholeOrReachOutsideTheirFilesAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> cut = rawJournal("PelmJrn1", 1, {{0, 0, 4, 4}});
  cut.pop_back();
  std::vector<uint8_t> trailing = rawJournal("PelmJrn1", 1, {{0, 0, 4, 6}});
  const Case cases[] = {
      {"empty", {}},
      {"cut short", cut},
      {"bad checksum", rawJournal("PelmJrn1", 1, {{0, 0, 4, 4}}, false)},
      {"another magic", rawJournal("PelmJrn2", 1, {{0, 0, 4, 4}})},
      {"unknown file", rawJournal("PelmJrn1", 1, {{3, 0, 4, 4}})},
      {"range past the score file", rawJournal("PelmJrn1", 1, {{2, 542, 4, 4}})},
      {"range past the users file", rawJournal("PelmJrn1", 1, {{0, 998, 4, 4}})},
      {"offset far past the timeline", rawJournal("PelmJrn1", 1, {{1, ~0ull - 1, 4, 4}})},
      {"length past the journal", rawJournal("PelmJrn1", 1, {{1, 0, 400, 4}})},
      {"more ranges counted than given", rawJournal("PelmJrn1", 3, {{1, 0, 4, 4}})},
      {"bytes after the last range", trailing},
  };
  for (const Case& c : cases) {
    writeRaw("J", c.bytes);
    std::vector<FileRange> read;
    EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Damaged) << c.what;
    EXPECT_TRUE(read.empty()) << c.what;
  }
  writeRaw("J", rawJournal("PelmJrn1", 1, {{1, 4996, 4, 4}}));  // the last bytes of the timeline
  std::vector<FileRange> read;
  EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Read);
  // A folder or a link in the journal's place is no journal.
  fixture::fs::remove(resource("J"));
  fixture::fs::create_directories(resource("J"));
  EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Damaged);
  fixture::fs::remove(resource("J"));
  writeRaw("K", rawJournal("PelmJrn1", 1, {{1, 0, 4, 4}}));
  fixture::fs::create_symlink(resource("K"), resource("J"));
  EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Damaged);
  fixture::fs::remove(resource("J"));
  EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Missing);
}

// A journal larger than any save writes is refused by its size alone, before a byte of it is read: a 64 GB
// file (sparse here) costs nothing. The writer keeps to the same bound.
TEST_F(DurableFilesTest, AJournalPastTheLargestSaveIsNeitherWrittenNorRead) {
  const std::vector<FileRange> ranges = {{JournalTimeLine, 0, std::vector<uint8_t>(MaxJournal, 1)}};
  EXPECT_EQ(writeJournal(path("J"), ranges, MaxJournal), FileFault::Write);
  EXPECT_FALSE(fixture::fs::exists(resource("J")));
  EXPECT_FALSE(fixture::fs::exists(resource("J.tmp")));

  writeRaw("J", rawJournal("PelmJrn1", 1, {{1, 0, 4, 4}}));
  fixture::fs::resize_file(resource("J"), 64ull << 30);
  std::vector<FileRange> read;
  EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Oversized);
  fixture::fs::resize_file(resource("J"), MaxJournal + 1);
  EXPECT_EQ(readJournal(path("J"), Sizes, MaxJournal, read), JournalState::Oversized);
}

// The files hold the admin password's hash and the users' statistics: only their owner reads them, also
// when a crash left a temporary with wider rights.
TEST_F(DurableFilesTest, FilesAreTheOwnersAlone) {
  writeRaw("F.tmp", {1, 2, 3});
  fixture::fs::permissions(resource("F.tmp"), fixture::fs::perms::all);
  const uint8_t bytes[] = {4, 5, 6};
  ASSERT_EQ(replaceFileWithBytes(path("F"), bytes, sizeof bytes), FileFault::None);
  EXPECT_EQ(fixture::fs::status(resource("F")).permissions(), fixture::fs::perms::owner_read | fixture::fs::perms::owner_write);
  ASSERT_EQ(writeJournal(path("J"), {{JournalUsersFile, 0, {1}}}, MaxJournal), FileFault::None);
  EXPECT_EQ(fixture::fs::status(resource("J")).permissions(), fixture::fs::perms::owner_read | fixture::fs::perms::owner_write);
}

// Whatever the umask, every file these routines make is readable and writable by its owner: a file of mode 000
// would lock the user out of a saved change or a kept copy.
TEST_F(DurableFilesTest, FilesAreTheOwnersWhateverTheUmask) {
  const uint8_t bytes[] = {4, 5, 6};
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}, mode_t{0777}}) {
    const mode_t before = umask(mask);
    const FileFault faults[] = {
        replaceFileWithBytes(path("F"), bytes, sizeof bytes),
        writeJournal(path("J"), {{JournalUsersFile, 0, {1}}}, MaxJournal),
        copyFileDurably(path("F"), path("C")),
    };
    umask(before);
    for (const FileFault fault : faults) EXPECT_EQ(fault, FileFault::None) << std::oct << mask;
    for (const char* name : {"F", "J", "C"}) {
      EXPECT_EQ(fixture::fs::status(resource(name)).permissions(),
                fixture::fs::perms::owner_read | fixture::fs::perms::owner_write)
          << name << " under umask " << std::oct << mask;
      fixture::fs::remove(resource(name));
    }
  }
}

// A copy that fails says which side failed: Read for the file copied, another fault for the copy.
TEST_F(DurableFilesTest, AFailedCopySaysWhichSideFailed) {
  writeRaw("F", {1, 2, 3});
  EXPECT_EQ(copyFileDurably(path("missing"), path("C")), FileFault::Read);
  EXPECT_EQ(copyFileDurably(path("F"), (folder / "gone" / "C").string()), FileFault::Create);
  EXPECT_FALSE(fixture::fs::exists(resource("C")));
}

// A second name shares the bytes at once; where the file system has none, the copy has the same bytes, its
// holes still holes. Neither touches the original, and neither replaces a file that has the name already.
TEST_F(DurableFilesTest, ALinkOrACopyKeepsTheSameBytes) {
  const size_t size = 64 * 4096;
  std::vector<uint8_t> content(size, 0);
  for (size_t i : {size_t{3}, size_t{10 * 4096 + 1}, size - 1}) content[i] = 0x42;
  ASSERT_EQ(replaceFile(path("F"), size, [&](int fd) { return writeNonZeroPages(fd, content.data(), size, 0); }),
            FileFault::None);
  ASSERT_EQ(linkFileDurably(path("F"), path("L")), FileFault::None);
  ASSERT_EQ(copyFileDurably(path("F"), path("C")), FileFault::None);
  for (const char* name : {"F", "L", "C"}) EXPECT_EQ(fixture::fileBytes(resource(name)), content) << name;
  struct stat copied;
  ASSERT_EQ(stat(path("C").c_str(), &copied), 0);
  EXPECT_LT(copied.st_blocks * 512, static_cast<blkcnt_t>(size / 4)) << "the copy filled its holes";
  EXPECT_FALSE(fixture::fs::exists(resource("C.tmp")));
  EXPECT_EQ(linkFileDurably(path("F"), path("C")), FileFault::Create);
  EXPECT_EQ(fixture::fileBytes(resource("C")), content);
}
