// The user files on disk: paths, the journal, TimeLine's staged changes, and the load, save and creation of
// UsersFile, TimeLine and ScoreFile.
#include "users/store/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "grid/model/grid_tables.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "users/store/durable_files.h"
#include "users/store/kept_files.h"
#include "users/store/user_data.h"

namespace {

constexpr char UsersFileName[] = "ResourceFiles\\UsersFile";
constexpr char TimeLineName[] = "ResourceFiles\\TimeLine";
constexpr char ScoreFileName[] = "ResourceFiles\\ScoreFile";
constexpr char JournalName[] = "ResourceFiles\\UsersJournal";

constexpr FileStops CreateStops = {3251, 3252, 3253};
constexpr FileStops LoadStops = {3254, 3255, 3256};
constexpr FileStops SaveStops = {3257, 3258, 3259};
constexpr FileStops ScoreCreateStops = {3260, 3261, 3262};
constexpr FileStops ScoreLoadStops = {3263, 3264, 3265};
constexpr FileStops ScoreSaveStops = {3266, 3267, 3268};

// The largest journal a save writes: one operation between two saves changes the users file, the score file
// and at most seven timeline blocks (deleting the first user empties its block, then moves the next one into
// it, moves four more and empties the last slot's), besides the entry heads mended at load. Each range's head
// adds at most 13 bytes to a range of at least 32; twice the bytes leaves room for all of it. A larger journal
// is damage, not a save.
constexpr uint64_t JournalBlockBound = UserSlotCount + 1;
constexpr uint64_t MaxJournalBytes =
    2 * (layout::UsersFileSize + layout::ScoreFileSize + JournalBlockBound * layout::TimelineBlockSize +
         layout::EntryHeadSize * UserRecordCount * TimelineEntryCount);

// A date a training day can carry: 1 January 1900 to 31 December 9999, whole days.
constexpr double FirstDayDate = 2.0;
constexpr double LastDayDate = 2958465.0;
// A run's longest response time is a whole number of milliseconds of 32 bits.
constexpr double MaxStoredResponsTime = 2147483647.0;

constexpr int32_t LastOctaveMask = OctaveMaskCount - 1;
constexpr int32_t LastFixedKey = 20;  // keys 11..20 mark the fixed records

// What the saves compare against, and the changes of TimeLine not yet written.
struct UserFilesState {
  uint8_t savedUsersImage[layout::UsersFileSize];  // UsersFile as last loaded or written
  uint8_t recordImage[layout::UserRecordSize];     // one record coded for a save, or read for the start's check
  uint8_t savedScoreImage[layout::ScoreFileSize];  // ScoreFile as last loaded or written
  uint8_t scoreImage[layout::ScoreFileSize];       // LessonScores coded for the next save
  bool scoresHeld = false;  // LessonScores hold ScoreFile (loaded or written); until then saves leave it alone
  UserRecord checkedRecord;                        // a record of UsersFile as the start's check reads it
  std::vector<FileRange> pendingTimeline;
  bool timelineBacked = false;
  std::string timelinePath;  // the TimeLine that the staged changes apply to
  int timelineFd = -1;       // open for reading while it is that file; -1 when not yet opened
};
UserFilesState Files;

// Before TimeLine is replaced or bound anew: a descriptor would still read the old file.
void forgetTimelineFile() {
  if (Files.timelineFd >= 0) close(Files.timelineFd);
  Files.timelineFd = -1;
  Files.timelineBacked = false;
  Files.pendingTimeline.clear();
}

std::string pathUnderDataFolder(const char* name) { return platform::resolvePath(DataFolder + name); }

void encodeUsersImage(uint8_t* image) {
  for (int32_t i = 0; i < UserRecordCount; ++i) encodeUserRecord(UserRecords[i], image + i * layout::UserRecordSize);
}

// The changed parts of UsersFile, coded one record at a time: a save touches no second image of the whole file.
void appendChangedRecords(std::vector<FileRange>& ranges) {
  for (int32_t i = 0; i < UserRecordCount; ++i) {
    const size_t offset = i * layout::UserRecordSize;
    encodeUserRecord(UserRecords[i], Files.recordImage);
    appendChangedRanges(JournalUsersFile, offset, Files.savedUsersImage + offset, Files.recordImage,
                        layout::UserRecordSize, ranges);
  }
}

void encodeScoreImage(uint8_t* image) {
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    encodeLessonScoreRecord(lessonScoreRecord(L), image + (L - FirstLesson) * layout::LessonScoreRecordSize);
  }
}

// LessonScores as a new file holds them, coded into image.
void buildNewScores(uint8_t* image) {
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) lessonScoreRecord(L) = newLessonScoreRecord(L);
  encodeScoreImage(image);
}

// --- load: finishing an interrupted save -----------------------------------------------------------

bool rangesCover(const std::vector<FileRange>& ranges, uint8_t file) {
  for (const FileRange& range : ranges) {
    if (range.file == file) return true;
  }
  return false;
}

// A journal is written whole through a rename, so one that exists was decided before its crash: its changes
// are written again. One that does not read back whole or is larger than any save writes was damaged
// afterwards; it is kept aside, and the files hold the state before it. One that cannot be read at all may
// hold a decided change that the files lack in part: the start ends naming it, and changes nothing.
void replayJournal(const std::string& usersPath, const std::string& timelinePath, const std::string& scorePath,
                   const std::string& journalPath) {
  const uint64_t sizes[JournalFileCount] = {layout::UsersFileSize, layout::TimeLineSize, layout::ScoreFileSize};
  std::vector<FileRange> ranges;
  switch (readJournal(journalPath, sizes, MaxJournalBytes, ranges)) {
    case JournalState::Missing:
      return;
    case JournalState::Damaged:
    case JournalState::Oversized:
      keepDamagedFile(journalPath);
      return;
    case JournalState::Unreadable:
      haltNamingFile(RecoveryStop, journalPath);
    case JournalState::Read:
      break;
    default:
      haltWithStopText(0, RecoveryStop, journalPath);
  }
  // A file that was since lost or cut short is rebuilt or created anew later; the changes no longer apply.
  struct Replayed {
    uint8_t file;
    const std::string& path;
    uint64_t size;
  };
  const Replayed files[] = {
      {JournalUsersFile, usersPath, layout::UsersFileSize},
      {JournalTimeLine, timelinePath, layout::TimeLineSize},
      {JournalScoreFile, scorePath, layout::ScoreFileSize},
  };
  static_assert(std::size(files) == JournalFileCount);
  for (const Replayed& f : files) {
    if (!rangesCover(ranges, f.file) || fileSizeOf(f.path) < static_cast<int64_t>(f.size)) continue;
    if (writeRangesInPlace(f.path, ranges, f.file) != FileFault::None) haltNamingFile(RecoveryStop, f.path);
  }
  if (removeFileDurably(journalPath) != FileFault::None) haltNamingFile(RecoveryStop, journalPath);
}

// The temporary file of a save that a crash interrupted before its rename: never part of the data. A folder
// of that name is no temporary the program wrote: it is kept aside.
void removeLeftoverTemporary(const std::string& path) {
  const std::string temporary = temporaryPathOf(path);
  if (unlink(temporary.c_str()) != 0 && holdsNoRegularFile(temporary)) keepDamagedFile(temporary);
}

// A missing or short TimeLine becomes a whole one through a temporary file renamed over it: the entries that
// the short file holds whole are copied, the others empty. The short file stays in its place until the
// rename.
void completeTimeline(const std::string& timelinePath, int64_t oldSize) {
  static uint8_t entryBytes[layout::TimelineEntrySize];
  const int old = oldSize > 0 ? openRegularFileToRead(timelinePath) : -1;
  if (oldSize > 0 && old < 0) haltNamingFile(RecoveryStop, timelinePath);
  TimelineEntry empty{};
  empty.date = EmptyDayDate;
  uint8_t emptyHead[layout::EntryHeadSize];
  encodeTimelineEntryHead(empty, emptyHead);

  const FileFault fault = replaceFile(timelinePath, layout::TimeLineSize, [&](int fd) {
    for (int32_t b = 0; b < UserRecordCount; ++b) {
      for (int32_t e = 0; e < TimelineEntryCount; ++e) {
        const uint64_t offset = timelineEntryOffset(b, e);
        if (old >= 0 && offset + layout::TimelineEntrySize <= static_cast<uint64_t>(oldSize)) {
          if (readFileBytes(old, offset, entryBytes, sizeof entryBytes) != FileFault::None) return false;
          if (!writeNonZeroPages(fd, entryBytes, sizeof entryBytes, offset)) return false;
        } else if (!writeNonZeroPages(fd, emptyHead, sizeof emptyHead, offset)) {
          return false;
        }
      }
    }
    return true;
  });
  if (old >= 0) close(old);
  if (fault != FileFault::None) haltNamingFile(RecoveryStop, timelinePath);
}

// --- load: values that would index outside their tables ----------------------------------------------

// A name is its length byte's count of characters, at most 40; a character that no name field takes (a
// control or a byte above 126) reads as "?" so that the name draws as text.
void mendRecordName(UserRecord& record) {
  constexpr char FirstShownCharacter = ' ';
  constexpr char LastShownCharacter = '~';
  constexpr char Replacement = '?';
  if (record.nameLength > UserNameCapacity) record.nameLength = UserNameCapacity;
  for (int32_t c = 0; c < record.nameLength; ++c) {
    if (record.name[c] < FirstShownCharacter || record.name[c] > LastShownCharacter) record.name[c] = Replacement;
  }
}

void mendRecordValues(int32_t index) {
  UserRecord& record = UserRecords[index];
  if (index != AdminPasswordRecord) mendRecordName(record);
  if (record.key < FreeSlotKey || record.key > LastFixedKey) {
    record.key = index < UserSlotCount ? FreeSlotKey : CreatedRecords[index].key;
  }
  if (record.tessitura < NoTessitura || record.tessitura >= TessituraCount) record.tessitura = NoTessitura;
  if (record.currentLesson < 0 || record.currentLesson > LastStoredLesson) record.currentLesson = NewUserLesson;
  if (record.octaveMask < 0 || record.octaveMask > LastOctaveMask) record.octaveMask = ResetOctaveMask;
  if (!isGridSensitivity(record.startingGridSensitivity)) record.startingGridSensitivity = ResetStartingSensitivity;
}

bool isDayDate(double date) {
  return date >= FirstDayDate && date <= LastDayDate && date == static_cast<double>(static_cast<int64_t>(date));
}

// An empty entry's values; the change reaches the file with the next save. A date that is no day makes the
// whole entry empty: what it holds was never a training day.
void mendTimelineHead(int32_t block, int32_t entry, const uint8_t* storedHead) {
  TimelineEntry& head = UserTimelines[block][entry];
  bool mended = false;
  if (!isDayDate(head.date)) {
    head.date = EmptyDayDate;
    head.bestScore = 0;
    head.maximumResponsTime = 0.0;
    head.octaveMask = 0;
    head.gridSensitivity = NoGridSensitivity;
    mended = true;
  }
  if (!(head.maximumResponsTime >= 0.0 && head.maximumResponsTime <= MaxStoredResponsTime)) {
    head.maximumResponsTime = 0.0;
    mended = true;
  }
  if (head.bestScore < 0) {
    head.bestScore = 0;
    mended = true;
  }
  if (head.octaveMask < 0 || head.octaveMask > LastOctaveMask) {
    head.octaveMask = 0;
    mended = true;
  }
  // Sensitivities 0..13 have names.
  if (head.gridSensitivity < NoGridSensitivity || head.gridSensitivity > PassedAll) {
    head.gridSensitivity = NoGridSensitivity;
    mended = true;
  }
  if (!mended) return;
  uint8_t newHead[layout::EntryHeadSize];
  encodeTimelineEntryHead(head, newHead);
  stageTimelineChange(timelineEntryOffset(block, entry), storedHead, newHead, layout::EntryHeadSize);
}

void loadTimelineHeads(const std::string& timelinePath) {
  const int fd = openRegularFileToRead(timelinePath);
  if (fd < 0) haltNamingFile(LoadStops.create, timelinePath);
  for (int32_t b = 0; b < UserRecordCount; ++b) {
    for (int32_t e = 0; e < TimelineEntryCount; ++e) {
      uint8_t head[layout::EntryHeadSize];
      if (readFileBytes(fd, timelineEntryOffset(b, e), head, sizeof head) != FileFault::None) {
        close(fd);
        haltNamingFile(LoadStops.write, timelinePath);
      }
      decodeTimelineEntryHead(head, UserTimelines[b][e]);
      mendTimelineHead(b, e, head);
    }
  }
  close(fd);
}

// A tessitura or leader outside its table reads as the value of a new file.
void mendScoreValues(LessonScoreRecord& record) {
  for (ScoreEntry& entry : record.entries) {
    if (entry.tessitura < NoTessitura || entry.tessitura >= TessituraCount) entry.tessitura = NoTessitura;
  }
  if (record.leaderTessitura < NoTessitura || record.leaderTessitura >= TessituraCount) {
    record.leaderTessitura = NoTessitura;
  }
  if (record.leaderKey < 0 || record.leaderKey > LastUserKey) record.leaderKey = 0;
}

bool fileExists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// --- the start's check: a file of the right size that holds no users file ------------------------------

// A record as the program writes it: a key of its table, a tessitura, the test settings of a record reset or
// chosen since, and a name of what a name field holds (the admin password record holds its hash instead).
bool isPlausibleRecord(const UserRecord& record, int32_t index) {
  constexpr char FirstNameCharacter = ' ';
  constexpr char LastNameCharacter = '~';
  if (record.key < FreeSlotKey || record.key > LastFixedKey) return false;
  if (record.tessitura < NoTessitura || record.tessitura >= TessituraCount) return false;
  if (record.octaveMask < 0 || record.octaveMask > LastOctaveMask) return false;
  if (!isGridSensitivity(record.startingGridSensitivity)) return false;
  if (record.nameLength > UserNameCapacity) return false;
  if (index == AdminPasswordRecord) return true;
  for (int32_t c = 0; c < record.nameLength; ++c) {
    if (record.name[c] < FirstNameCharacter || record.name[c] > LastNameCharacter) return false;
  }
  return true;
}

// Damage that kept the size (a file of 0xFF bytes, of zeros, of another file's bytes) leaves no record as the
// program writes one; a file that cannot be read here is left to the load, which names the reason.
bool holdsNoPlausibleRecord(const std::string& usersPath) {
  // One record at a time: the first plausible one, most often the first of all, ends the check.
  for (int32_t i = 0; i < UserRecordCount; ++i) {
    if (readFileBytes(usersPath, i * layout::UserRecordSize, Files.recordImage, layout::UserRecordSize) != FileFault::None) {
      return false;
    }
    decodeUserRecord(Files.recordImage, Files.checkedRecord);
    if (isPlausibleRecord(Files.checkedRecord, i)) return false;
  }
  return true;
}

// --- create --------------------------------------------------------------------------------------------

// The folder of the user files is the owner's alone; one that cannot be changed (not the owner's) stays as
// it is, and the files themselves are created private anyway.
void restrictResourceFolder(const std::string& usersPath) {
  constexpr mode_t ResourceFolderMode = 0700;
  const size_t slash = usersPath.find_last_of('/');
  if (slash == std::string::npos) return;
  chmod(usersPath.substr(0, slash).c_str(), ResourceFolderMode);
}

void writeNewTimeline(const std::string& timelinePath) {
  const FileFault fault = writeTemporaryFile(timelinePath, layout::TimeLineSize, [](int fd) {
    for (int32_t b = 0; b < UserRecordCount; ++b) {
      for (int32_t e = 0; e < TimelineEntryCount; ++e) {
        uint8_t head[layout::EntryHeadSize];
        encodeTimelineEntryHead(UserTimelines[b][e], head);
        if (!writeNonZeroPages(fd, head, sizeof head, timelineEntryOffset(b, e))) return false;
      }
    }
    return true;
  });
  haltOnFileFault(fault, CreateStops, timelinePath);
}

}  // namespace

// --- the staging of TimeLine's changes -----------------------------------------------------------------

bool timelineIsBacked() { return Files.timelineBacked; }

void readStagedTimeline(uint64_t offset, uint8_t* bytes, size_t size) {
  if (Files.timelineFd < 0) Files.timelineFd = openRegularFileToRead(Files.timelinePath);
  if (Files.timelineFd < 0 || readSparseFileBytes(Files.timelineFd, offset, bytes, size) != FileFault::None) {
    haltNamingFile(TimelineReadStop, Files.timelinePath);
  }
  overlayRanges(Files.pendingTimeline, JournalTimeLine, offset, bytes, size);
}

void stageTimelineChange(uint64_t offset, const uint8_t* oldBytes, const uint8_t* newBytes, size_t size) {
  appendChangedRanges(JournalTimeLine, offset, oldBytes, newBytes, size, Files.pendingTimeline);
}

// --- paths -------------------------------------------------------------------------------------------

std::string usersFilePath() { return pathUnderDataFolder(UsersFileName); }
std::string timeLinePath() { return pathUnderDataFolder(TimeLineName); }
std::string scoreFilePath() { return pathUnderDataFolder(ScoreFileName); }
std::string userFilesJournalPath() { return pathUnderDataFolder(JournalName); }

bool usersFileIsUsable() {
  const std::string usersPath = usersFilePath();
  return fileSizeOf(usersPath) == static_cast<int64_t>(layout::UsersFileSize) && !holdsNoPlausibleRecord(usersPath);
}

bool keepUnusableUserFiles() {
  const std::string usersPath = usersFilePath();
  removeLeftoverTemporary(usersPath);
  const bool usersFileThere = fileExists(usersPath);
  if (usersFileThere) keepDamagedFile(usersPath);
  // Only the users file is known to be damaged: the rest of the set may be whole.
  const std::string beside = usersFileThere ? "beside the damaged users file" : "beside a missing users file";
  bool kept = usersFileThere;
  for (const std::string& path : {timeLinePath(), scoreFilePath(), userFilesJournalPath()}) {
    removeLeftoverTemporary(path);
    if (!fileExists(path)) continue;
    keepFileBeside(path, beside);
    kept = true;
  }
  return kept;
}

// --- a new set of files ------------------------------------------------------------------------------

void beginNewUserFiles() {
  const std::string journalPath = userFilesJournalPath();
  // An older installation's unfinished save must not be replayed over the new files.
  haltOnFileFault(removeFileDurably(journalPath), CreateStops, journalPath);
  restrictResourceFolder(usersFilePath());
  forgetTimelineFile();
}

// The three files are written whole as temporaries first, then renamed, UsersFile last: until its rename the
// users file is as unusable as it was (or there would be no first use), so a crash leaves either the old set,
// which the next start takes for a first use again, or the whole new one, never a new user with an older
// installation's timeline or high scores.
void writeNewUserFiles() {
  const std::string usersPath = usersFilePath();
  const std::string timelinePath = timeLinePath();
  const std::string scorePath = scoreFilePath();
  uint8_t scoreImage[layout::ScoreFileSize];
  buildNewScores(scoreImage);

  writeNewTimeline(timelinePath);
  haltOnFileFault(writeTemporaryFile(scorePath, sizeof scoreImage,
                                     [&](int fd) { return writeAllBytes(fd, scoreImage, sizeof scoreImage, 0); }),
                  CreateStops, scorePath);
  // Coded straight into the saved image: a write that fails ends the program, so it never stands for a file
  // that was not written.
  encodeUsersImage(Files.savedUsersImage);
  haltOnFileFault(writeTemporaryFile(usersPath, layout::UsersFileSize,
                                     [](int fd) { return writeAllBytes(fd, Files.savedUsersImage, layout::UsersFileSize, 0); }),
                  CreateStops, usersPath);
  for (const std::string& path : {timelinePath, scorePath, usersPath}) {
    haltOnFileFault(renameTemporaryFile(path), CreateStops, path);
  }
  haltOnFileFault(syncFolderOfFile(usersPath), CreateStops, usersPath);
  std::memcpy(Files.savedScoreImage, scoreImage, layout::ScoreFileSize);
  Files.scoresHeld = true;

  Files.timelinePath = timelinePath;
  Files.timelineBacked = true;
}

// --- UsersFile and TimeLine ----------------------------------------------------------------------------

void loadUsersFile() {
  const std::string usersPath = usersFilePath();
  const std::string timelinePath = timeLinePath();
  const std::string scorePath = scoreFilePath();
  const std::string journalPath = userFilesJournalPath();
  forgetTimelineFile();
  Files.scoresHeld = false;
  replayJournal(usersPath, timelinePath, scorePath, journalPath);
  for (const std::string& path : {usersPath, timelinePath, scorePath, journalPath}) removeLeftoverTemporary(path);

  const FileFault usersFault = readFileBytes(usersPath, 0, Files.savedUsersImage, layout::UsersFileSize);
  haltOnFileFault(usersFault, LoadStops, usersPath);
  UsedUserIds = 0;
  for (int32_t i = 0; i < UserRecordCount; ++i) {
    decodeUserRecord(Files.savedUsersImage + i * layout::UserRecordSize, UserRecords[i]);
    if (i < UserSearchCount) mendRecordValues(i);
    if (UserRecords[i].key >= FirstUserKey && UserRecords[i].key <= LastUserKey) UsedUserIds |= 1 << UserRecords[i].key;
  }

  // Something other than a file in TimeLine's place (a link, a folder) is kept aside: TimeLine is then
  // missing. A short TimeLine is kept as it is, and the whole one made from it.
  if (holdsNoRegularFile(timelinePath)) keepDamagedFile(timelinePath);
  const int64_t timelineSize = fileSizeOf(timelinePath);
  if (timelineSize < static_cast<int64_t>(layout::TimeLineSize)) {
    if (timelineSize > 0) keepCopyOfDamagedFile(timelinePath);
    completeTimeline(timelinePath, timelineSize);
  }
  Files.timelinePath = timelinePath;
  Files.timelineBacked = true;
  loadTimelineHeads(timelinePath);
}

// A change is decided by writing the journal of the changed bytes of all three files; only then are the files
// changed in place, so a crash leaves either the old files or a journal that the next start replays: a
// change that spans the files (a deleted user's record, timeline and scores) lasts whole or not at all. Only
// the changed parts are written, never a whole file.
void saveUsersFile() {
  encodeScoreImage(Files.scoreImage);
  std::vector<FileRange> ranges;
  appendChangedRecords(ranges);
  if (Files.scoresHeld) {
    appendChangedRanges(JournalScoreFile, 0, Files.savedScoreImage, Files.scoreImage, layout::ScoreFileSize, ranges);
  }
  ranges.insert(ranges.end(), std::make_move_iterator(Files.pendingTimeline.begin()),
                std::make_move_iterator(Files.pendingTimeline.end()));
  Files.pendingTimeline.clear();
  if (ranges.empty()) return;

  const std::string journalPath = userFilesJournalPath();
  haltOnFileFault(writeJournal(journalPath, ranges, MaxJournalBytes), SaveStops, journalPath);
  struct Written {
    uint8_t file;
    std::string path;
    const FileStops& stops;
  };
  const Written files[] = {
      {JournalUsersFile, usersFilePath(), SaveStops},
      {JournalTimeLine, Files.timelinePath, SaveStops},
      {JournalScoreFile, scoreFilePath(), ScoreSaveStops},
  };
  static_assert(std::size(files) == JournalFileCount);
  for (const Written& f : files) {
    if (rangesCover(ranges, f.file)) haltOnFileFault(writeRangesInPlace(f.path, ranges, f.file), f.stops, f.path);
  }
  haltOnFileFault(removeFileDurably(journalPath), SaveStops, journalPath);
  overlayRanges(ranges, JournalUsersFile, 0, Files.savedUsersImage, layout::UsersFileSize);
  if (Files.scoresHeld) std::memcpy(Files.savedScoreImage, Files.scoreImage, layout::ScoreFileSize);
}

// --- ScoreFile ---------------------------------------------------------------------------------------

void createScoreFile() {
  uint8_t image[layout::ScoreFileSize];
  buildNewScores(image);
  const std::string path = scoreFilePath();
  haltOnFileFault(replaceFileWithBytes(path, image, sizeof image), ScoreCreateStops, path);
  std::memcpy(Files.savedScoreImage, image, layout::ScoreFileSize);
  Files.scoresHeld = true;
}

// A missing file is created empty: it is lost already, and halting would end every start; something other
// than a file in its place (a link, a folder) is kept aside first. A file cut short is kept as it is and
// stays in place while a whole one is made from the lesson records it still holds, written through a
// temporary file and a rename.
void loadScoreFile() {
  const std::string path = scoreFilePath();
  if (holdsNoRegularFile(path)) keepDamagedFile(path);
  const int64_t size = fileSizeOf(path);
  if (size < 0) {
    createScoreFile();
    return;
  }
  const bool whole = size >= static_cast<int64_t>(layout::ScoreFileSize);
  if (!whole) keepCopyOfDamagedFile(path);
  const int64_t recordSize = static_cast<int64_t>(layout::LessonScoreRecordSize);
  const int32_t kept = whole ? LessonCount : static_cast<int32_t>(size / recordSize);
  if (kept > 0) {
    const size_t keptBytes = static_cast<size_t>(kept) * layout::LessonScoreRecordSize;
    haltOnFileFault(readFileBytes(path, 0, Files.savedScoreImage, keptBytes), ScoreLoadStops, path);
  }
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    LessonScoreRecord& record = lessonScoreRecord(L);
    if (L - FirstLesson >= kept) {
      record = newLessonScoreRecord(L);
      continue;
    }
    decodeLessonScoreRecord(Files.savedScoreImage + (L - FirstLesson) * layout::LessonScoreRecordSize, record);
    mendScoreValues(record);
  }
  Files.scoresHeld = true;
  if (whole) return;
  uint8_t image[layout::ScoreFileSize];
  encodeScoreImage(image);
  haltOnFileFault(replaceFileWithBytes(path, image, sizeof image), ScoreCreateStops, path);
  std::memcpy(Files.savedScoreImage, image, sizeof image);
}

void saveScoreFile() { saveUsersFile(); }
