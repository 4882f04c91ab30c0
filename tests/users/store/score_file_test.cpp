// The score file: ratings by table, best scores and high scores, the skip-introduction flags.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/users/store/user_files_fixture.h"
#include "users/store/score_file.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

class ScoreFileTest : public UserFilesTest {
 protected:
  void SetUp() override {
    UserFilesTest::SetUp();
    createUsersFile("Mia", "ZuLanterns");
    createScoreFile();
  }
};

TEST_F(ScoreFileTest, RatingsByTable) {
  struct Case { int32_t lesson, score, rating; };
  const Case cases[] = {
      {3, 67, 0},  {3, 68, 1},  {3, 226, 1},  {3, 227, 2},   {3, 452, 2}, {3, 453, 3},
      {3, 611, 3}, {3, 612, 4}, {3, 613, 4},  {4, 1097, 3},  {4, 1098, 4}, {4, 121, 0},
      {4, 122, 1}, {4, 407, 2}, {4, 813, 3},  {1, 39, 0},    {1, 40, 1},  {1, 132, 1},
      {1, 133, 2}, {1, 266, 2}, {1, 267, 3},  {1, 359, 3},   {1, 360, 4}, {2, 0, 0},
      {2, -5, 0},  {2, 100000, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(rateScore(c.score, c.lesson), c.rating) << c.lesson << " " << c.score;
  // Thresholds halve to even: 25 / 10 = 2.5 gives 2, 15 x 0.9 = 13.5 gives 14.
  LessonScores[1].referenceScore = 25;
  EXPECT_EQ(rateScore(1, 2), 0);
  EXPECT_EQ(rateScore(2, 2), 1);
  LessonScores[1].referenceScore = 15;
  EXPECT_EQ(rateScore(13, 2), 3);
  EXPECT_EQ(rateScore(14, 2), 4);
}

TEST_F(ScoreFileTest, BestScoresAndHighScoresByTable) {
  addUser("Bo", MediumTessitura);  // key 2
  struct Step {
    int32_t key, tessitura, score;
    int32_t best, bestTessitura;            // the submitting user's entry afterwards
    int32_t high, leader, leaderTessitura;  // the lesson's
  };
  const Step steps[] = {
      {1, 3, 0, 0, 3, 0, 0, 0},        // a first 0 is stored but is no high score
      {1, 3, 120, 120, 3, 120, 1, 3},
      {2, 1, 120, 120, 1, 120, 1, 3},  // an equal score leaves the leader
      {1, 2, 120, 120, 2, 120, 1, 3},  // repeating the best in another tessitura renews it
      {1, 1, 90, 120, 2, 120, 1, 3},   // lower: nothing changes
      {2, 1, 200, 200, 1, 200, 2, 1},
  };
  for (const Step& s : steps) {
    submitScore(2, s.key, s.tessitura, s.score);
    int32_t tessitura = -1;
    EXPECT_EQ(getPersonalScore(2, s.key, tessitura), s.best) << s.score;
    EXPECT_EQ(tessitura, s.bestTessitura) << s.score;
    int32_t leader = -1, leaderTessitura = -1, rating = -1;
    std::string name;
    EXPECT_EQ(getHighScore(2, leader, leaderTessitura, name, rating), s.high) << s.score;
    EXPECT_EQ(leader, s.leader) << s.score;
    EXPECT_EQ(leaderTessitura, s.leaderTessitura) << s.score;
    EXPECT_EQ(name, s.leader == 0 ? "" : (s.leader == 1 ? "Mia" : "Bo"));
    EXPECT_EQ(rating, rateScore(s.high, 2));
  }
  // A lower score writes nothing.
  {
    const fixture::CountedSteps steps;
    submitScore(2, 2, 3, 10);
    EXPECT_EQ(steps.count(), 0);
  }

  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  int32_t tessitura = -1;
  EXPECT_EQ(getPersonalScore(2, 2, tessitura), 200);
}

TEST_F(ScoreFileTest, ALeaderWhoIsNoUserHasNoName) {
  LessonScores[0] = LessonScoreRecord{};
  LessonScores[0].referenceScore = 400;
  LessonScores[0].highScore = 390;
  LessonScores[0].leaderKey = 5;  // no record bears key 5
  int32_t leader = 0, tessitura = 0, rating = 0;
  std::string name = "stale";
  EXPECT_EQ(getHighScore(1, leader, tessitura, name, rating), 390);
  EXPECT_EQ(leader, 5);
  EXPECT_EQ(name, "");
  EXPECT_EQ(rating, 4);
}

TEST_F(ScoreFileTest, SkipIntroductionFlagsAreKept) {
  setSkipIntro(3, 1, 1);
  fixture::resetUserTables();
  loadUsersFile();
  loadScoreFile();
  EXPECT_EQ(getSkipIntro(3, 1), 1);
  EXPECT_EQ(getSkipIntro(2, 1), 0);
}

// The users file's saves write the score file too, but only once the scores in memory are the file's: a save
// between the two loads of a start leaves the file as it is.
TEST_F(ScoreFileTest, ASaveBeforeTheScoresAreLoadedLeavesThemAlone) {
  submitScore(1, 1, 3, 150);
  const std::vector<uint8_t> scores = fixture::fileBytes(resource("ScoreFile"));
  fixture::resetUserTables();
  loadUsersFile();
  setUserLesson(1, 2);
  EXPECT_EQ(fixture::fileBytes(resource("ScoreFile")), scores);
  loadScoreFile();
  int32_t tessitura = 0;
  EXPECT_EQ(getPersonalScore(1, 1, tessitura), 150);
}

// A file cut short (a crash of another program, a full disk) is kept aside and read as a missing one is:
// created anew, but with every whole lesson record it still holds, and written back whole at once.
TEST_F(ScoreFileTest, AShortFileKeepsItsWholeRecords) {
  submitScore(1, 1, 3, 150);
  submitScore(2, 1, 2, 120);
  submitScore(3, 1, 1, 90);
  const std::vector<uint8_t> written = fixture::fileBytes(resource("ScoreFile"));
  ASSERT_EQ(written.size(), 544u);
  struct Case {
    size_t size;
    int32_t wholeRecords;
  };
  const Case cases[] = {{0, 0}, {135, 0}, {136, 1}, {300, 2}, {543, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    fixture::fs::resize_file(resource("ScoreFile"), c.size);
    const std::vector<uint8_t> cut = fixture::fileBytes(resource("ScoreFile"));
    fixture::resetUserTables();
    loadUsersFile();
    loadScoreFile();
    // The cut file itself is kept aside as it was.
    ASSERT_FALSE(KeptFilesFolder.empty());
    EXPECT_EQ(fixture::fileBytes(folder / KeptFilesFolder / "ScoreFile"), cut);
    const int32_t expected[] = {150, 120, 90};
    for (int32_t lesson = 1; lesson <= 4; ++lesson) {
      int32_t tessitura = -1;
      const int32_t kept = lesson <= c.wholeRecords ? expected[lesson - 1] : 0;
      EXPECT_EQ(getPersonalScore(lesson, 1, tessitura), kept) << lesson;
      EXPECT_EQ(LessonScores[lesson - 1].referenceScore, LessonReferenceScores[lesson - 1]) << lesson;
    }
    EXPECT_EQ(fixture::fs::file_size(resource("ScoreFile")), 544u);
    // The file as written holds what was read.
    fixture::resetUserTables();
    loadUsersFile();
    loadScoreFile();
    int32_t tessitura = -1;
    EXPECT_EQ(getPersonalScore(1, 1, tessitura), c.wholeRecords >= 1 ? 150 : 0);
    // The next case cuts the complete file again.
    std::ofstream(resource("ScoreFile"), std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
  }
}

using ScoreFileDeathTest = ScoreFileTest;

TEST_F(ScoreFileDeathTest, LessonsAndKeysOutsideTheirTablesHalt) {
  EXPECT_EXIT(rateScore(10, 5), ::testing::ExitedWithCode(3272 % 250), "stopNumber=3272 errorHint=5");
  EXPECT_EXIT(getSkipIntro(1, 11), ::testing::ExitedWithCode(3272 % 250), "stopNumber=3272 errorHint=11");
  EXPECT_EXIT(submitScore(0, 1, 1, 1), ::testing::ExitedWithCode(3272 % 250), "stopNumber=3272 errorHint=0");
}
