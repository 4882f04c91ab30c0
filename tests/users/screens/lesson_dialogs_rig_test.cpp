// The listen-sample dialog with OpenAL under the rig: its entry makes three buffer names (giving back the
// names of the entry before), and "Close" rewinds the first shared source and starts the dialog again.
#include <AL/al.h>
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/media/sound_bank.h"
#include "shell/startup.h"
#include "shell/ui/toolkit_state.h"
#include "shell/ui/widgets.h"
#include "users/screens/lesson_dialogs.h"

namespace {

class ListenSampleRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ListenSampleVariables = {};
    setupListenSample();
    ScreenNumber = ListenSampleScreen;
    WindowSize = {InitialWindowWidth, InitialWindowHeight};
  }
};

TEST_F(ListenSampleRigTest, EntryMakesBuffersAndGivesTheOldOnesBack) {
  ListenSampleVariables.ScreenFrameCounter = 300;
  displayListenSample();  // the entry step draws nothing
  EXPECT_EQ(ListenSampleVariables.ScreenPhase, DialogWorkingPhase);
  EXPECT_EQ(ListenSampleVariables.ScreenFrameCounter, 0);
  EXPECT_EQ(FocusedWidget, &ListenSampleCloseButton);
  ALuint first[ListenSampleBufferCount];
  for (int32_t i = 0; i < ListenSampleBufferCount; ++i) {
    first[i] = ListenSampleBuffers[i];
    EXPECT_TRUE(alIsBuffer(first[i])) << i;
  }
  ListenSampleVariables.ScreenPhase = EntryPhase;
  displayListenSample();
  for (int32_t i = 0; i < ListenSampleBufferCount; ++i) {
    EXPECT_TRUE(alIsBuffer(ListenSampleBuffers[i])) << i;
    // The names of the first entry are free again unless OpenAL handed them out anew.
    const bool reused = first[i] == ListenSampleBuffers[0] || first[i] == ListenSampleBuffers[1] ||
                        first[i] == ListenSampleBuffers[2];
    if (!reused) {
      EXPECT_FALSE(alIsBuffer(first[i])) << i;
    }
  }
}

TEST_F(ListenSampleRigTest, CloseRewindsTheFirstSourceAndRestarts) {
  alGenSources(SoundSourceCount, SoundSources);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const short silence[4410] = {};
  alBufferData(buffer, AL_FORMAT_MONO16, silence, sizeof(silence), 44100);
  alSourcei(SoundSources[1], AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(SoundSources[1], AL_SAMPLE_OFFSET, 2000);
  ASSERT_EQ(alGetError(), AL_NO_ERROR);
  displayListenSample();
  ListenSampleVariables.ScreenFrameCounter = 120;
  ListenSampleVariables.PendingAction = 25;
  runListenSampleAction();
  ALint offset = -1;
  alGetSourcei(SoundSources[1], AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 0);
  ALint state = 0;
  alGetSourcei(SoundSources[1], AL_SOURCE_STATE, &state);
  EXPECT_NE(state, AL_PLAYING);
  EXPECT_EQ(ListenSampleVariables.ScreenFrameCounter, 0);
  EXPECT_EQ(ListenSampleVariables.ScreenPhase, EntryPhase);
  EXPECT_EQ(ScreenNumber, ListenSampleScreen);
  EXPECT_EQ(ListenSampleCloseButton.value, 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  openPlayback();
  return RUN_ALL_TESTS();
}
