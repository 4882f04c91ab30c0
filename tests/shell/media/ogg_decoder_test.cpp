// Ogg Vorbis decoding through libvorbisfile on clips encoded here, and the clips that end the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media_fixtures.h"
#include "ogg_fixture.h"
#include "shell/media/sound_engine.h"

using namespace media_fixtures;

namespace {

// Each test gets its own temporary folder and a 1 MiB (1 << 20 bytes) buffer to decode into.
class MediaOggDecoderTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::vector<uint8_t> destination = std::vector<uint8_t>(1 << 20);
};

TEST_F(MediaOggDecoderTest, WholeClipInFormatAndRate) {
  struct Case {
    int channels;
    long rate, frames;
    ALenum format;
  };
  // The expected sizes are frames x channels x 2: 8820, 40000 and 200000 bytes, all within the 1
  // MiB buffer.
  const Case cases[] = {{1, 44100, 4410, AL_FORMAT_MONO16}, {2, 22050, 10000, AL_FORMAT_STEREO16},
                        {1, 48000, 100000, AL_FORMAT_MONO16}};
  for (const Case& c : cases) {
    const std::string path = folder.write("clip.ogg", oggFile(c.channels, c.rate, c.frames));
    int32_t bytes = -1, rate = 0;
    ALenum format = 0;
    decodeOggFile(path.c_str(), destination.data(), static_cast<int32_t>(destination.size()), bytes, rate, format);
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(bytes, c.frames * c.channels * 2) << c.frames << " frames";
    // The sine at half scale comes back at about half scale.
    int16_t peak = 0;
    // The decoded bytes are read as 16-bit samples to find the largest positive one.
    for (int32_t i = 0; i < bytes / 2; ++i) {
      peak = std::max<int16_t>(peak, reinterpret_cast<const int16_t*>(destination.data())[i]);
    }
    // The 1500 margin leaves room for the codec's loss.
    EXPECT_NEAR(peak, 16384, 1500);
  }
}

// The file lies in lowercase "sounds" but is asked for as "Sounds"; 441 mono frames still decode
// to 882 bytes.
TEST_F(MediaOggDecoderTest, SoundsFolderIsFoundWhateverItsCase) {
  folder.write("sounds/fluteC2.ogg", oggFile(1, 44100, 441));
  int32_t bytes = 0, rate = 0;
  ALenum format = 0;
  decodeOggFile(folder.file("Sounds/fluteC2.ogg").c_str(), destination.data(),
                static_cast<int32_t>(destination.size()), bytes, rate, format);
  EXPECT_EQ(bytes, 882);
}

using MediaOggDecoderDeathTest = MediaOggDecoderTest;

// The static buffer is made once and reused; the capacity passed can be smaller than the buffer,
// which is how a clip gets treated as too long.
void decodeWithCapacity(const std::string& path, int32_t capacity) {
  static std::vector<uint8_t> destination(1 << 20);
  int32_t bytes = 0;
  int32_t rate = 0;
  ALenum format = 0;
  decodeOggFile(path.c_str(), destination.data(), capacity, bytes, rate, format);
}

TEST_F(MediaOggDecoderDeathTest, BadClipsEndTheProgramNamingTheFile) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t capacity;
    int32_t stopNumber;
  };
  // The exit codes are the stop numbers modulo 250: 24, 26 and 27. 1001 mono frames need 2002
  // bytes, two more than the capacity of 2000.
  const Case cases[] = {
      {"not Ogg", std::vector<uint8_t>(5000, 'x'), 1 << 20, 4024},
      {"longer than the buffer", oggFile(1, 44100, 1001), 2000, 4026},
      {"three channels", oggFile(3, 44100, 1000), 1 << 20, 4027},
  };
  for (const Case& c : cases) {
    const std::string path = folder.write("bad.ogg", c.bytes);
    // Each bad clip overwrites the same "bad.ogg", and every message must name it.
    EXPECT_EXIT(decodeWithCapacity(path, c.capacity), ::testing::ExitedWithCode(c.stopNumber % 250),
        "stopNumber=" + std::to_string(c.stopNumber) + " errorHint=0 .*bad.ogg")
        << c.name;
  }
  // A missing file stops with 4023, exit code 23.
  EXPECT_EXIT(decodeWithCapacity(folder.file("missing.ogg"), 100), ::testing::ExitedWithCode(4023 % 250), "stopNumber=4023 errorHint=0 .*missing.ogg");
}

// The decode that threads run ahead gives what the halting decode gives: the same samples, or the stop number
// that the halting decode ends the program with.
TEST_F(MediaOggDecoderTest, ClipDecodeAgreesWithTheWholeFileDecode) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t stopNumber;
  };
  const Case cases[] = {
      {"mono", oggFile(1, 44100, 4410), 0},
      {"stereo", oggFile(2, 22050, 10000), 0},
      {"not Ogg", std::vector<uint8_t>(5000, 'x'), 4024},
      {"three channels", oggFile(3, 44100, 1000), 4027},
  };
  for (const Case& c : cases) {
    const std::string path = folder.write("clip.ogg", c.bytes);
    std::vector<uint8_t> samples(7, 0xAB);  // a clip's samples replace what was there
    int32_t rate = 0;
    ALenum format = 0;
    // The samples vector starts with 7 bytes of 0xAB, so a success must leave exactly the decoded
    // bytes in it.
    ASSERT_EQ(decodeOggClip(path.c_str(), samples, rate, format), c.stopNumber) << c.name;
    if (c.stopNumber != 0) continue;
    int32_t bytes = 0, wholeRate = 0;
    ALenum wholeFormat = 0;
    decodeOggFile(path.c_str(), destination.data(), static_cast<int32_t>(destination.size()), bytes, wholeRate,
                  wholeFormat);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + bytes), samples) << c.name;
    EXPECT_EQ(rate, wholeRate) << c.name;
    EXPECT_EQ(format, wholeFormat) << c.name;
  }
  std::vector<uint8_t> samples;
  int32_t rate = 0;
  ALenum format = 0;
  // A missing file gives 4023, the number the halting decode ends the program with.
  EXPECT_EQ(decodeOggClip(folder.file("missing.ogg").c_str(), samples, rate, format), 4023);
}

TEST_F(MediaOggDecoderDeathTest, NameLongerThanItsBufferIsRefusedBeforeAnything) {
  // The folder path makes the full name longer than OggNameCapacity characters.
  const std::string path = folder.file(std::string(OggNameCapacity, 'o'));
  // The file does not exist, yet the stop is 4028 rather than 4023, so the name's length is
  // refused before any opening is tried.
  EXPECT_EXIT(loadOggFile(path.c_str(), 0), ::testing::ExitedWithCode(4028 % 250), "stopNumber=4028 errorHint=0 ");
}

}  // namespace
