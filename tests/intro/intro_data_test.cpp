// The introduction's files in the build's generated data folder, read back by the program's readers: every
// picture at the size the introduction reads it, the teacher's mouth pictures transparent but around the
// mouth and different from each other, every clip's file, the hum a RIFF/WAVE file with "fmt " first; the clips
// decoded ahead of the loading frames the same as the decoder gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "intro/clip_prefetch.h"
#include "intro/intro_clips.h"
#include "intro/intro_packs.h"
#include "shell/media/image_pack.h"
#include "shell/media/sound_engine.h"

namespace {
const std::string DataFolder = std::string(PELMORA_GENERATED_DATA_FOLDER) + "/";

// The pictures of a pack, read at the sizes of its table.
std::vector<std::vector<uint8_t>> readPack(const PackContents& pack) {
  std::vector<std::vector<uint8_t>> pictures;
  openImagePack((DataFolder + "images.prod/" + pack.name).c_str());
  for (int32_t r = 0; r < pack.runCount; ++r) {
    for (int32_t i = 0; i < pack.runs[r].count; ++i) {
      readPackedImage(pack.runs[r].width, pack.runs[r].height);
      const size_t bytes = static_cast<size_t>(pack.runs[r].width) * pack.runs[r].height * PackPixelBytes;
      pictures.emplace_back(PackPixelBuffer, PackPixelBuffer + bytes);
    }
  }
  closeImagePack();
  return pictures;
}

// Pixels the teacher's drawing shows: alpha above a quarter, as the alpha test lets through at tint 0.4.
int32_t shownPixels(const std::vector<uint8_t>& picture) {
  int32_t count = 0;
  for (size_t i = 3; i < picture.size(); i += 4) count += picture[i] > 64 ? 1 : 0;
  return count;
}

TEST(IntroductionData, EveryPackReadsBackAtTheIntroductionsSizes) {
  for (const PackContents* pack : IntroductionPacks) {
    SCOPED_TRACE(pack->name);
    const std::vector<std::vector<uint8_t>> pictures = readPack(*pack);
    EXPECT_EQ(static_cast<int32_t>(pictures.size()), pack->imageCount);
  }
}

TEST(IntroductionData, TheTeachersMouthsAreSmallDifferentPicturesOverItsBody) {
  const std::vector<std::vector<uint8_t>> images0 = readPack(Images0Contents);
  const int32_t wholePicture = TeacherWidth * TeacherHeight;
  for (int32_t pose = 0; pose < TalkingPoseCount; ++pose) {
    SCOPED_TRACE(pose);
    const int32_t bodyPicture = Images0FirstTeacherPicture + pose * PoseSlotStride;
    EXPECT_GT(shownPixels(images0[bodyPicture]), wholePicture / 5);
    for (int32_t mouth = 0; mouth < MouthCount; ++mouth) {
      const std::vector<uint8_t>& picture = images0[bodyPicture + 1 + mouth];
      const int32_t shown = shownPixels(picture);
      EXPECT_GT(shown, 40) << "mouth " << mouth;
      EXPECT_LT(shown, wholePicture / 20) << "mouth " << mouth;
      for (int32_t other = 0; other < mouth; ++other)
        EXPECT_NE(picture, images0[bodyPicture + 1 + other]) << "mouths " << other << " and " << mouth;
    }
  }
}

TEST(IntroductionData, EveryClipAndTheMusicHaveTheirFiles) {
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip)
    EXPECT_TRUE(std::filesystem::exists(DataFolder + "sounds/" + IntroClipFiles[clip])) << IntroClipFiles[clip];
  std::vector<uint8_t> decoded(DecodeBufferBytes);
  for (const char* file : {LoadingMusicFile, IntroClipFiles[MouseClickClip]}) {
    int32_t bytes = 0, rate = 0;
    ALenum format = 0;
    decodeOggFile((DataFolder + "sounds/" + std::string(file)).c_str(), decoded.data(), DecodeBufferBytes, bytes, rate, format);
    EXPECT_GT(bytes, 0) << file;
  }
  std::ifstream hum(DataFolder + "sounds/" + IntroClipFiles[HumClip], std::ios::binary);
  char head[16] = {};
  hum.read(head, sizeof head);
  EXPECT_EQ(std::string(head, 4), "RIFF");
  EXPECT_EQ(std::string(head + 8, 4), "WAVE");
  EXPECT_EQ(std::string(head + 12, 4), "fmt ");
}

// The clips kept ahead, decoded on threads of their own: the same samples the decoder gives in the frame itself;
// a clip asked for from another path, outside the kept ones or whose file is missing is left to the caller, and
// a clip taken is held from then on. (Without a sound device nothing is filled ahead; the window probe plays the
// lesson with one.)
TEST(IntroductionData, ClipsKeptAheadAreTheDecodersSamples) {
  std::string paths[LastIntroClip + 1];
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip)
    paths[clip] = DataFolder + "sounds/" + IntroClipFiles[clip];
  paths[7] = DataFolder + "sounds/NoSuchClip.ogg";
  startClipKeeping(paths, FirstIntroClip, HumClip - 1, 2, nullptr);
  std::vector<int32_t> kept;
  for (int32_t clip = FirstIntroClip; clip <= 30; ++clip) kept.push_back(clip);
  keepClips(kept);
  EXPECT_TRUE(awaitKeptClips(60000));
  std::vector<uint8_t> decoded(DecodeBufferBytes);
  for (int32_t clip = FirstIntroClip; clip <= 30; ++clip) {
    SCOPED_TRACE(clip);
    DecodedClipSamples ahead;
    if (clip == 7) {
      EXPECT_EQ(takeDecodedClip(clip, paths[clip], ahead), ClipAhead::NotAhead);
      continue;
    }
    EXPECT_EQ(takeDecodedClip(clip, paths[clip] + ".other", ahead), ClipAhead::NotAhead);
    ASSERT_EQ(takeDecodedClip(clip, paths[clip], ahead), ClipAhead::Decoded);
    int32_t bytes = 0, rate = 0;
    ALenum format = 0;
    decodeOggFile(paths[clip].c_str(), decoded.data(), DecodeBufferBytes, bytes, rate, format);
    EXPECT_EQ(ahead.sampleRate, rate);
    EXPECT_EQ(ahead.format, format);
    EXPECT_TRUE(std::equal(ahead.bytes.begin(), ahead.bytes.end(), decoded.begin(), decoded.begin() + bytes) &&
                static_cast<int32_t>(ahead.bytes.size()) == bytes);
    EXPECT_EQ(takeDecodedClip(clip, paths[clip], ahead), ClipAhead::InBuffer) << "taken twice";
    EXPECT_TRUE(clipInBuffer(clip));
  }
  // A clip no longer kept is let go: not held, and a frame that takes it decodes it itself.
  keepClips({40});
  EXPECT_FALSE(clipInBuffer(12));
  DecodedClipSamples none;
  EXPECT_EQ(takeDecodedClip(31, paths[31], none), ClipAhead::NotAhead);
  EXPECT_EQ(takeDecodedClip(LastIntroClip, paths[LastIntroClip], none), ClipAhead::NotAhead);  // not kept here
  stopClipDecoding();  // at once, with clip 40 perhaps still waiting
  EXPECT_EQ(takeDecodedClip(40, paths[40], none), ClipAhead::NotAhead);
}
}  // namespace
