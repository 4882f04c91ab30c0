// The score file: best scores per lesson and user, high scores and their leaders, ratings.
#include "users/store/score_file.h"

#include <iterator>

#include "platform/rounding.h"
#include "shell/halt.h"
#include "users/store/user_files.h"

namespace {

// Rating thresholds as fractions of the reference score.
constexpr long double FirstRatingDivisor = 10.0L;
constexpr long double ThirdDivisor = 3.0L;
constexpr long double TopRatingFactor = 0.9L;

// Halts with ScoreArgumentStop for a key outside FirstUserKey..LastUserKey; entries are indexed
// from the first key, so FirstUserKey is entry 0.
ScoreEntry& scoreEntryOf(int32_t lesson, int32_t key) {
  LessonScoreRecord& record = lessonScoreRecord(lesson);
  if (key < FirstUserKey || key > LastUserKey) haltWithStop(key, ScoreArgumentStop);
  return record.entries[key - FirstUserKey];
}

}  // namespace

int32_t rateScore(int32_t score, int32_t lesson) {
  const long double reference = lessonScoreRecord(lesson).referenceScore;
  // For a reference of 1000 the thresholds are 100, 333, 667 and 900, each rounded half to even.
  const int64_t thresholds[] = {
      platform::roundHalfEven(reference / FirstRatingDivisor),        // rating 1 from here
      platform::roundHalfEven(reference / ThirdDivisor),              // rating 2
      platform::roundHalfEven((reference / ThirdDivisor) * 2.0L),     // rating 3
      platform::roundHalfEven(reference * TopRatingFactor),           // rating 4
  };
  static_assert(std::size(thresholds) == RatingCount - 1);
  int32_t rating = 0;
  // Counts the thresholds reached in order and stops at the first one missed: a score of 500
  // passes 100 and 333, misses 667, and rates 2.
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
  // Cleared first, so a leader key outside the user range or without a user record leaves the name
  // empty.
  leaderName.clear();
  if (leaderKey >= FirstUserKey && leaderKey <= LastUserKey) {
    const int32_t index = userIndexOf(leaderKey);
    if (index != NoUserIndex) leaderName = userRecordName(UserRecords[index]);
  }
  // The rating is that of the lesson's high score, not of any user's own best.
  rating = rateScore(record.highScore, lesson);
  return record.highScore;
}

uint8_t getSkipIntro(int32_t lesson, int32_t key) { return scoreEntryOf(lesson, key).skipIntro; }

void setSkipIntro(int32_t lesson, int32_t key, uint8_t flag) {
  scoreEntryOf(lesson, key).skipIntro = flag;
  // Every call saves at once, even one that sets the flag it already held.
  saveScoreFile();
}

bool keepScore(int32_t lesson, int32_t key, int32_t tessitura, int32_t score) {
  ScoreEntry& entry = scoreEntryOf(lesson, key);
  // A score equal to the user's best is still kept and replaces the stored tessitura; only a lower
  // one is refused.
  if (entry.bestScore > score) return false;
  entry.bestScore = score;
  entry.tessitura = tessitura;
  LessonScoreRecord& record = lessonScoreRecord(lesson);
  // An equal score leaves the leader as it was.
  if (record.highScore < score) {
    record.highScore = score;
    record.leaderKey = key;
    record.leaderTessitura = tessitura;
  }
  return true;
}

void submitScore(int32_t lesson, int32_t key, int32_t tessitura, int32_t score) {
  // Nothing is saved for a score below the user's best.
  if (keepScore(lesson, key, tessitura, score)) saveScoreFile();
}
