// The sound bank's names and steps, without a sound device.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "shell/globals.h"
#include "shell/media/sound_bank.h"

namespace {

// The examples mark where each run of names begins and ends (flutes, male voices, sines, chords,
// clicks and counts, feedback, the second male run, the falling sine and the silence), so a
// shifted table shows up as a wrong name at a boundary.
TEST(MediaSoundFileNames, NamedExamples) {
  struct Case {
    int32_t number;
    const char* file;
  };
  const Case cases[] = {
      {1, "fluteC2.ogg"},   {34, "fluteA4.ogg"},     {61, "fluteC7.ogg"},  {62, "maleC2.ogg"},
      {95, "maleA4.ogg"},   {110, "maleC6.ogg"},     {111, "sinusC2.ogg"}, {144, "sinusA4.ogg"},
      {159, "sinusC6.ogg"}, {160, "ChordC.ogg"},     {164, "ChordCm7.ogg"}, {165, "ChordCis.ogg"},
      {205, "ChordA.ogg"},  {219, "ChordBm7.ogg"},   {220, "CountNumClick.wav"}, {225, "CountLetClick.wav"},
      {226, "CountNumClick1.wav"}, {241, "CountNumClick16.wav"}, {242, "CountNumClickCount.wav"},
      {247, "CountNumClickLet.wav"}, {248, "ZibboFeedbackHmmm.ogg"}, {253, "ZibboFeedbackFantastic.ogg"},
      {258, "maleDes2.ogg"}, {262, "maleBes2.ogg"},  {277, "maleBes5.ogg"}, {278, "SinusDown.ogg"},
      {279, "emptySoundWav.wav"},
  };
  for (const Case& c : cases) EXPECT_STREQ(SoundFileNames[c.number], c.file) << c.number;
}

// Number 0 and the block from FirstUnusedSound to LastUnusedSound, inclusive, must hold empty
// names; every other number needs a distinct name ending in .ogg or .wav.
TEST(MediaSoundFileNames, EveryUsedNumberHasItsOwnFileAndTheOthersNone) {
  std::set<std::string_view> seen;
  for (int32_t n = 0; n < SoundNumberCount; ++n) {
    const std::string_view file = SoundFileNames[n];
    const bool unused = n == 0 || (n >= FirstUnusedSound && n <= LastUnusedSound);
    if (unused) {
      EXPECT_TRUE(file.empty()) << n;
      continue;
    }
    EXPECT_TRUE(file.ends_with(".ogg") || file.ends_with(".wav")) << n;
    // insert reports false for a name already seen, so a file named under two numbers fails here.
    EXPECT_TRUE(seen.insert(file).second) << "twice: " << file;
    // The WAV clips are exactly the clicks, the counts and the silence.
    EXPECT_EQ(file.ends_with(".wav"), (n >= FirstClickSound && n < FirstFeedbackSound) || n == SilenceSound) << n;
  }
}

// The rows must number their steps one after another from the naming step on, and their sound
// ranges must join up with no overlap, jumping only over the unused block and ending at
// LastSoundNumber. LastSoundBankStep is one past the last row's step.
TEST(MediaSoundLoadSteps, EverySoundLoadsOnceInIncreasingOrder) {
  int32_t expectedStep = NameSoundBankStep + 1;
  int32_t nextSound = FirstSoundNumber;
  for (const SoundLoadStep& row : SoundLoadSteps) {
    EXPECT_EQ(row.step, expectedStep++);
    // The jump comes before the check, so a row that starts at FirstUnusedSound fails.
    if (nextSound == FirstUnusedSound) nextSound = LastUnusedSound + 1;
    EXPECT_EQ(row.firstSound, nextSound) << row.step;
    EXPECT_GE(row.lastSound, row.firstSound);
    nextSound = row.lastSound + 1;
  }
  EXPECT_EQ(expectedStep, LastSoundBankStep);
  EXPECT_EQ(nextSound, LastSoundNumber + 1);
}

TEST(MediaSoundBankDeathTest, StepsOutsideTheSequenceEndTheProgram) {
  // The exit status carries the stop number modulo 250: 5538 exits with 38.
  for (int32_t step : {0, 319, 358, -320}) {
    EXPECT_EXIT(loadSoundBankStep(step), ::testing::ExitedWithCode(5538 % 250), "stopNumber=5538 errorHint=0")
        << step;
  }
}

TEST(MediaSoundNames, FullPathsBelowTheDataFolder) {
  // The data folder ends in a slash, and each name is built below its Sounds folder; unused
  // numbers such as 0 and 255 get an empty string, not a path.
  DataFolder = "/data/Hexbrook/PelmoraTest/";
  loadSoundBankStep(NameSoundBankStep);
  EXPECT_EQ(SoundNames[1], "/data/Hexbrook/PelmoraTest/Sounds/fluteC2.ogg");
  EXPECT_EQ(SoundNames[279], "/data/Hexbrook/PelmoraTest/Sounds/emptySoundWav.wav");
  EXPECT_EQ(SoundNames[0], "");
  EXPECT_EQ(SoundNames[255], "");
}

}  // namespace
