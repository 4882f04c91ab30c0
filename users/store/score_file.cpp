// The score file: best scores per lesson and user, high scores and their leaders, ratings.
#include "users/store/score_file.h"

#include <cstring>
#include <iterator>

#include "platform/rounding.h"
#include "shell/halt.h"
#include "users/store/durable_files.h"
#include "users/store/kept_files.h"
#include "users/store/users_file.h"

namespace {

constexpr FileStops CreateStops = {3260, 3261, 3262};
constexpr FileStops LoadStops = {3263, 3264, 3265};
constexpr FileStops SaveStops = {3266, 3267, 3268};

// Rating thresholds as fractions of the reference score.
constexpr long double FirstRatingDivisor = 10.0L;
constexpr long double ThirdDivisor = 3.0L;
constexpr long double TopRatingFactor = 0.9L;

struct ScoreFileState {
  uint8_t savedImage[layout::ScoreFileSize];  // ScoreFile as last loaded or written
};
ScoreFileState Scores;

void encodeScoreImage(uint8_t* image) {
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    encodeLessonScoreRecord(lessonScoreRecord(L), image + (L - FirstLesson) * layout::LessonScoreRecordSize);
  }
}

ScoreEntry& scoreEntryOf(int32_t lesson, int32_t key) {
  LessonScoreRecord& record = lessonScoreRecord(lesson);
  if (key < FirstUserKey || key > LastUserKey) haltWithStop(key, ScoreArgumentStop);
  return record.entries[key - FirstUserKey];
}

// A lesson's record as a new file holds it: no scores, the lesson's reference score.
LessonScoreRecord newLessonScoreRecord(int32_t lesson) {
  LessonScoreRecord record = {};
  record.referenceScore = LessonReferenceScores[lesson - FirstLesson];
  return record;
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

}  // namespace

void buildNewScoreFile(uint8_t* image) {
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) lessonScoreRecord(L) = newLessonScoreRecord(L);
  encodeScoreImage(image);
}

void noteScoreFileSaved(const uint8_t* image) { std::memcpy(Scores.savedImage, image, layout::ScoreFileSize); }

void createScoreFile() {
  uint8_t image[layout::ScoreFileSize];
  buildNewScoreFile(image);
  const std::string path = scoreFilePath();
  haltOnFileFault(replaceFileWithBytes(path, image, sizeof image), CreateStops, path);
  noteScoreFileSaved(image);
}

// A missing file is created empty: it is lost already, and halting would end every start. A file cut short
// is kept aside as it is and read the same way, keeping the whole lesson records it still holds; a new file
// is written whole at once.
void loadScoreFile() {
  const std::string path = scoreFilePath();
  const int64_t size = fileSizeOf(path);
  if (size < 0) {
    createScoreFile();
    return;
  }
  const bool whole = size >= static_cast<int64_t>(layout::ScoreFileSize);
  const std::string source = whole ? path : keepDamagedFile(path);
  const int64_t recordSize = static_cast<int64_t>(layout::LessonScoreRecordSize);
  const int32_t kept = whole ? LessonCount : static_cast<int32_t>(size / recordSize);
  if (kept > 0) {
    const size_t keptBytes = static_cast<size_t>(kept) * layout::LessonScoreRecordSize;
    haltOnFileFault(readFileBytes(source, 0, Scores.savedImage, keptBytes), LoadStops, source);
  }
  for (int32_t L = FirstLesson; L <= LessonCount; ++L) {
    LessonScoreRecord& record = lessonScoreRecord(L);
    if (L - FirstLesson >= kept) {
      record = newLessonScoreRecord(L);
      continue;
    }
    decodeLessonScoreRecord(Scores.savedImage + (L - FirstLesson) * layout::LessonScoreRecordSize, record);
    mendScoreValues(record);
  }
  if (whole) return;
  uint8_t image[layout::ScoreFileSize];
  encodeScoreImage(image);
  haltOnFileFault(replaceFileWithBytes(path, image, sizeof image), CreateStops, path);
  std::memcpy(Scores.savedImage, image, sizeof image);
}

void saveScoreFile() {
  uint8_t image[layout::ScoreFileSize];
  encodeScoreImage(image);
  if (std::memcmp(image, Scores.savedImage, sizeof image) == 0) return;
  const std::string path = scoreFilePath();
  haltOnFileFault(replaceFileWithBytes(path, image, sizeof image), SaveStops, path);
  std::memcpy(Scores.savedImage, image, sizeof image);
}

int32_t rateScore(int32_t score, int32_t lesson) {
  const long double reference = lessonScoreRecord(lesson).referenceScore;
  const int64_t thresholds[] = {
      platform::roundHalfEven(reference / FirstRatingDivisor),        // rating 1 from here
      platform::roundHalfEven(reference / ThirdDivisor),              // rating 2
      platform::roundHalfEven((reference / ThirdDivisor) * 2.0L),     // rating 3
      platform::roundHalfEven(reference * TopRatingFactor),           // rating 4
  };
  static_assert(std::size(thresholds) == RatingCount - 1);
  int32_t rating = 0;
  for (const int64_t threshold : thresholds) {
    if (score >= threshold) ++rating;
    else break;
  }
  return rating;
}

int32_t getPersonalScore(int32_t lesson, int32_t key, int32_t& tessitura) {
  const ScoreEntry& entry = scoreEntryOf(lesson, key);
  tessitura = entry.tessitura;
  return entry.bestScore;
}

int32_t getHighScore(int32_t lesson, int32_t& leaderKey, int32_t& leaderTessitura, std::string& leaderName,
                     int32_t& rating) {
  const LessonScoreRecord& record = lessonScoreRecord(lesson);
  leaderKey = record.leaderKey;
  leaderTessitura = record.leaderTessitura;
  leaderName.clear();
  if (leaderKey >= FirstUserKey && leaderKey <= LastUserKey) {
    const int32_t index = userIndexOf(leaderKey);
    if (index != NoUserIndex) leaderName = userRecordName(UserRecords[index]);
  }
  rating = rateScore(record.highScore, lesson);
  return record.highScore;
}

uint8_t getSkipIntro(int32_t lesson, int32_t key) { return scoreEntryOf(lesson, key).skipIntro; }

void setSkipIntro(int32_t lesson, int32_t key, uint8_t flag) {
  scoreEntryOf(lesson, key).skipIntro = flag;
  saveScoreFile();
}

void submitScore(int32_t lesson, int32_t key, int32_t tessitura, int32_t score) {
  ScoreEntry& entry = scoreEntryOf(lesson, key);
  if (entry.bestScore > score) return;
  entry.bestScore = score;
  entry.tessitura = tessitura;
  LessonScoreRecord& record = lessonScoreRecord(lesson);
  // An equal score leaves the leader as it was.
  if (record.highScore < score) {
    record.highScore = score;
    record.leaderKey = key;
    record.leaderTessitura = tessitura;
  }
  saveScoreFile();
}
