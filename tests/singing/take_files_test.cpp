// The take analysis over a loaded take, the recording files (names, loading, the WAV export), the WAV loader of
// the sound engine beside a take, and the pitch command.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/media/wav_reader.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/toolkit_state.h"
#include "singing/block_analysis.h"
#include "singing/pitch_detector.h"
#include "singing/recording.h"
#include "singing/recording_files.h"
#include "tests/shell/media/media_fixtures.h"
#include "tests/singing/signals.h"
#include "tools/pitch/pitch_command.h"
#include "users/store/user_data.h"

namespace fs = std::filesystem;

namespace {

using media_fixtures::Bytes;

using media_fixtures::TempFolder;

// Reads the file whole in binary mode, so WAV bytes are compared exactly as they were written.
Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Copies the samples byte for byte, 2 bytes each, in the same layout the tests compare against
// RecordingBuffer with memcmp and std::equal.
Bytes bytesOf(const std::vector<int16_t>& samples) {
  Bytes bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}
// Assembles a little-endian 32-bit field. The top byte is widened to uint32_t before the 24-bit
// shift so that a byte of 0x80 or more does not shift into the sign of an int. For example, F4 07
// 00 00 gives 2036, the RIFF size of a 1000-sample export.
uint32_t little32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24; }

// A take of known notes: 0.5 s of silence, A3 for 1.5 s, 0.5 s of silence, E4 for 1.5 s on "o", then silence.
struct KnownTake {
  std::vector<int16_t> samples;
  struct Note {
    double frequency;
    // A note occupies the half-open sample range [from, to); checkKnownTake tests windows with to
    // <= n.to.
    int32_t from, to;  // samples
  };
  std::vector<Note> notes;
};
// Builds 22050 zero samples, A3 over samples 22050 to 88200, silence to 110250, E4 over 110250 to
// 176400, then 1000 zeros, for 177400 samples in all. The fixed seeds make every call return the
// same samples.
KnownTake knownTake() {
  KnownTake take;
  const int32_t second = 44100;
  take.samples.assign(second / 2, 0);
  // A jitter of 0 keeps each period at exactly Rate / f0, so every window inside the note has f0
  // as its true frequency. Breath noise and the 16000 peak keep their defaults.
  const signals::Voice a3 = signals::syntheticVoice(220.0, signals::Vowels[0], 3 * second / 2, 11, 0.0);
  take.notes.push_back({220.0, static_cast<int32_t>(take.samples.size()), static_cast<int32_t>(take.samples.size() + a3.samples.size())});
  take.samples.insert(take.samples.end(), a3.samples.begin(), a3.samples.end());
  take.samples.insert(take.samples.end(), second / 2, 0);
  const signals::Voice e4 = signals::syntheticVoice(329.63, signals::Vowels[3], 3 * second / 2, 12, 0.0);
  take.notes.push_back({329.63, static_cast<int32_t>(take.samples.size()), static_cast<int32_t>(take.samples.size() + e4.samples.size())});
  take.samples.insert(take.samples.end(), e4.samples.begin(), e4.samples.end());
  // The 1000 trailing zeros leave a partial block: 177400 / 2048 = 86 whole blocks, remainder
  // 1272.
  take.samples.insert(take.samples.end(), 1000, 0);
  return take;
}

// Checks the analysis globals against the take. The loop runs to RecordedBlocks inclusive, so it
// also covers the block whose window reaches past the last whole block.
void checkKnownTake(const KnownTake& take) {
  ASSERT_EQ(ExportSampleCount, static_cast<int32_t>(take.samples.size()));
  ASSERT_EQ(RecordedBlocks, static_cast<int32_t>(take.samples.size() / 2048));
  for (int32_t b = 0; b <= RecordedBlocks; ++b) {
    const int32_t from = 2048 * b, to = from + AnalysisWindowSamples;
    // BlockTime is the block's start converted from samples to milliseconds and rounded. Block 1
    // starts at 2048 / 44.1 = 46.44 and is stored as 46.
    EXPECT_EQ(BlockTime[b], static_cast<int32_t>(std::nearbyint(from / 44.1))) << b;
    bool silent = true;
    for (const KnownTake::Note& n : take.notes) {
      // Only windows that lie wholly inside a note are held to its pitch (within 5 cents), its
      // peak, and the position of that peak.
      if (from >= n.from && to <= n.to) {
        EXPECT_NEAR(signals::centsBetween(n.frequency, BlockFrequency[b]), 0.0, 5.0) << "block " << b;
        EXPECT_GT(BlockPeak[b], 10000) << b;
        EXPECT_EQ(BlockSilenceLevel[b], BlockPeak[b]) << b;
        // The peak lies at the window's largest excursion.
        int32_t largest = 0;
        for (int32_t i = from; i < to; ++i) largest = std::max(largest, std::abs(static_cast<int32_t>(take.samples[i])));
        // BlockPeakOffset counts from the window's first sample, not from the start of the take.
        EXPECT_EQ(std::abs(take.samples[from + BlockPeakOffset[b]]), largest) << b;
      }
      // A window that overlaps a note only partly is neither pitch-checked nor treated as silent,
      // so note edges stay unconstrained.
      if (to > n.from && from < n.to) silent = false;
    }
    if (silent) {
      EXPECT_EQ(BlockFrequency[b], NoPitchLowPeak) << b;
      EXPECT_EQ(BlockSilenceLevel[b], 0) << b;
      EXPECT_EQ(BlockPeak[b], 0) << b;
    }
  }
  // The entry one past the last checked block must be zero, which shows that the analysis clears
  // what lies beyond the take.
  EXPECT_EQ(BlockFrequency[RecordedBlocks + 1], 0.0);
  EXPECT_EQ(BlockTime[RecordedBlocks + 1], 0);
}

TEST(TakeAnalysis, KnownNotesInTheirBlocks) {
  const KnownTake take = knownTake();
  // What lies in the recording past the take is not part of it.
  std::fill(RecordingBuffer, RecordingBuffer + 300000, 30000);
  std::copy(take.samples.begin(), take.samples.end(), RecordingBuffer);
  BlockFrequency[200] = 123.0;
  analyseTake(static_cast<int32_t>(take.samples.size()));
  checkKnownTake(take);
  EXPECT_EQ(RecordingBuffer[take.samples.size()], 30000) << "the recording past the take stays as it was";
  EXPECT_EQ(BlockFrequency[200], 0.0);
  // RecordingBuffer is global, so it is zeroed again for the tests that follow.
  std::fill(RecordingBuffer, RecordingBuffer + 300000, 0);
}

TEST(TakeAnalysis, LengthInBlocks) {
  struct Case {
    int32_t samples, blocks;
  };
  // The cases show the block count is the number of whole 2048-sample blocks: 2047 gives 0, and
  // 4097 gives 2.
  const Case cases[] = {{0, 0}, {2047, 0}, {2048, 1}, {4097, 2}, {RecordingCapacity, MaxRecordedBlocks}};
  for (const Case& c : cases) EXPECT_EQ(recordedBlocksOf(c.samples), c.blocks) << c.samples;
  // A whole recording: blocks 0..6458, the last window running past the end of the recording into silence.
  std::fill(RecordingBuffer, RecordingBuffer + RecordingCapacity, 0);
  analyseTake(RecordingCapacity);
  EXPECT_EQ(ExportSampleCount, RecordingCapacity);
  EXPECT_EQ(RecordedBlocks, 6458);
  // 6458 × 2048 = 13225984 samples, and 13225984 / 44.1 = 299908.9, which rounds to 299909 ms.
  EXPECT_EQ(BlockTime[6458], 299909);
}

// --- files ---------------------------------------------------------------------------------------------------
class RecordingFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every recording path is built on DataFolder, so pointing it at the temporary folder keeps
    // the files inside it. The trailing slash is part of the prefix the path functions expect.
    DataFolder = folder.path().string() + "/";
    // User index 3 and lesson 2 produce the name Take-User3-Lesson2 used throughout these tests.
    CurrentUserIndex = 3;
    CurrentLesson = 2;
  }
  // Clears the part of the global buffer these tests write, including the -4321 sentinels.
  void TearDown() override { std::fill(RecordingBuffer, RecordingBuffer + 100000, 0); }
  TempFolder folder;
};

TEST_F(RecordingFilesTest, NamesFromTheUserIndexAndTheLesson) {
  EXPECT_EQ(recordingFilePath(), DataFolder + "ResourceFiles/Recordings/Take-User3-Lesson2.raw");
  EXPECT_EQ(recordingExportPath(), DataFolder + "ResourceFiles/Recordings/Take-User3-Lesson2.wav");
  // The arguments are the user index, then the lesson.
  EXPECT_EQ(recordingFileName(19, 1), "Take-User19-Lesson1.raw");
}

TEST_F(RecordingFilesTest, ShortLongAndOddFilesLoadAndAreAnalysed) {
  struct Case {
    const char* name;
    size_t bytes;
    int32_t samples;
  };
  const Case cases[] = {
      {"empty", 0, 0},
      {"short", 2 * 5000, 5000},
      {"odd", 2 * 5000 + 1, 5000},
      {"longer than the recording", 2 * static_cast<size_t>(RecordingCapacity) + 6, RecordingCapacity},
  };
  for (const Case& c : cases) {
    Bytes bytes(c.bytes);
    // The varied byte pattern means a shifted or partial copy would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
    folder.write("ResourceFiles/Recordings/Take-User3-Lesson2.raw", bytes);
    // A sentinel just past the expected length checks that loading writes no more samples than the
    // file holds; an odd trailing byte is dropped rather than half-written.
    if (c.samples < RecordingCapacity) RecordingBuffer[c.samples] = -4321;  // the sample after the take keeps it
    EXPECT_TRUE(loadRecording()) << c.name;
    EXPECT_EQ(ExportSampleCount, c.samples) << c.name;
    EXPECT_EQ(RecordedBlocks, recordedBlocksOf(c.samples)) << c.name;
    // Only the first 2 × samples bytes of the file are compared, since a file longer than the
    // recording is cut to RecordingCapacity.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 2 * static_cast<size_t>(c.samples),
                           reinterpret_cast<const uint8_t*>(RecordingBuffer)))
        << c.name;
    if (c.samples < RecordingCapacity) {
      EXPECT_EQ(RecordingBuffer[c.samples], -4321) << c.name;
    }
  }
}

TEST_F(RecordingFilesTest, KnownTakeLoadsIntoItsBlocks) {
  const KnownTake take = knownTake();
  // Written as a raw file, the same take must give the same block results as analysing it
  // directly, so loadRecording must also run the analysis.
  folder.write("ResourceFiles/Recordings/Take-User3-Lesson2.raw", bytesOf(take.samples));
  loadRecording();
  checkKnownTake(take);
}

// A missing or unreadable file is reported, and the take loaded before stays the take.
TEST_F(RecordingFilesTest, AMissingOrUnreadableRecordingIsReported) {
  // Sets up an earlier take of 5000 samples (5000 / 2048 = 2 blocks) that every failed load below
  // must leave in place.
  analyseTake(5000);
  // The temporary folder is empty at this point, so the file is missing.
  EXPECT_FALSE(loadRecording());
  fs::create_directories(recordingFilePath());
  EXPECT_FALSE(loadRecording());
  // A FIFO in the take's place is refused at once, never waited on.
  fs::remove(recordingFilePath());
  // The directory was removed first so that mkfifo can take its name.
  ASSERT_EQ(mkfifo(recordingFilePath().c_str(), 0600), 0);
  EXPECT_FALSE(loadRecording());
  EXPECT_EQ(ExportSampleCount, 5000);
  EXPECT_EQ(RecordedBlocks, 2);
}

// A FIFO in the recording's place is refused at once like a folder, without waiting for a writer (the alarm
// ends a reader that waits, and the case fails).
using RecordingFilesDeathTest = RecordingFilesTest;
TEST_F(RecordingFilesDeathTest, AFifoInPlaceOfTheRecordingIsRefusedAtOnce) {
  // mkfifo does not create parent directories, so the Recordings folder is made first.
  fs::create_directories(fs::path(recordingFilePath()).parent_path());
  ASSERT_EQ(mkfifo(recordingFilePath().c_str(), 0600), 0);
  // Runs in a child process. It exits 0 only if loadRecording returns false; if the call blocks on
  // the FIFO, the alarm kills the child and the exit code does not match.
  EXPECT_EXIT(
      {
        alarm(20);
        std::exit(loadRecording() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RecordingFilesTest, WavExportBytes) {
  // A ramp from -9000 upward, so every sample in the data chunk is distinct.
  for (int32_t i = 0; i < 1000; ++i) RecordingBuffer[i] = static_cast<int16_t>(i * 37 - 9000);
  struct Case {
    int32_t samples;
    uint32_t fileLength;
  };
  // The file length is the 44-byte header plus 2 bytes per sample: 44 + 2000 = 2044, and an empty
  // take gives the bare 44-byte header.
  for (const Case c : {Case{1000, 2044}, Case{0, 44}}) {
    ExportSampleCount = c.samples;
    const std::string path = folder.file("Exports/take1.wav");
    ASSERT_TRUE(exportRecordingWav(path));
    const Bytes file = readAll(path);
    ASSERT_EQ(file.size(), c.fileLength) << c.samples;
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(little32(file, 4), 2u * c.samples + 36);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    const Bytes format = {16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xac, 0, 0, 0x88, 0x58, 0x01, 0, 2, 0, 16, 0};
    // The 20 bytes after "fmt " are compared as a whole against the expected fmt chunk.
    EXPECT_TRUE(std::equal(format.begin(), format.end(), file.begin() + 16));
    EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "data");
    EXPECT_EQ(little32(file, 40), 2u * c.samples);
    EXPECT_EQ(std::memcmp(file.data() + 44, RecordingBuffer, 2 * static_cast<size_t>(c.samples)), 0);
    EXPECT_EQ(std::string(textOf(AlertLines.line1)), "File exported successfully to " + path);
    // A successful export leaves nothing at path + ".tmp"; the next test shows the export goes
    // through that name.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
}

TEST_F(RecordingFilesTest, AFailedExportKeepsTheEarlierFile) {
  ExportSampleCount = 10;
  const std::string path = recordingExportPath();
  folder.write("ResourceFiles/Recordings/Take-User3-Lesson2.wav", Bytes{1, 2, 3});
  // The temporary file cannot be made where a folder of its name stands.
  fs::create_directories(path + ".tmp");
  // The alert is cleared first, so an empty line afterwards means no success message was set.
  setAlert("", "", "");
  EXPECT_FALSE(exportRecordingWav(path));
  EXPECT_EQ(readAll(path), (Bytes{1, 2, 3}));
  EXPECT_TRUE(textOf(AlertLines.line1).empty());
}

// Whatever the umask, the export makes Recordings/ the user's alone and its WAV readable and writable by the user.
TEST_F(RecordingFilesTest, TheExportIsTheUsersWhateverTheUmask) {
  ExportSampleCount = 10;
  const fs::path recordings = fs::path(recordingExportPath()).parent_path();
  fs::create_directories(recordings.parent_path());
  // The masks range from none to 0777, which would strip every permission bit, so the export must
  // set the modes it requires itself instead of relying on the umask.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}, mode_t{0777}}) {
    // Removing the folder on each pass makes the export create it again under the mask being
    // tested.
    fs::remove_all(recordings);
    const mode_t before = umask(mask);
    const bool exported = exportRecordingWav(recordingExportPath());
    // The previous mask is restored before any assertion, so a failure does not leave it in place
    // for later tests.
    umask(before);
    ASSERT_TRUE(exported) << std::oct << mask;
    EXPECT_EQ(fs::status(recordings).permissions(), fs::perms::owner_all) << std::oct << mask;
    EXPECT_EQ(fs::status(recordingExportPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << std::oct << mask;
  }
}

TEST(WavLoader, AClipLeavesTheTakeInTheRecording) {
  TempFolder folder;
  Bytes wav(44 + 4000, 0);
  uint8_t header[RecordingWavHeaderBytes];
  // The header announces 2000 samples, which the 4000 bytes of 0x55 that follow supply in full.
  fillRecordingWavHeader(2000, header);
  std::copy(header, header + 44, wav.begin());
  for (size_t i = 44; i < wav.size(); ++i) wav[i] = 0x55;
  RecordingBuffer[0] = 1234;
  RecordingBuffer[1999] = -1234;
  const WavClip clip = readWavFile(folder.write("clip.wav", wav).c_str());
  EXPECT_EQ(clip.byteCount, 4000);
  EXPECT_EQ(RecordingBuffer[0], 1234);
  EXPECT_EQ(RecordingBuffer[1999], -1234);
  // The clip's bytes land in WavScratch, while the sentinels at both ends of the take's range in
  // RecordingBuffer stay as they were.
  EXPECT_EQ(WavScratch[0], 0x55);
  RecordingBuffer[0] = RecordingBuffer[1999] = 0;
}

// --- the pitch command ---------------------------------------------------------------------------------------
struct CommandRun {
  int status;
  std::string out, err;
};
CommandRun runCommand(std::vector<const char*> args) {
  // The program name is prepended as argv[0], as a shell would pass it.
  args.insert(args.begin(), "pelmora-pitch");
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  const int status = runPitchCommand(static_cast<int>(args.size()), args.data(), out, err);
  // Each temporary file is rewound, read to EOF and then closed, so both streams are complete when
  // the status returns.
  const auto text = [](FILE* f) {
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    std::fclose(f);
    return s;
  };
  return {status, text(out), text(err)};
}

TEST(PitchCommand, PrintsEveryBlockOfAWavOrARawTake) {
  TempFolder folder;
  // At 441 Hz the period is exactly 100 samples, so sample 25 falls on sin(π/2) and rounds to
  // 10000. The length 5 × 2048 + 100 = 10340 gives 5 whole blocks.
  const std::vector<int16_t> tone = signals::sine(441.0, 10000, 5 * 2048 + 100);
  Bytes wav(44);
  uint8_t header[RecordingWavHeaderBytes];
  fillRecordingWavHeader(static_cast<int32_t>(tone.size()), header);
  std::copy(header, header + 44, wav.begin());
  const Bytes samples = bytesOf(tone);
  wav.insert(wav.end(), samples.begin(), samples.end());
  for (const std::string& path : {folder.write("tone.wav", wav), folder.write("tone.raw", samples)}) {
    const CommandRun run = runCommand({path.c_str()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    int32_t block, time, peak, count = 0;
    double frequency;
    while (lines >> block >> time >> frequency >> peak) {
      EXPECT_EQ(block, count++);
      EXPECT_EQ(time, blockTimeOf(block));
      // Only blocks 0 to 3 are held to the tone's frequency and peak.
      if (block < 4) {
        EXPECT_NEAR(frequency, 441.0, 0.01) << path << " block " << block;
        EXPECT_EQ(peak, 10000);
      }
    }
    // Six lines come out: the 5 whole blocks plus the one after them, as in checkKnownTake's loop.
    EXPECT_EQ(count, 6) << path;
  }
  // Silence gives no pitch: 0.
  const CommandRun quiet = runCommand({folder.write("quiet.raw", Bytes(4096, 0)).c_str()});
  // 4096 zero bytes are 2048 samples, one block, so blocks 0 and 1 are printed at 0 and 46 ms,
  // with the frequency to three decimals.
  EXPECT_EQ(quiet.out, "0 0 0.000 0\n1 46 0.000 0\n");
}

TEST(PitchCommand, HelpAndErrors) {
  TempFolder folder;
  const CommandRun help = runCommand({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: pelmora-pitch FILE"), std::string::npos);
  // A missing file argument or an extra one gives status 2, while the file errors below give
  // status 1.
  EXPECT_EQ(runCommand({}).status, 2);
  EXPECT_EQ(runCommand({"a", "b"}).status, 2);

  // Starts from a valid 10-sample header and overwrites the bytes at offsets 22, 24 and 34 with
  // the given channels, rate and bits. The file is then padded to 64 bytes, which supplies the 20
  // data bytes the header announces.
  const auto wavWith = [](uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes wav(44, 0);
    uint8_t header[RecordingWavHeaderBytes];
    fillRecordingWavHeader(10, header);
    std::copy(header, header + 44, wav.begin());
    wav[22] = static_cast<uint8_t>(channels);
    std::memcpy(wav.data() + 24, &rate, 4);
    wav[34] = static_cast<uint8_t>(bits);
    wav.resize(64, 0);
    return wav;
  };
  Bytes noData = wavWith(1, 44100, 16);
  // Cutting the file to 36 bytes removes everything from the data chunk's header onward.
  noData.resize(36);
  const char cutRiff[] = "it begins with \"RIFF\" but is too short for a WAV header";
  const char notWave[] = "it begins with \"RIFF\" but is no WAVE file";
  struct Case {
    const char* name;
    Bytes file;
    const char* message;
  };
  const Case cases[] = {
      {"stereo.wav", wavWith(2, 44100, 16), "it has 2 channels, not 1"},
      {"rate.wav", wavWith(1, 48000, 16), "its rate is 48000 Hz, not 44100"},
      {"bits.wav", wavWith(1, 44100, 8), "it has 8 bits per sample, not 16"},
      {"nodata.wav", noData, "it has no data chunk"},
      // A file that begins with "RIFF" is never read as samples.
      {"riff.raw", Bytes{'R', 'I', 'F', 'F'}, cutRiff},
      {"riff11.raw", Bytes{'R', 'I', 'F', 'F', 3, 0, 0, 0, 'W', 'A', 'V'}, cutRiff},
      {"avi.raw", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, notWave},
  };
  for (const Case& c : cases) {
    const std::string path = folder.write(c.name, c.file);
    const CommandRun run = runCommand({path.c_str()});
    EXPECT_EQ(run.status, 1) << c.name;
    // Every error is one line on the error stream in the form "pelmora-pitch: PATH: MESSAGE", and
    // nothing is printed on the output.
    EXPECT_EQ(run.err, "pelmora-pitch: " + path + ": " + c.message + "\n") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// The command reads a regular file only, and says why it reads nothing else, without waiting on a FIFO or
// reading a device without end (the alarm ends a command that waits, and the case fails).
TEST(PitchCommand, OnlyARegularFileIsRead) {
  TempFolder folder;
  const std::string fifo = folder.file("fifo.raw");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(folder.file("folder.raw"));
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {folder.file("missing.wav"), "No such file or directory"},
      {folder.file("folder.raw"), "not a regular file"},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
  };
  alarm(20);
  for (const Case& c : cases) {
    const CommandRun run = runCommand({c.path.c_str()});
    EXPECT_EQ(run.status, 1) << c.path;
    EXPECT_EQ(run.err, "pelmora-pitch: " + c.path + ": " + c.message + "\n");
    EXPECT_EQ(run.out, "") << c.path;
  }
  alarm(0);
}

// At most what the analysis takes (300 s) is read, whatever the file's length; a WAV file whose data chunk runs
// past the end of the file is read as far as it goes, with a warning.
TEST(PitchCommand, ReadsAtMostWhatItAnalyses) {
  TempFolder folder;
  const size_t analysedBytes = 2 * static_cast<size_t>(RecordingCapacity);
  // resize_file extends each file with zeros after the few bytes written, so files of hundreds of
  // megabytes are cheap to make.
  const auto sparse = [&](const std::string& name, const Bytes& start, size_t length) {
    const std::string path = folder.write(name, start);
    fs::resize_file(path, length);
    return path;
  };
  uint8_t header[RecordingWavHeaderBytes];
  // The header claims 1000000 samples more than the analysis takes, and long.wav's length holds
  // that data chunk in full.
  fillRecordingWavHeader(RecordingCapacity + 1000000, header);
  const Bytes wavHeader(header, header + RecordingWavHeaderBytes);
  const std::string paths[] = {
      sparse("long.raw", Bytes(2, 7), analysedBytes + 20000000),
      sparse("long.wav", wavHeader, RecordingWavHeaderBytes + analysedBytes + 2000000),
      sparse("whole.raw", Bytes(2, 7), analysedBytes),
  };
  for (const std::string& path : paths) {
    const PitchCommandTake take = readTakeForPitch(path);
    EXPECT_EQ(take.error, "") << path;
    // All three files yield exactly RecordingCapacity samples: the extra length of the longer two
    // is not read.
    EXPECT_EQ(take.samples.size(), static_cast<size_t>(RecordingCapacity)) << path;
  }
  const CommandRun longRun = runCommand({paths[0].c_str()});
  EXPECT_EQ(longRun.err, "pelmora-pitch: " + paths[0] + ": only the first 300 s are analysed\n");
  // A raw file of exactly the analysed length gives no warning.
  EXPECT_EQ(runCommand({paths[2].c_str()}).err, "");

  // A data chunk that says 4096 samples in a file that holds 3000 of them.
  Bytes cut = wavHeader;
  // The header is rewritten to claim 4096 samples (8192 bytes), while only 3000 samples (6000
  // bytes) follow it.
  fillRecordingWavHeader(4096, header);
  std::copy(header, header + RecordingWavHeaderBytes, cut.begin());
  const Bytes samples = bytesOf(signals::sine(441.0, 10000, 3000));
  cut.insert(cut.end(), samples.begin(), samples.end());
  const std::string path = folder.write("cut.wav", cut);
  const PitchCommandTake take = readTakeForPitch(path);
  EXPECT_EQ(take.samples.size(), 3000u);
  const CommandRun run = runCommand({path.c_str()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "pelmora-pitch: " + path + ": its data chunk runs past the end of the file: read as far as it goes\n");
  // The cut file is still analysed and printed from block 0, with status 0.
  EXPECT_EQ(run.out.substr(0, 2), "0 ");
}

}  // namespace
