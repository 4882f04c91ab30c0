// Byte layout of the records: every field at its offset in little-endian order, pads kept, and the
// coding's round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "users/store/user_records.h"

namespace {

// Each expectation names the field for the failure message, gives the offset into the encoded
// image where it starts, and lists the exact bytes that must sit there.
struct FieldBytes {
  const char* field;
  size_t offset;
  std::vector<uint8_t> bytes;
};

// Writes the lowest byte first, so le32(0x1234) gives {0x34, 0x12, 0, 0}, the order the encoders
// are expected to write.
std::vector<uint8_t> le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
}
std::vector<uint8_t> le16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }
// std::bit_cast reinterprets the double's bits without any numeric conversion, so the expected
// bytes are the IEEE 754 pattern, lowest byte first.
std::vector<uint8_t> leDouble(double d) {
  const auto bits = std::bit_cast<uint64_t>(d);
  std::vector<uint8_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  return out;
}

// An ASSERT failure here returns from this helper only. It keeps a slice that would run past the
// image from building iterators beyond its end, and the test goes on.
void expectFields(const std::vector<uint8_t>& image, const std::vector<FieldBytes>& fields) {
  for (const FieldBytes& f : fields) {
    ASSERT_LE(f.offset + f.bytes.size(), image.size()) << f.field;
    const std::vector<uint8_t> got(image.begin() + static_cast<ptrdiff_t>(f.offset),
                                   image.begin() + static_cast<ptrdiff_t>(f.offset + f.bytes.size()));
    EXPECT_EQ(got, f.bytes) << f.field << " at " << f.offset;
  }
}

// A record whose every field holds a value of its own, pads included.
UserRecord distinctUserRecord() {
  // Value-initialised, so every field the function does not set is zero.
  UserRecord r{};
  r.nameLength = 3;
  std::memcpy(r.name, "Ann", 3);
  // This is a byte past nameLength, at image offset 1 + 39 = 40. It shows that the whole 40-byte
  // field is encoded, not just the used characters.
  r.name[39] = 'z';
  r.padAfterName[0] = 0xA1;
  r.padAfterName[2] = 0xA3;
  r.key = 7;
  r.tessitura = 2;
  r.reserved[0] = 0xB0;
  r.reserved[59] = 0xBF;
  r.currentLesson = 3;
  r.octaveMask = 0x0B;
  r.startingGridSensitivity = 12;
  r.distanceTest = 1;
  r.padAfterSettings[1] = 0xC2;
  NoteStatistic& c2 = r.noteStatistics[0];
  c2.labelLength = 2;
  std::memcpy(c2.label, "C2", 2);
  c2.pad[0] = 0xD0;
  c2.notes = 11;
  c2.blocks = 12;
  c2.hits = 13;
  c2.band = 14;
  c2.squaredLogSum = 1.5;
  c2.frequencySum = 2.25;
  c2.logSum = -3.0;
  r.noteStatistics[60].notes = -1;  // NoteIndex 63, the last entry
  RhythmStatistic& r5 = r.rhythmStatistics[5];
  r5.index = 5;
  r5.notes = 21;
  r5.rests = 22;
  r5.notesInBeatWindow = 23;
  r5.restsInBeatWindow = 24;
  r5.notesLeftOut = 25;
  r5.restsLeftOut = 26;
  r5.notesIn240Ms = 27;
  r5.restsIn240Ms = 28;
  r5.pad[3] = 0xE3;
  r5.notesSquaredDeviationSum = 100.0;
  r5.restsSquaredDeviationSum = 200.0;
  r5.notesDeviationSum = -4.5;
  r5.restsDeviationSum = 8.0;
  r.gridStatistics[0].areas[0] = {1, 2, 3, 4};
  // The -2 is stored in 16 bits, so it encodes as FE FF, and 0x1234 encodes as 34 12.
  r.gridStatistics[3].areas[1134] = {-2, 0x1234, 0, 7};
  r.gridStatistics[3].flag = 0x5A;
  r.gridStatistics[3].pad = 0x5B;
  r.gridStatistics[15].areas[9] = {9, 0, 0, 0};
  r.timelineFull = 1;
  r.padAtEnd[6] = 0xF6;
  return r;
}

}  // namespace

// Prefilling with 0xEE makes any byte the encoder skips stay 0xEE, and the count at the end then
// catches it.
TEST(UserRecordLayout, EveryFieldAtItsOffset) {
  std::vector<uint8_t> image(layout::UserRecordSize, 0xEE);
  encodeUserRecord(distinctUserRecord(), image.data());
  // The note statistics start at 128 with 48 bytes each. Their 61 entries end at 128 + 61 * 48 =
  // 3056, where the rhythm statistics begin.
  const size_t note63 = 128 + 60 * 48;
  // The rhythm entries are 72 bytes each, and 16 of them end at 3056 + 1152 = 4208, where the grid
  // blocks begin.
  const size_t rhythm5 = 3056 + 5 * 72;
  // The grid blocks are 9082 bytes each, and 16 of them end at 4208 + 145312 = 149520. That is
  // where the timeline flag sits, followed by 7 pad bytes, for 149528 bytes in all.
  const size_t block3 = 4208 + 3 * 9082;
  expectFields(image, {
      {"name length", 0, {3}},
      {"name", 1, {'A', 'n', 'n', 0}},
      {"name's last byte", 40, {'z'}},
      {"pad after name", 41, {0xA1, 0, 0xA3}},
      {"key", 44, le32(7)},
      {"tessitura", 48, le32(2)},
      {"reserved first", 52, {0xB0}},
      {"reserved last", 111, {0xBF}},
      {"current lesson", 112, le32(3)},
      {"octave mask", 116, le32(0x0B)},
      {"starting sensitivity", 120, le32(12)},
      {"distance test", 124, {1, 0, 0xC2, 0}},
      {"C2 label", 128, {2, 'C', '2', 0, 0, 0xD0, 0, 0}},
      {"C2 counters", 136, le32(11)},
      {"C2 blocks", 140, le32(12)},
      {"C2 hits", 144, le32(13)},
      {"C2 band", 148, le32(14)},
      {"C2 squared log sum", 152, leDouble(1.5)},
      {"C2 frequency sum", 160, leDouble(2.25)},
      {"C2 log sum", 168, leDouble(-3.0)},
      {"note 63 notes", note63 + 8, le32(0xFFFFFFFF)},
      {"rhythm 5 index", rhythm5, le32(5)},
      {"rhythm 5 notes", rhythm5 + 4, le32(21)},
      {"rhythm 5 rests", rhythm5 + 8, le32(22)},
      {"rhythm 5 notes in beat", rhythm5 + 12, le32(23)},
      {"rhythm 5 rests in beat", rhythm5 + 16, le32(24)},
      {"rhythm 5 notes left out", rhythm5 + 20, le32(25)},
      {"rhythm 5 rests left out", rhythm5 + 24, le32(26)},
      {"rhythm 5 notes in 240", rhythm5 + 28, le32(27)},
      {"rhythm 5 rests in 240", rhythm5 + 32, le32(28)},
      {"rhythm 5 pad", rhythm5 + 36, {0, 0, 0, 0xE3}},
      {"rhythm 5 notes squared", rhythm5 + 40, leDouble(100.0)},
      {"rhythm 5 rests squared", rhythm5 + 48, leDouble(200.0)},
      {"rhythm 5 notes deviation", rhythm5 + 56, leDouble(-4.5)},
      {"rhythm 5 rests deviation", rhythm5 + 64, leDouble(8.0)},
      {"mask 0 area 1", 4208, {1, 0, 2, 0, 3, 0, 4, 0}},
      {"mask 3 area 1135", block3 + 1134 * 8, {0xFE, 0xFF, 0x34, 0x12, 0, 0, 7, 0}},
      {"mask 3 flag and pad", block3 + 9080, {0x5A, 0x5B}},
      {"mask 15 area 10", 4208 + 15 * 9082 + 9 * 8, le16(9)},
      {"timeline full", 149520, {1}},
      {"pad at end", 149521, {0, 0, 0, 0, 0, 0, 0xF6}},
  });
  // Every byte is written: none of the filler is left.
  EXPECT_EQ(std::count(image.begin(), image.end(), 0xEE), 0);
}

TEST(UserRecordLayout, RoundTripKeepsEveryByte) {
  std::vector<uint8_t> first(layout::UserRecordSize);
  encodeUserRecord(distinctUserRecord(), first.data());
  // Bytes that no field sets in the fixture are noise here, so that every byte takes part.
  for (size_t i = 0; i < first.size(); i += 97) first[i] ^= static_cast<uint8_t>(i * 31 + 1);
  // The second encode matches the first only if decoding keeps the pads and the bytes past
  // nameLength, not just the meaningful fields.
  UserRecord decoded;
  // decoded is left uninitialised, so the byte-for-byte match also shows that decoding writes
  // every field.
  decodeUserRecord(first.data(), decoded);
  std::vector<uint8_t> second(layout::UserRecordSize);
  encodeUserRecord(decoded, second.data());
  EXPECT_EQ(first, second);
}

TEST(TimelineEntryLayout, HeadFieldsAndStatisticsBlocks) {
  TimelineEntry head{};
  head.date = 46004.0;
  head.bestScore = 321;
  head.pad[1] = 0x77;
  head.maximumResponsTime = 2500.5;
  head.octaveMask = 13;
  head.gridSensitivity = 9;
  // The head is 32 bytes: the date at 0, the score at 8, four pad bytes at 12, the time at 16, the
  // mask at 24 and the sensitivity at 28.
  std::vector<uint8_t> image(layout::EntryHeadSize);
  encodeTimelineEntryHead(head, image.data());
  expectFields(image, {
      {"date", 0, leDouble(46004.0)},
      {"best score", 8, le32(321)},
      {"pad", 12, {0, 0x77, 0, 0}},
      {"maximum response time", 16, leDouble(2500.5)},
      {"octave mask", 24, le32(13)},
      {"grid sensitivity", 28, le32(9)},
  });
  TimelineEntry decoded;
  decodeTimelineEntryHead(image.data(), decoded);
  // The comparison is a raw byte comparison, so the pad bytes must also come back as they were
  // set.
  EXPECT_EQ(std::memcmp(&decoded, &head, sizeof head), 0);

  // In an entry, the grid blocks follow the 32-byte head. Each entry is 32 + 16 * 9082 = 145344
  // bytes.
  EXPECT_EQ(layout::EntryGridStatisticsOffset + 7 * layout::GridStatisticsBlockSize, 32u + 7 * 9082);
  // Each user's block holds 100 entries, so block 1 starts at 100 * 145344 = 14534400.
  EXPECT_EQ(timelineEntryOffset(1, 0), 14534400u);
  EXPECT_EQ(timelineEntryOffset(19, 99), 19u * 14534400 + 99u * 145344);
  // Twenty such blocks give 20 * 14534400 = 290688000 bytes.
  EXPECT_EQ(layout::TimeLineSize, 290688000u);
}

TEST(LessonScoreRecordLayout, EntriesThenLeader) {
  LessonScoreRecord record{};
  // The leading 1 is a single byte, followed by three pad bytes. Together they fill the first four
  // bytes of the 12-byte entry.
  record.entries[0] = {1, {0, 0x44, 0}, 250, 3};
  // Entry index 9 belongs to key 10. Its score is at 9 * 12 + 4 = 112, and its tessitura is at
  // 116.
  record.entries[9] = {0, {}, 999, 1};
  // The four leader fields follow the ten 12-byte entries, at 120, 124, 128 and 132, for 136 bytes
  // per lesson.
  record.referenceScore = 680;
  record.highScore = 999;
  record.leaderKey = 10;
  record.leaderTessitura = 1;
  std::vector<uint8_t> image(layout::LessonScoreRecordSize);
  encodeLessonScoreRecord(record, image.data());
  std::vector<uint8_t> key1 = {1, 0, 0x44, 0};
  for (uint8_t b : le32(250)) key1.push_back(b);
  for (uint8_t b : le32(3)) key1.push_back(b);
  expectFields(image, {
      {"key 1 entry", 0, key1},
      {"key 10 best score", 9 * 12 + 4, le32(999)},
      {"key 10 tessitura", 9 * 12 + 8, le32(1)},
      {"reference score", 120, le32(680)},
      {"high score", 124, le32(999)},
      {"leader key", 128, le32(10)},
      {"leader tessitura", 132, le32(1)},
  });
  // The check compares a re-encode with the first image, not the two structs, so the pad bytes are
  // compared as well.
  LessonScoreRecord decoded;
  decodeLessonScoreRecord(image.data(), decoded);
  std::vector<uint8_t> again(layout::LessonScoreRecordSize);
  encodeLessonScoreRecord(decoded, again.data());
  EXPECT_EQ(again, image);
}

TEST(UserRecordName, LengthByteAndLeftoverBytes) {
  UserRecord record{};
  setUserRecordName(record, "Bartholomew");
  // Only the length byte and the new characters are written. The older name's bytes from index 2
  // on stay in the field.
  setUserRecordName(record, "Bo");
  EXPECT_EQ(userRecordName(record), "Bo");
  EXPECT_EQ(record.name[2], 'r');  // a shorter name leaves the older bytes behind
  const std::string forty(40, 'x');
  // Here 42 characters are offered and only the first 40 are kept, the size of the name field.
  setUserRecordName(record, forty + "yz");
  EXPECT_EQ(userRecordName(record), forty);
  // A length above 40 is clamped when read, so the name is never taken from beyond the 40-byte
  // field.
  record.nameLength = 200;  // damaged in a file: never read past the field
  EXPECT_EQ(userRecordName(record).size(), 40u);
}
