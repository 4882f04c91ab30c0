// The build's generated data folder read back through the program's own readers: every picture of every
// pack by the pack reader at the size its loader asks for, every sound file by the sound engine's
// decoders (note clips at their note's pitch), every lesson by the lesson loader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "notation/exercise_parts.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/globals.h"
#include "shell/media/image_pack.h"
#include "shell/media/pack_contents.h"
#include "shell/media/sound_engine.h"
#include "shell/media/sound_names.h"
#include "shell/media/wav_reader.h"
#include "intro/intro_clips.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/data_generator.h"
#include "tools/folder_layout.h"
#include "tools/narration.h"
#include "tools/picture_packs.h"
#include "tools/sound_set.h"
#include "tools/tone_synthesis.h"

namespace {

const std::string GeneratedFolder = std::string(PELMORA_GENERATED_DATA_FOLDER) + "/";

// Pixels a picture must show at least (alpha above one half), so that it is no empty square.
constexpr int32_t LeastVisiblePixels = 40;

int32_t visiblePixels(int32_t width, int32_t height) {
  int32_t count = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(width) * height; ++i) count += PackPixelBuffer[i * 4 + 3] > 128;
  return count;
}

// Reads a pack image by image with the sizes given; returns the visible pixels of each.
std::vector<int32_t> readWholePack(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& sizes) {
  const DataFolderLayout layout = programFolderLayout();
  const std::string path = GeneratedFolder + layout.imagesFolder + name;
  std::vector<int32_t> visible;
  openImagePack(path.c_str());
  for (const auto& [width, height] : sizes) {
    readPackedImage(width, height);
    visible.push_back(visiblePixels(width, height));
  }
  closeImagePack();
  // The pack ends where its last image ends, padded to a whole block.
  const auto length = std::filesystem::file_size(path);
  EXPECT_EQ(length % PackBlockBytes, 0u) << name;
  return visible;
}

// The packs the program reads at start-up, by its own tables; every picture draws something, except
// the key-signature picture of C major, which has no accidentals.
TEST(GeneratedData, StartupPacksReadBackAtTheProgramsSizes) {
  for (const PackContents* pack : StartupPacks) {
    SCOPED_TRACE(pack->name);
    std::vector<std::pair<int32_t, int32_t>> sizes;
    std::vector<int32_t> entries;
    for (int32_t r = 0; r < pack->runCount; ++r)
      for (int32_t i = 0; i < pack->runs[r].count; ++i) {
        sizes.push_back({pack->runs[r].width, pack->runs[r].height});
        entries.push_back(pack->runs[r].firstEntry + i);
      }
    const std::vector<int32_t> visible = readWholePack(pack->name, sizes);
    for (size_t i = 0; i < visible.size(); ++i) {
      const bool emptyByDesign = pack == &Images7Contents && entries[i] == 2;
      if (!emptyByDesign) {
        EXPECT_GE(visible[i], LeastVisiblePixels) << "entry " << entries[i];
      }
    }
  }
}

bool isStartupPack(const std::string& name) {
  for (const PackContents* pack : StartupPacks)
    if (name == pack->name) return true;
  return false;
}

TEST(GeneratedData, EveryOtherPackReadsBack) {
  for (const PackPlan& plan : planPicturePacks()) {
    if (isStartupPack(plan.name)) continue;
    SCOPED_TRACE(plan.name);
    std::vector<std::pair<int32_t, int32_t>> sizes;
    for (const PackPicture& picture : plan.pictures) sizes.push_back({picture.width, picture.height});
    const std::vector<int32_t> visible = readWholePack(plan.name, sizes);
    for (size_t i = 0; i < visible.size(); ++i) EXPECT_GE(visible[i], LeastVisiblePixels) << "picture " << i;
  }
}

// --- sounds ---------------------------------------------------------------------------------------
struct DecodedClip {
  std::vector<int16_t> samples;
  int32_t rate = 0;
  ALenum format = 0;
};

DecodedClip decodeSound(const std::string& fileName) {
  // The program looks the files up under "Sounds/"; the generator writes its sounds folder, and the
  // platform layer's lookup must lead from one to the other.
  const std::string path = GeneratedFolder + SoundFolderName + fileName;
  DecodedClip clip;
  if (fileName.size() > 4 && fileName.compare(fileName.size() - 4, 4, ".wav") == 0) {
    const WavClip wav = readWavFile(path.c_str());
    clip.rate = wav.sampleRate;
    clip.format = wav.format;
    const int16_t* samples = reinterpret_cast<const int16_t*>(WavScratch);
    clip.samples.assign(samples, samples + wav.byteCount / 2);
    return clip;
  }
  static std::vector<uint8_t> decoded(DecodeBufferBytes);
  int32_t byteCount = 0;
  decodeOggFile(path.c_str(), decoded.data(), DecodeBufferBytes, byteCount, clip.rate, clip.format);
  const int16_t* samples = reinterpret_cast<const int16_t*>(decoded.data());
  clip.samples.assign(samples, samples + byteCount / 2);
  return clip;
}

int32_t peakOf(const std::vector<int16_t>& samples) {
  int32_t peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
  return peak;
}

std::vector<float> asFloats(const std::vector<int16_t>& samples) {
  std::vector<float> floats(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) floats[i] = samples[i] / 32768.0f;
  return floats;
}

TEST(GeneratedData, EverySoundDecodesAtTheProgramsRateAndFitsItsBuffer) {
  for (const SoundFilePlan& plan : planSoundFiles()) {
    SCOPED_TRACE(plan.fileName);
    const DecodedClip clip = decodeSound(plan.fileName);
    EXPECT_EQ(clip.rate, clipRateOf(plan.kind));
    EXPECT_EQ(clip.format, AL_FORMAT_MONO16);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_LT(clip.samples.size() * 2, static_cast<size_t>(DecodeBufferBytes)) << "must fit the decode buffer";
    if (plan.kind == SoundKind::Silence) {
      EXPECT_EQ(peakOf(clip.samples), 0);
      continue;
    }
    EXPECT_GT(peakOf(clip.samples), 6000) << "too quiet";
  }
}

bool isNoteClip(SoundKind kind) {
  return kind == SoundKind::FluteNote || kind == SoundKind::MaleNote || kind == SoundKind::SineNote;
}

// Every note of every voice at its tempered pitch: the SoundFont's samples are a few cents off (the
// flute about 8 cents sharp), and an ear-training program must not teach that.
constexpr double HeldFromSeconds = 0.3;   // past the attack ..
constexpr double HeldToSeconds = 1.75;    // .. up to the release

TEST(GeneratedData, EveryNoteSoundsAtItsPitch) {
  double worst = 0.0;
  for (const SoundFilePlan& plan : planSoundFiles()) {
    if (!isNoteClip(plan.kind)) continue;
    SCOPED_TRACE(plan.fileName);
    const double expected = noteIndexFrequency(plan.value);
    const double pitch = tools_fixtures::heldPitch(asFloats(decodeSound(plan.fileName).samples), expected,
                                                      HeldFromSeconds, HeldToSeconds);
    ASSERT_GT(pitch, 0.0) << "no steady pitch near " << expected << " Hz";
    const double off = tools_fixtures::cents(pitch, expected);
    EXPECT_LE(std::fabs(off), tools_fixtures::AllowedNoteCents) << pitch << " Hz for " << expected << " Hz";
    worst = std::max(worst, std::fabs(off));
  }
  std::printf("the notes lie within %.2f cents of their pitches\n", worst);
}

// The notes of every voice and the chords share one loudness, low and high notes alike; when they were
// levelled by their peaks the chords sounded about 10 dB under a flute note.
constexpr double AllowedLoudnessSpreadDecibels = 3.0;

TEST(GeneratedData, NotesAndChordsSoundEquallyLoud) {
  double quietest = 0.0, loudest = -100.0;
  std::string quietestName, loudestName;
  for (const SoundFilePlan& plan : planSoundFiles()) {
    if (!isNoteClip(plan.kind) && plan.kind != SoundKind::Chord) continue;
    const double decibels = tools_fixtures::loudestSecondDecibels(asFloats(decodeSound(plan.fileName).samples));
    if (decibels < quietest) {
      quietest = decibels;
      quietestName = plan.fileName;
    }
    if (decibels > loudest) {
      loudest = decibels;
      loudestName = plan.fileName;
    }
  }
  std::printf("loudness from %.1f dB (%s) to %.1f dB (%s)\n", quietest, quietestName.c_str(), loudest,
              loudestName.c_str());
  EXPECT_LE(loudest - quietest, AllowedLoudnessSpreadDecibels)
      << quietestName << " at " << quietest << " dB, " << loudestName << " at " << loudest << " dB";
}

// The teacher speaks every clip a topic cues, each sentence ending before the narration is next stopped; the
// first twelve topics cue the clips 4 to 148 between them.
TEST(GeneratedData, EveryCuedNarrationClipIsSpokenWithinItsSlot) {
  const std::vector<NarrationLine> narration = planNarration();
  std::vector<int32_t> firstTopicsClips;
  for (const NarrationLine& line : narration) {
    SCOPED_TRACE(IntroClipFiles[line.clip]);
    if (line.topic <= 12) firstTopicsClips.push_back(line.clip);
    const DecodedClip clip = decodeSound(IntroClipFiles[line.clip]);
    ASSERT_FALSE(clip.samples.empty());
    const double seconds = static_cast<double>(clip.samples.size()) / clip.rate;
    EXPECT_LE(seconds, framesToSeconds(line.slotFrames)) << "outlasts its slot of " << line.slotFrames << " frames";
    EXPECT_GT(seconds, 0.5) << "too short to be the sentence \"" << line.text << "\"";
    EXPECT_GT(peakOf(clip.samples), 8000) << "too quiet";
  }
  std::vector<int32_t> expected;
  for (int32_t clip = FirstNarrationClip; clip <= 148; ++clip) expected.push_back(clip);
  EXPECT_EQ(firstTopicsClips, expected);
}

// Every spoken clip ends in a fade after the voice: its last samples fall smoothly to silence, never a cut
// while the voice still sounds (a cut clicks, and its last syllable is lost).
constexpr double EndFadeSeconds = 0.02;
constexpr int32_t SilentPeak = 330;    // of 32,767: 1 % of full scale
constexpr int32_t VoicedPeak = 3300;   // 10 %: the voice itself

TEST(GeneratedData, EverySpokenClipEndsInAFadeToSilence) {
  int32_t clips = 0;
  for (const SoundFilePlan& plan : planSoundFiles()) {
    if (sourceOfSound(plan.kind) != SoundSource::Speech) continue;
    SCOPED_TRACE(plan.fileName);
    const DecodedClip clip = decodeSound(plan.fileName);
    const size_t fade = static_cast<size_t>(EndFadeSeconds * clip.rate);
    ASSERT_GT(clip.samples.size(), 4 * fade);
    // The fade's quarters, from the voice's end to the clip's: each no louder than a whisper of the one before.
    std::vector<int32_t> quarters;
    for (size_t quarter = 0; quarter < 4; ++quarter) {
      const auto from = clip.samples.end() - static_cast<std::ptrdiff_t>(fade - quarter * fade / 4);
      quarters.push_back(peakOf(std::vector<int16_t>(from, from + static_cast<std::ptrdiff_t>(fade / 4))));
    }
    EXPECT_LT(quarters[0], VoicedPeak) << "the voice still sounds in the clip's last " << EndFadeSeconds << " s";
    for (size_t quarter = 1; quarter < 4; ++quarter) EXPECT_LE(quarters[quarter], std::max(quarters[quarter - 1], SilentPeak));
    EXPECT_LT(quarters[3], SilentPeak);
    ++clips;
  }
  EXPECT_GT(clips, 280);
}

// The sound bank's every name has its file, found the way the program looks for it.
TEST(GeneratedData, EveryBankNameHasItsFile) {
  for (int32_t n = FirstSoundNumber; n <= LastSoundNumber; ++n) {
    if (SoundFileNames[n][0] == '\0') continue;
    const DataFolderLayout layout = programFolderLayout();
    EXPECT_TRUE(std::filesystem::exists(GeneratedFolder + layout.soundsFolder + SoundFileNames[n])) << SoundFileNames[n];
  }
}

TEST(GeneratedData, ResourceFilesIsThereAndEmpty) {
  const DataFolderLayout layout = programFolderLayout();
  const std::filesystem::path folder = GeneratedFolder + layout.resourceFolder;
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the users, timeline and score files are the program's own";
}

// A run asks the disk for the room the folder takes before its work: a figure below it lets a run start that the
// disk cannot finish.
TEST(GeneratedData, TheRoomARunAsksForHoldsTheFolder) {
  uint64_t taken = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GeneratedFolder)) {
    struct stat status {};
    ASSERT_EQ(lstat(entry.path().c_str(), &status), 0) << entry.path();
    taken += static_cast<uint64_t>(status.st_blocks) * 512;
  }
  EXPECT_LE(taken, GeneratedFolderBytes) << "raise GeneratedFolderBytes";
}

// On any disk each file and folder takes whole blocks: what the folder takes in blocks of 1 KiB to 1 MiB (ext4's
// clusters reach that) stays within the room a run asks of a disk with such blocks.
TEST(GeneratedData, TheRoomARunAsksForHoldsTheFolderInAnyBlocks) {
  std::vector<uint64_t> sizes = {1};  // the folder itself: a folder takes a block at least
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GeneratedFolder)) {
    struct stat status {};
    ASSERT_EQ(lstat(entry.path().c_str(), &status), 0) << entry.path();
    sizes.push_back(S_ISDIR(status.st_mode) ? std::max<uint64_t>(static_cast<uint64_t>(status.st_size), 1)
                                            : static_cast<uint64_t>(status.st_size));
  }
  EXPECT_LE(sizes.size(), GeneratedFolderEntries) << "raise GeneratedFolderEntries";
  FolderEntries entries;
  entries.room = GeneratedFolderBytes;
  entries.files = GeneratedFolderEntries;
  for (const uint64_t block : {uint64_t{1} << 10, uint64_t{4} << 10, uint64_t{64} << 10, uint64_t{1} << 20}) {
    uint64_t taken = 0;
    for (const uint64_t size : sizes) taken += (size + block - 1) / block * block;
    EXPECT_LE(taken, roomNeeded(entries, block)) << "in blocks of " << block << " bytes";
  }
}

// --- lessons --------------------------------------------------------------------------------------
constexpr int32_t Tessituras[] = {1, 2, 3};  // low, medium, high
constexpr double AnyPitchSensitivity = 50.0;

TEST(GeneratedData, EveryLessonLoadsForEveryTessitura) {
  DataFolder = GeneratedFolder;
  PitchSensitivity = AnyPitchSensitivity;
  for (int32_t lesson : {IntroductionLesson, SelectNotesLesson, PelmoraTestLesson}) {
    for (int32_t tessitura : Tessituras) {
      SCOPED_TRACE(lesson * 10 + tessitura);
      ASSERT_TRUE(loadLessonFolder(lesson, tessitura));
      EXPECT_GT(SongNoteCount, 0);
      EXPECT_GT(SongChordCount, 0);
      EXPECT_GT(SongTempo, 0);
      EXPECT_GT(BeatsPerBar, 0);
      EXPECT_GT(ExercisePartCount, 0);
    }
  }
}

TEST(GeneratedData, TheTestLessonSpansTheGrid) {
  DataFolder = GeneratedFolder;
  PitchSensitivity = AnyPitchSensitivity;
  ASSERT_TRUE(loadLessonFolder(PelmoraTestLesson, 3));
  EXPECT_EQ(ExerciseType, PelmoraTestExercise);
  EXPECT_EQ(ExerciseParts[0].lowestPitch, 3);   // C2
  EXPECT_EQ(ExerciseParts[0].highestPitch, 51);  // C6
  EXPECT_EQ(SpeedFactor, 1.0);
}

TEST(GeneratedData, TheSingingLessonIsASongWithLyricsAndChords) {
  DataFolder = GeneratedFolder;
  PitchSensitivity = AnyPitchSensitivity;
  ASSERT_TRUE(loadLessonFolder(SelectNotesLesson, 3));
  EXPECT_EQ(ExerciseType, SongExercise);
  EXPECT_EQ(SongNoteCount, 42);
  EXPECT_EQ(SongNotes[0].lyric, "Twin-");
  EXPECT_EQ(SongNotes[0].noteIndex, 34);  // G4 for the high tessitura
  for (int32_t c = 0; c < SongChordCount; ++c) EXPECT_NE(SongChords[c].chordCode, 0) << "chord " << c;
  EXPECT_EQ(ExercisePartCount, 6);
  EXPECT_EQ(ExerciseParts[ExercisePartCount - 1].lastNote, SongNoteCount - 1);
}

}  // namespace
