// The RIFF/WAVE chunk walk: formats, skipped chunks and pad bytes, and the files that end the program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media_fixtures.h"
#include "shell/media/wav_reader.h"

using namespace media_fixtures;

namespace {

// The pattern i * 7 + 3, cut to a byte, makes neighbouring bytes differ, so a shifted or truncated
// copy is caught: bytes 0, 1 and 2 are 3, 10 and 17, and byte 37 wraps from 262 to 6.
Bytes dataBytes(size_t count) {
  Bytes data(count);
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  return data;
}

// Only the first data.size() bytes of the reader's shared scratch buffer are compared; bytes after
// them are never checked.
bool scratchStartsWith(const Bytes& data) {
  return std::memcmp(WavScratch, data.data(), data.size()) == 0;
}

class MediaWavReaderTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(MediaWavReaderTest, FormatsByDepthAndChannels) {
  struct Case {
    uint16_t channels, bits;
    ALenum format;
  };
  // Each of the four channel and depth pairs maps to its own OpenAL format, and byteCount is the
  // size of the data chunk.
  const Case cases[] = {{1, 8, AL_FORMAT_MONO8},
                        {2, 8, AL_FORMAT_STEREO8},
                        {1, 16, AL_FORMAT_MONO16},
                        {2, 16, AL_FORMAT_STEREO16}};
  for (const Case& c : cases) {
    const Bytes data = dataBytes(64);
    const WavClip clip = readWavFile(folder.write("clip.wav", wavFile(c.channels, 22050, c.bits, data)).c_str());
    EXPECT_EQ(clip.format, c.format) << c.channels << " channels, " << c.bits << " bits";
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.byteCount, 64);
    EXPECT_TRUE(scratchStartsWith(data));
  }
}

// RIFF pads each odd-sized chunk with one byte. A reader that skipped a chunk without its pad
// would read the next chunk id one byte off.
TEST_F(MediaWavReaderTest, ChunksBeforeDataAreSkippedWithTheirPadBytes) {
  const Bytes data = dataBytes(10);
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
  };
  const Case cases[] = {
      {"a 4-byte LIST chunk", {riffChunk("fmt ", fmtBody(1, 44100, 16)), riffChunk("LIST", dataBytes(4)),
                               riffChunk("data", data)}},
      {"an odd chunk and its pad byte", {riffChunk("fmt ", fmtBody(1, 44100, 16)), riffChunk("junk", dataBytes(5)),
                                         riffChunk("fact", dataBytes(3)), riffChunk("data", data)}},
      {"an odd fmt chunk", {riffChunk("fmt ", [] { Bytes b = fmtBody(1, 44100, 16); b.push_back(0); return b; }()),
                            riffChunk("data", data)}},
  };
  for (const Case& c : cases) {
    // Clearing the scratch first keeps bytes left by the case before from matching.
    std::memset(WavScratch, 0, 64);
    const WavClip clip = readWavFile(folder.write("clip.wav", riffFile(c.chunks)).c_str());
    EXPECT_EQ(clip.byteCount, 10) << c.name;
    EXPECT_TRUE(scratchStartsWith(data)) << c.name;
  }
}

// A 7-byte data chunk reports 7 bytes: its pad byte is not counted.
TEST_F(MediaWavReaderTest, OddDataChunkKeepsItsLastByte) {
  const Bytes data = dataBytes(7);
  const WavClip clip = readWavFile(folder.write("clip.wav", wavFile(1, 8000, 8, data)).c_str());
  EXPECT_EQ(clip.byteCount, 7);
  EXPECT_TRUE(scratchStartsWith(data));
}

// The file lies under a lowercase sounds folder but is asked for under Sounds.
TEST_F(MediaWavReaderTest, SoundsFolderIsFoundWhateverItsCase) {
  folder.write("sounds/CountNumClick.wav", wavFile(1, 44100, 16, dataBytes(4)));
  EXPECT_EQ(readWavFile(folder.file("Sounds/CountNumClick.wav").c_str()).byteCount, 4);
}

// --- files that end the program ----------------------------------------------------------------

struct BadWav {
  const char* name;
  Bytes bytes;
  int32_t stopNumber;  // every halt's log line names the file
};

// A RIFF file whose first chunk is the given fmt body, followed by the given chunks.
Bytes withFmt(const Bytes& fmt, const std::vector<Bytes>& rest) {
  std::vector<Bytes> chunks = {riffChunk("fmt ", fmt)};
  chunks.insert(chunks.end(), rest.begin(), rest.end());
  return riffFile(chunks);
}

// Works on a copy: the four-letter tag overwrites the bytes at offset, where 0 holds RIFF, 8 holds
// WAVE and 12 holds the first chunk id.
Bytes replaced(Bytes bytes, size_t offset, const std::string& text) {
  std::memcpy(bytes.data() + offset, text.data(), text.size());
  return bytes;
}

// A chunk header claiming size bytes, with fewer behind it.
Bytes claimedChunk(const std::string& id, uint32_t size) {
  // Only 16 body bytes follow the 8-byte header, so a claimed size of 17 already runs one byte
  // past the end of the file.
  Bytes chunk;
  append(chunk, id);
  putLittle32(chunk, size);
  append(chunk, dataBytes(16));
  return chunk;
}

std::vector<BadWav> badWavs() {
  const Bytes mono16 = fmtBody(1, 44100, 16);
  const Bytes good = wavFile(1, 44100, 16, dataBytes(8));
  // Each bad file changes one thing in an otherwise well-formed clip, so its stop number comes
  // from that fault alone.
  return {
      {"shorter than its header", Bytes(good.begin(), good.begin() + 12), 4006},
      {"not RIFF", replaced(good, 0, "RIFX"), 4007},
      {"not WAVE", replaced(good, 8, "AVI "), 4008},
      {"fmt not first", replaced(good, 12, "LIST"), 4009},
      {"fmt of 82 bytes", withFmt(Bytes(82, 0), {riffChunk("data", dataBytes(4))}), 4010},
      {"fmt cut short", Bytes(good.begin(), good.begin() + 30), 4011},
      {"16 bits, 3 channels", wavFile(3, 44100, 16, dataBytes(6)), 4012},
      {"24 bits", wavFile(1, 44100, 24, dataBytes(6)), 4002},
      {"32 bits", wavFile(2, 44100, 32, dataBytes(8)), 4002},
      {"fmt too short for its depth", withFmt(Bytes(4, 1), {riffChunk("data", dataBytes(4))}), 4002},
      {"nothing after fmt", withFmt(mono16, {}), 4013},
      {"no data chunk", withFmt(mono16, {riffChunk("LIST", dataBytes(4))}), 4016},
      {"skipped chunk larger than the recording", withFmt(mono16, {claimedChunk("LIST", 26460002)}), 4014},
      {"data larger than the recording", withFmt(mono16, {claimedChunk("data", 26460002)}), 4017},
      {"skipped chunk beyond the file", withFmt(mono16, {claimedChunk("LIST", 17)}), 4003},
      {"data beyond the file", withFmt(mono16, {claimedChunk("data", 1000)}), 4003},
      {"chunk size with the top bit set", withFmt(mono16, {claimedChunk("LIST", 0xFFFFFFF0u)}), 4022},
      {"data size with the top bit set", withFmt(mono16, {claimedChunk("data", 0x80000000u)}), 4022},
      {"fmt size with the top bit set", [] {
         Bytes b = wavFile(1, 44100, 16, dataBytes(4));
         // Byte 19 is the top byte of the little-endian fmt size field at bytes 16 to 19, so this
         // sets that size's top bit.
         b[19] = 0x80;
         return b;
       }(), 4022},
  };
}

using MediaWavReaderDeathTest = MediaWavReaderTest;

TEST_F(MediaWavReaderDeathTest, BadFilesEndTheProgramWithTheirStopNumber) {
  for (const BadWav& bad : badWavs()) {
    // Every case overwrites the same bad.wav, and the expected line is a regular expression that
    // matches the file's full path.
    const std::string path = folder.write("bad.wav", bad.bytes);
    const std::string line =
        "stopNumber=" + std::to_string(bad.stopNumber) + " errorHint=0 .*bad.wav";
    EXPECT_EXIT(readWavFile(path.c_str()), ::testing::ExitedWithCode(bad.stopNumber % 250), line) << bad.name;
  }
}

// A missing file stops with 4005, while a name too long for the reader stops with 4004 before any
// file is opened.
TEST_F(MediaWavReaderDeathTest, MissingFileAndOverlongName) {
  EXPECT_EXIT(readWavFile(folder.file("missing.wav").c_str()), ::testing::ExitedWithCode(4005 % 250),
              "stopNumber=4005 errorHint=0 .*missing.wav");
  // The folder's path is added in front of WavNameCapacity letters, so the whole name is longer
  // than the capacity.
  const std::string longName = folder.file(std::string(WavNameCapacity, 'w'));
  EXPECT_EXIT(readWavFile(longName.c_str()), ::testing::ExitedWithCode(4004 % 250), "stopNumber=4004 errorHint=0");
}

}  // namespace
