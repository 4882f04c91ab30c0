// The generator's writers against the program's own readers: packs through the pack reader, WAV files
// through the sound engine's WAV reader, Ogg files through its Vorbis decoder; and the small pieces of
// arithmetic whose faults would spoil every file (pixel conversion, up-sampling, the sound plan).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/media/image_pack.h"
#include "shell/media/sound_engine.h"
#include "shell/media/sound_names.h"
#include "shell/media/wav_reader.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/instrument_renderer.h"
#include "tools/lesson_files.h"
#include "tools/ogg_writer.h"
#include "tools/pack_writer.h"
#include "tools/raster.h"
#include "tools/sound_set.h"
#include "tools/tone_synthesis.h"
#include "tools/tunes.h"
#include "tools/wav_writer.h"

using tools_fixtures::TempFolder;

namespace {

// Each byte is the top eight bits of a linear congruential state advanced once per byte, so the
// same seed always gives the same picture, and neighbouring bytes follow no pattern, unlike
// gradientImage.
RgbaImage noiseImage(int32_t width, int32_t height, uint32_t seed) {
  RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  uint32_t state = seed;
  for (uint8_t& byte : image.pixels) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 24);
  }
  return image;
}

// Byte i is i / 7 cut to eight bits: bytes 0 to 6 are 0, bytes 7 to 13 are 1, and byte 1792 (1792
// / 7 = 256) wraps back to 0, so the picture is runs of seven equal bytes.
RgbaImage gradientImage(int32_t width, int32_t height) {
  RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i / 7);
  return image;
}

// Packs whose streams end inside a block, run across one or several blocks, and lie side by side.
TEST(PackWriter, EveryImageReadsBackThroughTheProgramsReader) {
  struct Case {
    const char* name;
    std::vector<RgbaImage> images;
  };
  const std::vector<Case> cases = {
      {"one small picture", {gradientImage(3, 2)}},
      {"a picture larger than a block", {noiseImage(230, 100, 1)}},
      {"pictures that share and cross blocks",
       {gradientImage(119, 82), noiseImage(190, 210, 2), gradientImage(64, 64), noiseImage(20, 28, 3)}},
  };
  // One folder serves every case, and each case writes over the same file "pack" before opening
  // it.
  TempFolder folder("packs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> pack = encodeImagePack(c.images);
    // A pack is always whole blocks long, however its last stream ends.
    EXPECT_EQ(pack.size() % PackBlockBytes, 0u);
    EXPECT_EQ(std::string(pack.begin(), pack.begin() + PackMagicBytes), std::string(PackMagic));
    const std::string path = folder.file("pack");
    tools_fixtures::writeBytes(path, pack);
    openImagePack(path.c_str());
    for (const RgbaImage& image : c.images) {
      // Images are read back in the order they were encoded, with the caller giving each size; the
      // reader fills PackPixelBuffer, and the first width * height * 4 bytes must match.
      readPackedImage(image.width, image.height);
      EXPECT_EQ(std::memcmp(PackPixelBuffer, image.pixels.data(), image.pixels.size()), 0);
    }
    closeImagePack();
  }
}

TEST(PackWriter, SizeFieldIsPixelCountPlusStreamLengthRightAligned) {
  const RgbaImage image = gradientImage(3, 2);
  // The field is eight characters, right-aligned: the 3 x 2 picture has 6 pixels plus a stream of
  // 10 gives "16"; 1024 * 1024 = 1048576 plus 5000000 gives 6048576, seven digits behind one
  // blank.
  EXPECT_EQ(packSizeField(image, 10), "      16");
  EXPECT_EQ(packSizeField(noiseImage(1024, 1024, 0), 5000000), " 6048576");
}

TEST(WavWriter, ClipReadsBackThroughTheSoundEngine) {
  // Both ends of the int16 range are included, so a wrong sign or byte order shows up when the
  // data is compared.
  const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
  const std::vector<uint8_t> file = encodeWav(samples, SampleRate);
  // "fmt " the first chunk, of an even size; the data chunk's size even too.
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "fmt ");
  // RIFF sizes are little-endian, so byte 16 is the low byte of the fmt chunk's size, and its
  // parity is the parity of the whole size.
  EXPECT_EQ(file[16] % 2, 0);
  // Only the header and two bytes per sample: no padding and no extra chunks.
  EXPECT_EQ(file.size(), static_cast<size_t>(WavHeaderBytes) + 2 * samples.size());
  TempFolder folder("wav");
  tools_fixtures::writeBytes(folder.file("clip.wav"), file);
  const WavClip clip = readWavFile(folder.file("clip.wav").c_str());
  EXPECT_EQ(clip.format, AL_FORMAT_MONO16);
  EXPECT_EQ(clip.sampleRate, SampleRate);
  ASSERT_EQ(clip.byteCount, static_cast<int32_t>(2 * samples.size()));
  EXPECT_EQ(std::memcmp(WavScratch, samples.data(), 2 * samples.size()), 0);
}

TEST(OggWriter, ClipDecodesThroughTheSoundEngineAtItsLengthAndPitch) {
  const Clip tone = sineTone(440.0, 0.5, 0.6);
  const std::vector<uint8_t> file = encodeOgg(tone, SampleRate);
  // Encoding the same samples a second time must give identical bytes.
  EXPECT_EQ(file, encodeOgg(tone, SampleRate)) << "the same samples must give the same bytes";
  TempFolder folder("ogg");
  tools_fixtures::writeBytes(folder.file("clip.ogg"), file);
  std::vector<uint8_t> decoded(DecodeBufferBytes);
  int32_t byteCount = 0, rate = 0;
  ALenum format = 0;
  decodeOggFile(folder.file("clip.ogg").c_str(), decoded.data(), DecodeBufferBytes, byteCount, rate, format);
  EXPECT_EQ(format, AL_FORMAT_MONO16);
  EXPECT_EQ(rate, SampleRate);
  // Mono 16-bit keeps two bytes per sample, so 0.5 s at 44100 Hz must decode to 2 * 22050 bytes,
  // no more and no fewer.
  ASSERT_EQ(byteCount, static_cast<int32_t>(2 * tone.size()));
  // Lossy, but the wave is the same: compare the middle of the clip sample by sample.
  const int16_t* samples = reinterpret_cast<const int16_t*>(decoded.data());
  double worst = 0;
  // Only the middle half is compared. Each decoded sample is scaled back by 32767 and must lie
  // within 0.05 of a tone whose peak is 0.6.
  for (size_t i = tone.size() / 4; i < tone.size() * 3 / 4; ++i)
    worst = std::max(worst, std::fabs(samples[i] / 32767.0 - tone[i]));
  EXPECT_LT(worst, 0.05);
}

TEST(Raster, PremultipliedPixelsBecomeStraightAndEmptyOnesTakeTheNeighboursColour) {
  // Only pixel 0 of the 4 x 1 surface is painted, red at alpha 0.5; the surface stores it
  // premultiplied, so its red must be divided back out to 255 while its alpha stays near 128.
  cairo_surface_t* surface = createPictureSurface(4, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, 1.0, 0.0, 0.0, 0.5);
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  const RgbaImage image = imageFromSurface(surface);
  cairo_surface_destroy(surface);
  EXPECT_EQ(image.pixels[0], 255);
  EXPECT_EQ(image.pixels[1], 0);
  EXPECT_NEAR(image.pixels[3], 128, 1);
  // The transparent pixel next to it stays transparent but carries its red, not black.
  EXPECT_EQ(image.pixels[7], 0);
  // Byte 4 is the red of pixel 1, which was never painted.
  EXPECT_EQ(image.pixels[4], 255);
}

// The speech from 16,000 Hz at the clip rate: a tone of the speech's band keeps its wave, length and level.
TEST(ToneSynthesis, ResampledSpeechKeepsItsWave) {
  constexpr int32_t SpeechSampleRate = 16000;
  for (double frequency : {200.0, 1000.0, 6000.0}) {
    SCOPED_TRACE(frequency);
    // 1600 samples at 16,000 Hz are 0.1 s, which at 44100 Hz must become 4410 samples; 6000 Hz
    // still lies below the speech rate's limit of 8000 Hz.
    std::vector<int16_t> slow(1600);
    for (size_t i = 0; i < slow.size(); ++i)
      slow[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * frequency * i / SpeechSampleRate));
    const Clip fast = resampleSpeech(slow, SpeechSampleRate);
    ASSERT_EQ(fast.size(), 4410u);
    double worst = 0;
    // The 200 samples at each end are left out. The amplitude 16000 of an int16 becomes 16000 /
    // 32767, about 0.488, in the float clip.
    for (size_t i = 200; i < fast.size() - 200; ++i)
      worst = std::max(worst, std::fabs(fast[i] - 16000.0 / 32767 * std::sin(2 * M_PI * frequency * i / SampleRate)));
    EXPECT_LT(worst, 0.01);
  }
}

// The sound plan covers the sound bank's names once each and gives every family its pitch or number.
TEST(SoundPlan, EveryBankFileOnceWithItsFamilyAndValue) {
  const std::vector<SoundFilePlan> plans = planSoundFiles();
  std::map<std::string, SoundFilePlan> byName;
  // emplace returns false when a file name is already in the map, so each repeated name fails the
  // test under its own name.
  for (const SoundFilePlan& plan : plans) EXPECT_TRUE(byName.emplace(plan.fileName, plan).second) << plan.fileName;
  for (int32_t n = FirstSoundNumber; n <= LastSoundNumber; ++n)
    if (SoundFileNames[n][0] != '\0') {
      EXPECT_EQ(byName.count(SoundFileNames[n]), 1u) << SoundFileNames[n];
    }
  struct Expected {
    const char* name;
    SoundKind kind;
    int32_t value;
  };
  const Expected expected[] = {
      {"fluteC2.ogg", SoundKind::FluteNote, 3},      {"fluteA4.ogg", SoundKind::FluteNote, 36},
      {"fluteC7.ogg", SoundKind::FluteNote, 63},     {"maleA4.ogg", SoundKind::MaleNote, 36},
      {"maleDes2.ogg", SoundKind::MaleNote, 4},      {"maleBes5.ogg", SoundKind::MaleNote, 49},
      {"sinusA4.ogg", SoundKind::SineNote, 36},      {"ChordC.ogg", SoundKind::Chord, 0},
      {"ChordBm7.ogg", SoundKind::Chord, 59},        {"CountLetClick.wav", SoundKind::Click, 5},
      {"CountNumClick1.wav", SoundKind::SpokenCount, 1}, {"CountNumClick16.wav", SoundKind::SpokenCount, 16},
      {"CountNumClickCount.wav", SoundKind::SpokenSyllable, 0}, {"CountNumClickLet.wav", SoundKind::SpokenSyllable, 5},
      {"ZibboFeedbackFantastic.ogg", SoundKind::TeacherFeedback, 5},
      {"SinusDown.ogg", SoundKind::FallingSine, 0},  {"emptySoundWav.wav", SoundKind::Silence, 0},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    ASSERT_EQ(byName.count(e.name), 1u);
    // The ASSERT above guarantees the name is present, so operator[] here never inserts a default
    // plan.
    EXPECT_EQ(byName[e.name].kind, e.kind);
    EXPECT_EQ(byName[e.name].value, e.value);
  }
}

// A reused synthesiser would carry reverb tails and block phases from one clip into the next.
TEST(InstrumentRenderer, AClipDoesNotDependOnWhatWasRenderedBefore) {
  InstrumentRenderer renderer;
  openInstrumentRenderer(renderer);
  // One A4 (key 69) at velocity 100, from 0 to 0.5 s, with no detune given.
  const std::vector<NoteEvent> note = {{0.0, 0.5, MelodyChannel, 69, 100}};
  const Clip first = renderPerformance(renderer, {{MelodyChannel, Flute}}, note, 1.0);
  // The loading song on violin and piano runs between the two flute clips, and its result is
  // thrown away; it exists only to leave state behind.
  renderPerformance(renderer, {{MelodyChannel, Violin}, {AccompanimentChannel, AcousticGrandPiano}},
                    loadingSongEvents(), 3.3);
  const Clip again = renderPerformance(renderer, {{MelodyChannel, Flute}}, note, 1.0);
  closeInstrumentRenderer(renderer);
  ASSERT_EQ(first.size(), again.size());
  // Every float sample must be exactly equal, not merely close.
  EXPECT_TRUE(first == again);
  // This keeps the equality above from passing between two silent clips.
  EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.01f) << "the flute is silent";
}

TEST(LessonTexts, EveryLineEndsInCrLf) {
  for (int32_t lesson : GeneratedLessons) {
    for (int32_t file = 0; file < LessonFileCount; ++file) {
      const std::string text = lessonFileText(lesson, static_cast<LessonFile>(file));
      // The trace shows lesson * 10 + file, so lesson 3, file 2 reads as 32.
      SCOPED_TRACE(lesson * 10 + file);
      // An empty text would make size() - 2 wrap around in the substr below.
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
          // Every '\n' in the text, not only the last one, must have a '\r' directly before it.
          EXPECT_EQ(text[i - 1], '\r') << "at " << i;
        }
    }
  }
}

}  // namespace
