// Records of the users, timeline and score files: their in-memory form, their byte layout on disk
// and the field-by-field coding between the two (little-endian, never by struct packing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// --- answer statistics: one block per OctaveMask, one AreaStatistic per GridArea 1..1135 --------
inline constexpr int32_t FirstStatisticArea = 1;     // GridArea 1 (no area) stays 0; the grid's are 2..1135
inline constexpr int32_t StatisticAreaCount = 1135;  // GridArea 1..1135, area a at position a - 1
inline constexpr int32_t OctaveMaskCount = 16;       // OctaveMask 0..15, one block each

struct AreaStatistic {
  int16_t answers;   // every answer to a question on this area, time-outs included
  int16_t above;     // answers on a higher area number than the target
  int16_t below;     // answers on a lower area number than the target
  int16_t timeOuts;  // questions on this area that timed out
};

struct GridStatisticsBlock {
  AreaStatistic areas[StatisticAreaCount];  // area a at areas[a - 1]
  uint8_t flag;                             // 0 when created or cleared, never set otherwise
  uint8_t pad;
};

// --- per-user singing statistics ----------------------------------------------------------------
inline constexpr int32_t NoteLabelCapacity = 4;
inline constexpr int32_t FirstStatisticNote = 3;   // NoteIndex of the first NoteStatistic (C2)
inline constexpr int32_t LastStatisticNote = 63;
inline constexpr int32_t LastLabelledNote = 51;    // C6: the reset labels notes 3..51 only
inline constexpr int32_t NoteStatisticCount = LastStatisticNote - FirstStatisticNote + 1;
inline constexpr int32_t RhythmStatisticCount = 16;  // note lengths of 4, 8, .., 64 ticks

struct NoteStatistic {
  uint8_t labelLength;  // 0..4
  char label[NoteLabelCapacity];
  uint8_t pad[3];
  int32_t notes;         // song notes of this pitch that the take reached
  int32_t blocks;        // blocks of the take inside those notes
  int32_t hits;          // blocks whose pitch class was inside the note's band
  int32_t band;          // blocks whose frequency lay near the note
  double squaredLogSum;  // sum of (ln f)^2 over the band blocks
  double frequencySum;
  double logSum;
};

struct RhythmStatistic {
  int32_t index;  // the entry's own index 0..15
  int32_t notes;
  int32_t rests;
  int32_t notesInBeatWindow;
  int32_t restsInBeatWindow;
  int32_t notesLeftOut;
  int32_t restsLeftOut;
  int32_t notesIn240Ms;
  int32_t restsIn240Ms;
  uint8_t pad[4];
  double notesSquaredDeviationSum;  // ms^2
  double restsSquaredDeviationSum;
  double notesDeviationSum;  // ms
  double restsDeviationSum;
};

// --- UsersFile: 20 UserRecords --------------------------------------------------------------------
inline constexpr int32_t UserNameCapacity = 40;
inline constexpr int32_t UserRecordReservedBytes = 60;

struct UserRecord {
  uint8_t nameLength;  // 0..40; bytes beyond it carry no meaning but are kept
  char name[UserNameCapacity];
  uint8_t padAfterName[3];
  int32_t key;        // 1..10 a user, 0 a free slot, 11..20 the fixed records
  int32_t tessitura;  // index into TessituraNames
  uint8_t reserved[UserRecordReservedBytes];
  int32_t currentLesson;
  int32_t octaveMask;               // 0..15
  int32_t startingGridSensitivity;  // 1..12
  uint8_t distanceTest;
  uint8_t padAfterSettings[3];
  NoteStatistic noteStatistics[NoteStatisticCount];  // NoteIndex n at [n - FirstStatisticNote]
  RhythmStatistic rhythmStatistics[RhythmStatisticCount];
  GridStatisticsBlock gridStatistics[OctaveMaskCount];  // block m counts the runs with OctaveMask m
  uint8_t timelineFull;  // 1 once the hundredth training day has been taken
  uint8_t padAtEnd[7];
};

// --- TimeLine: 20 blocks of 100 TimelineEntries -----------------------------------------------------
// The entry's head; its 16 GridStatisticsBlocks stay in the file (only moved or overwritten whole).
struct TimelineEntry {
  double date;  // days since 30 December 1899; EmptyDayDate marks an empty entry
  int32_t bestScore;
  uint8_t pad[4];
  double maximumResponsTime;  // ms
  int32_t octaveMask;
  int32_t gridSensitivity;
};

// --- ScoreFile: 4 LessonScoreRecords ------------------------------------------------------------------
inline constexpr int32_t ScoreEntryCount = 10;  // user keys 1..10, key k at [k - 1]

struct ScoreEntry {
  uint8_t skipIntro;
  uint8_t pad[3];
  int32_t bestScore;
  int32_t tessitura;  // of the best score
};

struct LessonScoreRecord {
  ScoreEntry entries[ScoreEntryCount];
  int32_t referenceScore;
  int32_t highScore;        // 0 = none yet
  int32_t leaderKey;        // 0 = none
  int32_t leaderTessitura;  // 0 = none
};

// --- byte layout -------------------------------------------------------------------------------------
namespace layout {
inline constexpr size_t AreaStatisticSize = 8;
inline constexpr size_t GridStatisticsFlagOffset = 9080;
inline constexpr size_t GridStatisticsPadOffset = 9081;
inline constexpr size_t GridStatisticsBlockSize = 9082;
inline constexpr size_t GridStatisticsSize = GridStatisticsBlockSize * OctaveMaskCount;  // 145,312

inline constexpr size_t NoteStatisticSize = 48;
inline constexpr size_t RhythmStatisticSize = 72;

inline constexpr size_t UserNameOffset = 0;  // length byte, then 40 characters
inline constexpr size_t UserKeyOffset = 44;
inline constexpr size_t UserTessituraOffset = 48;
inline constexpr size_t UserReservedOffset = 52;
inline constexpr size_t UserLessonOffset = 112;
inline constexpr size_t UserOctaveMaskOffset = 116;
inline constexpr size_t UserSensitivityOffset = 120;
inline constexpr size_t UserDistanceTestOffset = 124;
inline constexpr size_t UserNoteStatisticsOffset = 128;
inline constexpr size_t UserRhythmStatisticsOffset = 3056;
inline constexpr size_t UserGridStatisticsOffset = 4208;
inline constexpr size_t UserTimelineFullOffset = 149520;
inline constexpr size_t UserRecordSize = 149528;
inline constexpr size_t UsersFileRecordCount = 20;
inline constexpr size_t UsersFileSize = UserRecordSize * UsersFileRecordCount;  // 2,990,560

inline constexpr size_t EntryDateOffset = 0;
inline constexpr size_t EntryScoreOffset = 8;
inline constexpr size_t EntryPadOffset = 12;
inline constexpr size_t EntryTimeOffset = 16;
inline constexpr size_t EntryOctaveMaskOffset = 24;
inline constexpr size_t EntrySensitivityOffset = 28;
inline constexpr size_t EntryHeadSize = 32;
inline constexpr size_t EntryGridStatisticsOffset = 32;
inline constexpr size_t TimelineEntrySize = 145344;
inline constexpr size_t TimelineEntriesPerBlock = 100;
inline constexpr size_t TimelineBlockSize = TimelineEntrySize * TimelineEntriesPerBlock;  // 14,534,400
inline constexpr size_t TimelineBlockCount = 20;
inline constexpr size_t TimeLineSize = TimelineBlockSize * TimelineBlockCount;  // 290,688,000

inline constexpr size_t ScoreEntrySize = 12;
inline constexpr size_t LessonReferenceOffset = 120;
inline constexpr size_t LessonHighScoreOffset = 124;
inline constexpr size_t LessonLeaderKeyOffset = 128;
inline constexpr size_t LessonLeaderTessituraOffset = 132;
inline constexpr size_t LessonScoreRecordSize = 136;
inline constexpr size_t ScoreFileRecordCount = 4;
inline constexpr size_t ScoreFileSize = LessonScoreRecordSize * ScoreFileRecordCount;  // 544

static_assert(UserGridStatisticsOffset + GridStatisticsSize == UserTimelineFullOffset);
static_assert(UserNoteStatisticsOffset + NoteStatisticSize * NoteStatisticCount == UserRhythmStatisticsOffset);
static_assert(UserRhythmStatisticsOffset + RhythmStatisticSize * RhythmStatisticCount == UserGridStatisticsOffset);
static_assert(EntryGridStatisticsOffset + GridStatisticsSize == TimelineEntrySize);
static_assert(ScoreEntrySize * ScoreEntryCount == LessonReferenceOffset);
static_assert(AreaStatisticSize * StatisticAreaCount == GridStatisticsFlagOffset);
}  // namespace layout

// Byte offset in TimeLine of entry e of block b.
constexpr size_t timelineEntryOffset(int32_t block, int32_t entry) {
  return static_cast<size_t>(block) * layout::TimelineBlockSize + static_cast<size_t>(entry) * layout::TimelineEntrySize;
}

// --- coding: `out` and `in` hold exactly the record's size in bytes ---------------------------------
void encodeGridStatisticsBlock(const GridStatisticsBlock& block, uint8_t* out);
void decodeGridStatisticsBlock(const uint8_t* in, GridStatisticsBlock& block);
void encodeUserRecord(const UserRecord& record, uint8_t* out);
void decodeUserRecord(const uint8_t* in, UserRecord& record);
// The 32 bytes of an entry's head; the statistics blocks follow it in the file.
void encodeTimelineEntryHead(const TimelineEntry& entry, uint8_t* out);
void decodeTimelineEntryHead(const uint8_t* in, TimelineEntry& entry);
void encodeLessonScoreRecord(const LessonScoreRecord& record, uint8_t* out);
void decodeLessonScoreRecord(const uint8_t* in, LessonScoreRecord& record);

// --- names --------------------------------------------------------------------------------------------
// The record's name; a length byte above 40 reads as 40.
std::string userRecordName(const UserRecord& record);
// Stores at most 40 bytes of name; the bytes beyond the new length stay as they were.
void setUserRecordName(UserRecord& record, std::string_view name);
