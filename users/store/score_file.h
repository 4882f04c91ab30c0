// The score file's records: per lesson the users' best scores, the high score with its leader, and the ratings.
#pragma once

#include <cstdint>
#include <string>

#include "users/store/user_data.h"

inline constexpr int32_t RatingCount = 5;  // ratings 0..4

// Lessons are 1..4 and keys 1..10; another value halts with ScoreArgumentStop. The setters save ScoreFile
// through the user files unit.

// The rating 0..4 of a score against the lesson's reference score.
int32_t rateScore(int32_t score, int32_t lesson);
int32_t getPersonalScore(int32_t lesson, int32_t key, int32_t& tessitura);
// The high score; its leader's key, tessitura and name (empty when the leader is no user) and its rating.
int32_t getHighScore(int32_t lesson, int32_t& leaderKey, int32_t& leaderTessitura, std::string& leaderName,
                     int32_t& rating);
uint8_t getSkipIntro(int32_t lesson, int32_t key);
void setSkipIntro(int32_t lesson, int32_t key, uint8_t flag);
// Keeps the user's best score and the lesson's high score in LessonScores for the next save to write; false,
// with nothing changed, for a score below the user's best.
bool keepScore(int32_t lesson, int32_t key, int32_t tessitura, int32_t score);
// keepScore, saved at once when it kept the score.
void submitScore(int32_t lesson, int32_t key, int32_t tessitura, int32_t score);
