// Field-by-field coding of the users, timeline and score records (little-endian).
#include "users/store/user_records.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "grid/model/grid_areas.h"

// The StatisticAreaCount areas that start at FirstStatisticArea must end exactly at LastGridArea,
// so the build stops if a grid area is added or removed without the count following it.
static_assert(FirstStatisticArea + StatisticAreaCount - 1 == static_cast<int32_t>(LastGridArea));

namespace {

// Stores the low byte first, going through uint16_t so that negative values keep their
// two's-complement bits; for example, -2 (0xFFFE) is stored as FE FF.
void putInt16(uint8_t* out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(bits);
  out[1] = static_cast<uint8_t>(bits >> 8);
}
// The two bytes are put back together as an unsigned 16-bit value and then reinterpreted, so FE FF
// decodes to -2 again.
int16_t getInt16(const uint8_t* in) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}
// Little-endian whatever the machine: 0x01020304 is stored as 04 03 02 01.
void putInt32(uint8_t* out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}
// Each byte is widened to uint32_t before its shift, so the top byte moved by 24 never reaches the
// sign bit of a plain int.
int32_t getInt32(const uint8_t* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}
// std::bit_cast keeps the double's exact 64-bit pattern, which is then stored low byte first like
// the integers.
void putDouble(uint8_t* out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}
// Reverses putDouble, so a sum round-trips with every bit intact.
double getDouble(const uint8_t* in) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(in[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}
// The length comes from the array type, so pad and reserved fields are always copied whole with no
// size argument to get wrong.
template <size_t N>
void putBytes(uint8_t* out, const uint8_t (&bytes)[N]) {
  std::memcpy(out, bytes, N);
}
template <size_t N>
void getBytes(const uint8_t* in, uint8_t (&bytes)[N]) {
  std::memcpy(bytes, in, N);
}

// Offsets inside a NoteStatistic and a RhythmStatistic.
constexpr size_t NoteLabelOffset = 0, NotePadOffset = 5, NoteNotesOffset = 8, NoteBlocksOffset = 12,
                 NoteHitsOffset = 16, NoteBandOffset = 20, NoteSquaredLogOffset = 24,
                 NoteFrequencySumOffset = 32, NoteLogSumOffset = 40;
// Nine counters of 4 bytes fill 0..35, the 4 pad bytes fill 36..39 and the four 8-byte sums fill
// 40..71.
constexpr size_t RhythmCountersOffset = 0, RhythmCounterCount = 9, RhythmPadOffset = 36,
                 RhythmSumsOffset = 40, RhythmSumCount = 4;
// Pads are kept and written back as they were read, so decoding and then encoding a record gives
// back the same bytes for every field coded here.
constexpr size_t UserPadAfterNameOffset = 41, UserPadAfterSettingsOffset = 125, UserPadAtEndOffset = 149521;
// The flag takes byte 0, the pad bytes 1..3, bestScore 4..7 and tessitura 8..11.
constexpr size_t ScoreFlagOffset = 0, ScorePadOffset = 1, ScoreBestOffset = 4, ScoreTessituraOffset = 8;

// The whole label capacity is copied whatever labelLength says, so bytes past the length are
// carried through unchanged.
void encodeNoteStatistic(const NoteStatistic& s, uint8_t* out) {
  out[NoteLabelOffset] = s.labelLength;
  std::memcpy(out + NoteLabelOffset + 1, s.label, NoteLabelCapacity);
  putBytes(out + NotePadOffset, s.pad);
  putInt32(out + NoteNotesOffset, s.notes);
  putInt32(out + NoteBlocksOffset, s.blocks);
  putInt32(out + NoteHitsOffset, s.hits);
  putInt32(out + NoteBandOffset, s.band);
  putDouble(out + NoteSquaredLogOffset, s.squaredLogSum);
  putDouble(out + NoteFrequencySumOffset, s.frequencySum);
  putDouble(out + NoteLogSumOffset, s.logSum);
}
// Mirrors encodeNoteStatistic offset for offset; the two must change together.
void decodeNoteStatistic(const uint8_t* in, NoteStatistic& s) {
  s.labelLength = in[NoteLabelOffset];
  std::memcpy(s.label, in + NoteLabelOffset + 1, NoteLabelCapacity);
  getBytes(in + NotePadOffset, s.pad);
  s.notes = getInt32(in + NoteNotesOffset);
  s.blocks = getInt32(in + NoteBlocksOffset);
  s.hits = getInt32(in + NoteHitsOffset);
  s.band = getInt32(in + NoteBandOffset);
  s.squaredLogSum = getDouble(in + NoteSquaredLogOffset);
  s.frequencySum = getDouble(in + NoteFrequencySumOffset);
  s.logSum = getDouble(in + NoteLogSumOffset);
}

// A RhythmStatistic is nine int32 counters, four pad bytes and four double sums, in field order.
void encodeRhythmStatistic(const RhythmStatistic& s, uint8_t* out) {
  // The order of this table is the order on disk: entry i goes to 4*i, so restsIn240Ms lands at
  // 32; swapping two entries silently swaps two counters in the file.
  const int32_t counters[RhythmCounterCount] = {s.index,        s.notes,        s.rests,
                                                s.notesInBeatWindow, s.restsInBeatWindow, s.notesLeftOut,
                                                s.restsLeftOut, s.notesIn240Ms, s.restsIn240Ms};
  for (size_t i = 0; i < RhythmCounterCount; ++i) putInt32(out + RhythmCountersOffset + 4 * i, counters[i]);
  putBytes(out + RhythmPadOffset, s.pad);
  const double sums[RhythmSumCount] = {s.notesSquaredDeviationSum, s.restsSquaredDeviationSum, s.notesDeviationSum,
                                       s.restsDeviationSum};
  for (size_t i = 0; i < RhythmSumCount; ++i) putDouble(out + RhythmSumsOffset + 8 * i, sums[i]);
}
// This pointer table must list the fields in the same order as the table in encodeRhythmStatistic,
// or the counters would be read back into the wrong fields.
void decodeRhythmStatistic(const uint8_t* in, RhythmStatistic& s) {
  int32_t* const counters[RhythmCounterCount] = {&s.index,        &s.notes,        &s.rests,
                                                 &s.notesInBeatWindow, &s.restsInBeatWindow, &s.notesLeftOut,
                                                 &s.restsLeftOut, &s.notesIn240Ms, &s.restsIn240Ms};
  for (size_t i = 0; i < RhythmCounterCount; ++i) *counters[i] = getInt32(in + RhythmCountersOffset + 4 * i);
  getBytes(in + RhythmPadOffset, s.pad);
  double* const sums[RhythmSumCount] = {&s.notesSquaredDeviationSum, &s.restsSquaredDeviationSum, &s.notesDeviationSum,
                                        &s.restsDeviationSum};
  for (size_t i = 0; i < RhythmSumCount; ++i) *sums[i] = getDouble(in + RhythmSumsOffset + 8 * i);
}

// skipIntro is stored as a single byte.
void encodeScoreEntry(const ScoreEntry& e, uint8_t* out) {
  out[ScoreFlagOffset] = e.skipIntro;
  putBytes(out + ScorePadOffset, e.pad);
  putInt32(out + ScoreBestOffset, e.bestScore);
  putInt32(out + ScoreTessituraOffset, e.tessitura);
}
void decodeScoreEntry(const uint8_t* in, ScoreEntry& e) {
  e.skipIntro = in[ScoreFlagOffset];
  getBytes(in + ScorePadOffset, e.pad);
  e.bestScore = getInt32(in + ScoreBestOffset);
  e.tessitura = getInt32(in + ScoreTessituraOffset);
}

}  // namespace

// Index a counts from 0 within the block, not by grid-area number; area a starts at
// a*AreaStatisticSize and holds four int16 values at 0, 2, 4 and 6. The flag and pad bytes come
// from the layout offsets.
void encodeGridStatisticsBlock(const GridStatisticsBlock& block, uint8_t* out) {
  for (int32_t a = 0; a < StatisticAreaCount; ++a) {
    uint8_t* area = out + a * layout::AreaStatisticSize;
    putInt16(area + 0, block.areas[a].answers);
    putInt16(area + 2, block.areas[a].above);
    putInt16(area + 4, block.areas[a].below);
    putInt16(area + 6, block.areas[a].timeOuts);
  }
  out[layout::GridStatisticsFlagOffset] = block.flag;
  out[layout::GridStatisticsPadOffset] = block.pad;
}

// The brace initialiser fills answers, above, below and timeOuts in the order they are listed,
// matching the offsets 0, 2, 4 and 6 that encodeGridStatisticsBlock writes.
void decodeGridStatisticsBlock(const uint8_t* in, GridStatisticsBlock& block) {
  for (int32_t a = 0; a < StatisticAreaCount; ++a) {
    const uint8_t* area = in + a * layout::AreaStatisticSize;
    block.areas[a] = {getInt16(area + 0), getInt16(area + 2), getInt16(area + 4), getInt16(area + 6)};
  }
  block.flag = in[layout::GridStatisticsFlagOffset];
  block.pad = in[layout::GridStatisticsPadOffset];
}

// out must hold a whole users record. Each array is written at its layout offset plus index times
// its element size; for example, the third note statistic starts at UserNoteStatisticsOffset +
// 2*NoteStatisticSize.
void encodeUserRecord(const UserRecord& r, uint8_t* out) {
  out[layout::UserNameOffset] = r.nameLength;
  std::memcpy(out + layout::UserNameOffset + 1, r.name, UserNameCapacity);
  putBytes(out + UserPadAfterNameOffset, r.padAfterName);
  putInt32(out + layout::UserKeyOffset, r.key);
  putInt32(out + layout::UserTessituraOffset, r.tessitura);
  putBytes(out + layout::UserReservedOffset, r.reserved);
  putInt32(out + layout::UserLessonOffset, r.currentLesson);
  putInt32(out + layout::UserOctaveMaskOffset, r.octaveMask);
  putInt32(out + layout::UserSensitivityOffset, r.startingGridSensitivity);
  out[layout::UserDistanceTestOffset] = r.distanceTest;
  putBytes(out + UserPadAfterSettingsOffset, r.padAfterSettings);
  for (int32_t n = 0; n < NoteStatisticCount; ++n) {
    encodeNoteStatistic(r.noteStatistics[n], out + layout::UserNoteStatisticsOffset + n * layout::NoteStatisticSize);
  }
  for (int32_t i = 0; i < RhythmStatisticCount; ++i) {
    encodeRhythmStatistic(r.rhythmStatistics[i], out + layout::UserRhythmStatisticsOffset + i * layout::RhythmStatisticSize);
  }
  // There is one grid statistics block for each octave mask, indexed 0..OctaveMaskCount-1.
  for (int32_t m = 0; m < OctaveMaskCount; ++m) {
    encodeGridStatisticsBlock(r.gridStatistics[m], out + layout::UserGridStatisticsOffset + m * layout::GridStatisticsBlockSize);
  }
  // timelineFull is stored as a single byte.
  out[layout::UserTimelineFullOffset] = r.timelineFull;
  putBytes(out + UserPadAtEndOffset, r.padAtEnd);
}

// Mirrors encodeUserRecord field by field, so a field added to one must be added to the other at
// the same offset.
void decodeUserRecord(const uint8_t* in, UserRecord& r) {
  r.nameLength = in[layout::UserNameOffset];
  std::memcpy(r.name, in + layout::UserNameOffset + 1, UserNameCapacity);
  getBytes(in + UserPadAfterNameOffset, r.padAfterName);
  r.key = getInt32(in + layout::UserKeyOffset);
  r.tessitura = getInt32(in + layout::UserTessituraOffset);
  getBytes(in + layout::UserReservedOffset, r.reserved);
  r.currentLesson = getInt32(in + layout::UserLessonOffset);
  r.octaveMask = getInt32(in + layout::UserOctaveMaskOffset);
  r.startingGridSensitivity = getInt32(in + layout::UserSensitivityOffset);
  r.distanceTest = in[layout::UserDistanceTestOffset];
  getBytes(in + UserPadAfterSettingsOffset, r.padAfterSettings);
  for (int32_t n = 0; n < NoteStatisticCount; ++n) {
    decodeNoteStatistic(in + layout::UserNoteStatisticsOffset + n * layout::NoteStatisticSize, r.noteStatistics[n]);
  }
  for (int32_t i = 0; i < RhythmStatisticCount; ++i) {
    decodeRhythmStatistic(in + layout::UserRhythmStatisticsOffset + i * layout::RhythmStatisticSize, r.rhythmStatistics[i]);
  }
  for (int32_t m = 0; m < OctaveMaskCount; ++m) {
    decodeGridStatisticsBlock(in + layout::UserGridStatisticsOffset + m * layout::GridStatisticsBlockSize, r.gridStatistics[m]);
  }
  r.timelineFull = in[layout::UserTimelineFullOffset];
  getBytes(in + UserPadAtEndOffset, r.padAtEnd);
}

// Writes only the head fields at their layout offsets, relative to out, which must point at the
// start of the entry; the entry's other bytes are left as they are.
void encodeTimelineEntryHead(const TimelineEntry& e, uint8_t* out) {
  putDouble(out + layout::EntryDateOffset, e.date);
  putInt32(out + layout::EntryScoreOffset, e.bestScore);
  putBytes(out + layout::EntryPadOffset, e.pad);
  putDouble(out + layout::EntryTimeOffset, e.maximumResponsTime);
  putInt32(out + layout::EntryOctaveMaskOffset, e.octaveMask);
  putInt32(out + layout::EntrySensitivityOffset, e.gridSensitivity);
}

// Reads back the same head fields, leaving the entry's other members untouched.
void decodeTimelineEntryHead(const uint8_t* in, TimelineEntry& e) {
  e.date = getDouble(in + layout::EntryDateOffset);
  e.bestScore = getInt32(in + layout::EntryScoreOffset);
  getBytes(in + layout::EntryPadOffset, e.pad);
  e.maximumResponsTime = getDouble(in + layout::EntryTimeOffset);
  e.octaveMask = getInt32(in + layout::EntryOctaveMaskOffset);
  e.gridSensitivity = getInt32(in + layout::EntrySensitivityOffset);
}

// The ScoreEntryCount entries are laid out one after another at ScoreEntrySize each, and the four
// lesson-wide values follow at their own layout offsets.
void encodeLessonScoreRecord(const LessonScoreRecord& r, uint8_t* out) {
  for (int32_t k = 0; k < ScoreEntryCount; ++k) encodeScoreEntry(r.entries[k], out + k * layout::ScoreEntrySize);
  putInt32(out + layout::LessonReferenceOffset, r.referenceScore);
  putInt32(out + layout::LessonHighScoreOffset, r.highScore);
  putInt32(out + layout::LessonLeaderKeyOffset, r.leaderKey);
  putInt32(out + layout::LessonLeaderTessituraOffset, r.leaderTessitura);
}

void decodeLessonScoreRecord(const uint8_t* in, LessonScoreRecord& r) {
  for (int32_t k = 0; k < ScoreEntryCount; ++k) decodeScoreEntry(in + k * layout::ScoreEntrySize, r.entries[k]);
  r.referenceScore = getInt32(in + layout::LessonReferenceOffset);
  r.highScore = getInt32(in + layout::LessonHighScoreOffset);
  r.leaderKey = getInt32(in + layout::LessonLeaderKeyOffset);
  r.leaderTessitura = getInt32(in + layout::LessonLeaderTessituraOffset);
}

// The length is clamped to the capacity, so a damaged length byte (200, say) can never read past
// the name; at most UserNameCapacity bytes are returned.
std::string userRecordName(const UserRecord& record) {
  const size_t length = std::min<size_t>(record.nameLength, UserNameCapacity);
  return std::string(record.name, length);
}

// Longer names are cut to UserNameCapacity bytes. Bytes of the name field past the new length are
// not cleared, and the encoders write them to disk as they stand.
void setUserRecordName(UserRecord& record, std::string_view name) {
  const size_t length = std::min<size_t>(name.size(), UserNameCapacity);
  record.nameLength = static_cast<uint8_t>(length);
  std::memcpy(record.name, name.data(), length);
}
