// The media unit against the real OpenAL and OpenGL under the rig: the sound bank's whole sequence,
// tones and sources in OpenAL, pack textures and the image loading steps, the figure on the screen.
#include <AL/al.h>
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "ogg_fixture.h"
#include "shell/globals.h"
#include "shell/media/figure.h"
#include "shell/media/image_pack.h"
#include "shell/media/image_steps.h"
#include "shell/media/packed_texture.h"
#include "shell/media/picture_batch.h"
#include "shell/media/picture_sets.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/startup.h"
#include "shell/window_projection.h"

using namespace media_fixtures;

namespace {

// One window size serves the window made in main, the projection of the picture test and the
// figure fixture's orthographic projection, so vertex coordinates and the pixels read back line
// up.
constexpr int WindowWidth = 1124;
constexpr int WindowHeight = 765;

// Gives a buffer's size in bytes as OpenAL reports it; the -1 stays if the query writes nothing,
// so it cannot pass for an empty buffer's 0.
ALint bufferSize(ALuint buffer) {
  ALint size = -1;
  alGetBufferi(buffer, AL_SIZE, &size);
  return size;
}

// --- the sound bank ------------------------------------------------------------------------------

// Every sound's clip has its own length, so that a buffer shows which file it holds: sound n is an
// Ogg clip of 100 x n mono frames or a WAV clip of 4 x n bytes.
int32_t expectedBytes(int32_t n) {
  // An Ogg clip's 100 x n mono frames decode to 16-bit samples, two bytes each, hence 200 x n; a
  // WAV clip holds its 4 x n data bytes as they are. For n = 34, "fluteA4.ogg", this gives 6800.
  return std::string_view(SoundFileNames[n]).ends_with(".wav") ? 4 * n : 200 * n;
}

// One temporary data folder is built for the whole suite and shared by its tests, including the
// death tests that reuse this fixture.
class MediaSoundBankRigTest : public ::testing::Test {
 protected:
  // Writes one clip per named sound number, so each buffer's size later shows which file went into
  // it.
  static void SetUpTestSuite() {
    data = new TempFolder;
    // The bank names the folder "Sounds/"; the files lie in "sounds/" as the folder paths name it.
    for (int32_t n = FirstSoundNumber; n <= LastSoundNumber; ++n) {
      const std::string file = SoundFileNames[n];
      // A number without a file name gets no file, and its buffer is not expected to be filled
      // from one.
      if (file.empty()) continue;
      // The WAV data are 4 x n bytes of 16-bit mono at 44100 Hz; the Ogg clip is 100 x n mono
      // frames at the same rate.
      const Bytes bytes = file.ends_with(".wav") ? wavFile(1, 44100, 16, Bytes(4 * n, 0x11))
                                                 : oggFile(1, 44100, 100 * n);
      data->write("sounds/" + file, bytes);
    }
  }
  // Runs once after the last test of the suite.
  static void TearDownTestSuite() { delete data; }
  static TempFolder* data;
};
// Null until SetUpTestSuite runs.
TempFolder* MediaSoundBankRigTest::data = nullptr;

// After the sequence the WAV sounds are in their buffers and the Ogg sounds' buffers are empty; each fills with
// its own file when it is first asked for, and stays filled.
TEST_F(MediaSoundBankRigTest, WholeSequenceFillsEveryBufferWithItsOwnFile) {
  // The trailing "/" matters because the bank's own relative paths, such as "Sounds/fluteC2.ogg",
  // are appended to this folder.
  DataFolder = data->path().string() + "/";
  // Runs every step of the sequence in order, as the program does.
  for (int32_t step = FirstSoundBankStep; step <= LastSoundBankStep; ++step) loadSoundBankStep(step);

  // This loop reads the buffers before anything asks for a sound, so the Ogg buffers must still be
  // empty here.
  for (int32_t n = FirstSoundNumber; n <= LastSoundNumber; ++n) {
    const bool wav = std::string_view(SoundFileNames[n]).ends_with(".wav");
    EXPECT_EQ(bufferSize(SoundBuffers[n]), wav ? expectedBytes(n) : 0) << n << " " << SoundFileNames[n];
  }
  // Asking with soundBuffer must hand back the same buffer name as the table and fill it; the
  // unused numbers stay empty even when asked for.
  for (int32_t n = FirstSoundNumber; n <= LastSoundNumber; ++n) {
    const bool unused = n >= FirstUnusedSound && n <= LastUnusedSound;
    EXPECT_EQ(soundBuffer(n), SoundBuffers[n]);
    EXPECT_EQ(bufferSize(SoundBuffers[n]), unused ? 0 : expectedBytes(n)) << n << " " << SoundFileNames[n];
  }
  // A second ask for sound 34 still finds 34 x 200 bytes, so a buffer stays filled and is not
  // emptied by being asked for again.
  EXPECT_EQ(bufferSize(soundBuffer(34)), 6800);  // "fluteA4.ogg"
  // Every source the sequence sets up must be idle: no buffer, not looping, gain 0.75, pitch 1,
  // position and velocity zero.
  for (ALuint source : SoundSources) {
    ALint buffer = -1, looping = -1;
    // The vectors start at 1 so that a query which writes nothing cannot pass for zero.
    ALfloat gain = 0, pitch = 0, position[3] = {1, 1, 1}, velocity[3] = {1, 1, 1};
    alGetSourcei(source, AL_BUFFER, &buffer);
    alGetSourcei(source, AL_LOOPING, &looping);
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcefv(source, AL_POSITION, position);
    alGetSourcefv(source, AL_VELOCITY, velocity);
    EXPECT_EQ(buffer, 0);
    EXPECT_EQ(looping, AL_FALSE);
    EXPECT_FLOAT_EQ(gain, 0.75f);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    EXPECT_EQ(position[0] + position[1] + position[2] + velocity[0] + velocity[1] + velocity[2], 0.0f);
  }
  // The tone buffers must exist as buffer names, though nothing has been put in them yet.
  for (ALuint buffer : ToneBuffers) EXPECT_TRUE(alIsBuffer(buffer));
  // Checks that no OpenAL call above left an error behind.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

using MediaSoundBankRigDeathTest = MediaSoundBankRigTest;

// Runs the steps from the first up to 322 from the given folder; the death test below calls it
// inside the child process that EXPECT_EXIT starts.
void loadFirstStepsFrom(const std::string& folder) {
  DataFolder = folder;
  for (int32_t step = FirstSoundBankStep; step <= 322; ++step) loadSoundBankStep(step);
}

// A sound's samples are read at its first play: a file gone after its step ends the program there, naming it.
TEST_F(MediaSoundBankRigDeathTest, AFileGoneAfterItsStepEndsTheProgramAtItsFirstPlay) {
  // Only sounds 1 to 6 get files, each an Ogg clip of 100 x n frames; the steps up to 322 run
  // through with just these.
  TempFolder folder;
  for (int32_t n = 1; n <= 6; ++n) folder.write(std::string("sounds/") + SoundFileNames[n], oggFile(1, 44100, 100 * n));
  DataFolder = folder.path().string() + "/";
  for (int32_t step = FirstSoundBankStep; step <= 322; ++step) loadSoundBankStep(step);
  // Sound 1's 100 frames decode to 200 bytes on its first ask.
  EXPECT_EQ(bufferSize(soundBuffer(1)), 200);
  // Sound 2's file is removed after its step has passed, so the failure can only come when its
  // samples are first read.
  std::filesystem::remove(folder.path() / "sounds" / SoundFileNames[2]);
  // The exit code is the stop number modulo 250, here 4023 % 250 = 23, and the message must name
  // the missing file.
  EXPECT_EXIT(soundBuffer(2), ::testing::ExitedWithCode(4023 % 250), "stopNumber=4023 errorHint=0 .*fluteCis2.ogg");
}

// With an empty folder the first step that needs a file already ends the program, and the message
// carries the path as the bank writes it, with "Sounds/".
TEST_F(MediaSoundBankRigDeathTest, MissingFileEndsTheProgramInItsStepNamingTheFile) {
  TempFolder empty;
  EXPECT_EXIT(loadFirstStepsFrom(empty.path().string() + "/"), ::testing::ExitedWithCode(4023 % 250),
              "stopNumber=4023 errorHint=0 .*Sounds/fluteC2.ogg");
}

// --- tones and sources -------------------------------------------------------------------------

class MediaSourceRigTest : public ::testing::Test {
 protected:
  // Each test gets a fresh source and two fresh buffers.
  void SetUp() override {
    alGenSources(1, &source);
    alGenBuffers(2, buffers);
  }
  // The source is stopped and its buffer detached first, because OpenAL refuses to delete a buffer
  // that is still attached to a source.
  void TearDown() override {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(2, buffers);
  }
  // Both query helpers return -1 if OpenAL writes nothing.
  ALint sourceInt(ALenum what) {
    ALint value = -1;
    alGetSourcei(source, what, &value);
    return value;
  }
  ALfloat sourceFloat(ALenum what) {
    ALfloat value = -1;
    alGetSourcef(source, what, &value);
    return value;
  }
  ALuint source = 0;
  ALuint buffers[2] = {};
};

TEST_F(MediaSourceRigTest, TonesAreAttachedButNotStarted) {
  // 354 bytes are the comment's 177 samples at two bytes each.
  EXPECT_EQ(makeSineTone(source, 3, buffers[0], 500.0), 1);
  EXPECT_EQ(bufferSize(buffers[0]), 354);
  EXPECT_EQ(sourceInt(AL_BUFFER), static_cast<ALint>(buffers[0]));
  // Making a tone only attaches its buffer; the source must not start playing.
  EXPECT_NE(sourceInt(AL_SOURCE_STATE), AL_PLAYING);

  // 3 ms at 500 Hz (177 samples), 10 ms of gap (442 samples), 1 ms at 1,000 Hz (45 samples).
  EXPECT_EQ(makeTwoTones(source, 3, 1, 500.0, 1000.0, 10, buffers[1]), 1);
  // 2 x (177 + 442 + 45) = 1328 bytes: both tones and the silent gap lie in one buffer, in that
  // order.
  EXPECT_EQ(bufferSize(buffers[1]), 2 * (177 + 442 + 45));
  EXPECT_EQ(sourceInt(AL_BUFFER), static_cast<ALint>(buffers[1]));

  // A tone can be made again while its buffer plays on the same source.
  playSound(source, buffers[1]);
  // The buffer is attached and playing when it is made again; the call must still succeed, and the
  // buffer then holds 45 samples, 90 bytes.
  EXPECT_EQ(makeSineTone(source, 1, buffers[1], 1000.0), 1);
  EXPECT_EQ(bufferSize(buffers[1]), 90);
}

TEST_F(MediaSourceRigTest, SetUpsPlacementAndPlayGains) {
  makeSineTone(source, 5, buffers[0], 440.0);
  // The buffer is attached and the gain set to 1.
  initSourceWithBuffer(source, buffers[0]);
  EXPECT_EQ(sourceInt(AL_BUFFER), static_cast<ALint>(buffers[0]));
  EXPECT_FLOAT_EQ(sourceFloat(AL_GAIN), 1.0f);

  SourcePosition position = {9.0f, 0.25f, 9.0f};
  // The position is both input and output: the call writes x and z back and gives the source the
  // same values, while y keeps the caller's value.
  placeSource(source, buffers[0], 40, 30, 7, position);
  EXPECT_FLOAT_EQ(position.x, 0.3f);
  EXPECT_FLOAT_EQ(position.y, 0.25f);  // the caller's y stays
  EXPECT_FLOAT_EQ(position.z, 3.0f);
  ALfloat placed[3] = {};
  alGetSourcefv(source, AL_POSITION, placed);
  EXPECT_FLOAT_EQ(placed[0], 0.3f);
  EXPECT_FLOAT_EQ(placed[2], 3.0f);
  // Placing the source also sets its gain.
  EXPECT_FLOAT_EQ(sourceFloat(AL_GAIN), 0.4f);

  // Each play function is paired with the gain it must leave on the source; the accented play uses
  // full gain, as the plain one does.
  struct Play {
    void (*play)(ALuint, ALuint);
    float gain;
  };
  for (const Play& p : {Play{playSound, 1.0f}, Play{playSoundHalfGain, 0.5f}, Play{playSoundAccented, 1.0f},
                        Play{playSoundQuarterGain, 0.25f}}) {
    p.play(source, buffers[0]);
    EXPECT_FLOAT_EQ(sourceFloat(AL_GAIN), p.gain);
    EXPECT_EQ(sourceInt(AL_BUFFER), static_cast<ALint>(buffers[0]));
    // Stopping between cases makes every play start from a stopped source.
    stopSource(source);
  }
  // initSource restores the values the sound bank gives its sources: no buffer and a gain of 0.75.
  initSource(source);
  EXPECT_EQ(sourceInt(AL_BUFFER), 0);
  EXPECT_FLOAT_EQ(sourceFloat(AL_GAIN), 0.75f);
}

TEST_F(MediaSourceRigTest, ClipsInTheirFormats) {
  TempFolder folder;
  // The channels, bit depth and rate must come from the WAV header: 8-bit stereo at 22050 Hz.
  loadWavFile(folder.write("stereo8.wav", wavFile(2, 22050, 8, Bytes(100, 0x80))).c_str(), buffers[0]);
  ALint channels = 0, bits = 0, frequency = 0;
  alGetBufferi(buffers[0], AL_CHANNELS, &channels);
  alGetBufferi(buffers[0], AL_BITS, &bits);
  alGetBufferi(buffers[0], AL_FREQUENCY, &frequency);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(bits, 8);
  EXPECT_EQ(frequency, 22050);

  loadOggFile(folder.write("stereo.ogg", oggFile(2, 48000, 4800)).c_str(), buffers[1]);
  alGetBufferi(buffers[1], AL_CHANNELS, &channels);
  alGetBufferi(buffers[1], AL_FREQUENCY, &frequency);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(frequency, 48000);
  // 4800 stereo frames at two bytes per sample give 4800 x 2 x 2 = 19200 bytes.
  EXPECT_EQ(bufferSize(buffers[1]), 4800 * 4);
}

// --- textures and the figure -------------------------------------------------------------------

// A picture of one colour whose red and green channels carry an image number.
Bytes numberedPixels(int32_t width, int32_t height, int32_t number, uint8_t alpha = 255) {
  // Red carries the number's low byte and green its high byte, so 263 becomes red 7 and green 1;
  // blue is always 200, the mark that numberAt looks for.
  return solidPixels(width, height, static_cast<uint8_t>(number & 0xFF), static_cast<uint8_t>(number >> 8), 200,
                     alpha);
}

// A pack of the given contents, image i numbered i.
Bytes numberedPack(const PackContents& contents) {
  // Numbers run on across the runs: runs of 3 and 2 images are numbered 0 to 2, then 3 and 4.
  PackBuilder pack;
  int32_t number = 0;
  for (int32_t r = 0; r < contents.runCount; ++r) {
    const PackImageRun& run = contents.runs[r];
    for (int32_t i = 0; i < run.count; ++i) pack.image(run.width, run.height, numberedPixels(run.width, run.height, number++));
  }
  return pack.finished();
}

// The number carried by the level-0 image of a texture (-1 if it is not one colour).
int32_t textureNumber(GLuint texture) {
  // Leaves the texture bound, which later GL_TEXTURE_2D queries rely on.
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Starts at the second texel and compares only red and green with the first texel; blue and
  // alpha are not checked.
  for (size_t i = 4; i < pixels.size(); i += 4) {
    if (pixels[i] != pixels[0] || pixels[i + 1] != pixels[1]) return -1;
  }
  // An empty level gives -1; otherwise red 7 and green 1 give 7 | 1 << 8 = 263.
  return pixels.empty() ? -1 : pixels[0] | pixels[1] << 8;
}

TEST(MediaTextureRigTest, TwoTexturesOfOnePackAreDistinctClampedAndModulated) {
  TempFolder folder;
  PackBuilder pack;
  pack.image(230, 100, numberedPixels(230, 100, 1));
  pack.image(230, 100, numberedPixels(230, 100, 2));
  openImagePack(folder.write("Images8", pack.finished()).c_str());
  // Each load takes the next image of the open pack, so the first texture holds image 1 and the
  // second image 2.
  const GLuint first = loadPackedTexture(230, 100, WrapClamp);
  const GLuint second = loadPackedTexture(230, 100, WrapClamp);
  // The pack is closed only after both loads, since both read from it.
  closeImagePack();
  // A name of 0 would mean no texture was made.
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  for (GLuint texture : {first, second}) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint wrapS = 0, wrapT = 0, minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // WrapClamp gives GL_CLAMP on both axes, and the minifying filter must use the mipmaps.
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);
    EXPECT_EQ(minFilter, GL_NEAREST_MIPMAP_LINEAR);
  }
  EXPECT_EQ(textureNumber(first), 1);
  EXPECT_EQ(textureNumber(second), 2);
  // Loading must leave the texture environment in GL_MODULATE and 2D texturing disabled.
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

  PackBuilder repeating;
  repeating.image(8, 8, numberedPixels(8, 8, 3));
  openImagePack(folder.write("Images1", repeating.finished()).c_str());
  // The returned name is bound here so that the wrap query below reads this texture.
  glBindTexture(GL_TEXTURE_2D, loadPackedTexture(8, 8, WrapRepeat));
  closeImagePack();
  GLint wrap = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  EXPECT_EQ(wrap, GL_REPEAT);
}

// A picture drawn at its own size from level 0 alone shows every pixel as its mipmapped texture does, under
// the alpha test and blending, at a whole and at a half pixel's offset; a side that is not a power of two
// keeps its mipmaps.
TEST(MediaTextureRigTest, PictureWithoutMipmapsDrawsTheSamePixels) {
  TempFolder folder;
  PackBuilder pack;
  Bytes pixels = numberedPixels(128, 64, 7);
  // Each texel gets its own red and a green that grows by row; the first 40 columns are fully
  // transparent, so the alpha test and blending both matter.
  for (size_t i = 0; i < pixels.size(); i += 4) {
    const size_t texel = i / 4;
    pixels[i] = static_cast<uint8_t>(texel * 7);
    pixels[i + 1] = static_cast<uint8_t>(texel / 128 * 3);
    pixels[i + 3] = static_cast<uint8_t>((texel % 128) < 40 ? 0 : texel * 5);  // a transparent band, then ramps
  }
  // The same picture is stored twice, so the mipmapped load and the level-0 load read identical
  // pixels.
  pack.image(128, 64, pixels);
  pack.image(128, 64, pixels);
  // A 100-pixel side is not a power of two, so this picture exercises the rescaled case.
  pack.image(100, 64, numberedPixels(100, 64, 1));
  openImagePack(folder.write("Images2", pack.finished()).c_str());
  // The order of the loads must follow the pack's order, since each load reads the next image.
  const GLuint mipmapped = loadPackedTexture(128, 64, WrapClamp);
  const GLuint levelZero = loadPackedPicture(128, 64);
  const GLuint rescaled = loadPackedPicture(100, 64);
  closeImagePack();
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, rescaled);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  // Even a picture loaded through loadPackedPicture keeps a mipmap filter when a side is not a
  // power of two.
  EXPECT_EQ(filter, GL_NEAREST_MIPMAP_LINEAR);

  // initProjection reads WindowSize, so the size is set first.
  WindowSize = {WindowWidth, WindowHeight};
  initProjection();
  glLoadIdentity();
  // Both a whole and a half pixel's offset are tried, since a half-pixel shift changes which
  // texels are sampled.
  for (float offset : {0.0f, 0.5f}) {
    std::vector<uint8_t> shown[2];
    // Pass 0 draws the mipmapped texture and pass 1 the level-0 texture, each on a freshly cleared
    // screen with the same state.
    for (int32_t k = 0; k < 2; ++k) {
      glClearColor(0.3f, 0.6f, 0.9f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, k == 0 ? mipmapped : levelZero);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Fragments with an alpha of 0.1 or less are discarded, which takes out the transparent
      // band.
      glAlphaFunc(GL_GREATER, 0.1f);
      glEnable(GL_ALPHA_TEST);
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
      const float x = 100.0f + offset, y = 100.0f + offset;
      // The quad is exactly 128 x 64, the texture's own size, so only level 0 should be sampled.
      glBegin(GL_QUADS);
      glTexCoord2f(0.0f, 1.0f);
      glVertex3f(x, y, -5.0f);
      glTexCoord2f(1.0f, 1.0f);
      glVertex3f(x + 128.0f, y, -5.0f);
      glTexCoord2f(1.0f, 0.0f);
      glVertex3f(x + 128.0f, y + 64.0f, -5.0f);
      glTexCoord2f(0.0f, 0.0f);
      glVertex3f(x, y + 64.0f, -5.0f);
      glEnd();
      glDisable(GL_ALPHA_TEST);
      glDisable(GL_BLEND);
      glDisable(GL_TEXTURE_2D);
      // glFinish makes sure the draw is complete before the pixels are read.
      glFinish();
      shown[k].resize(200 * 120 * 4);
      // A 200 x 120 block from (64, 64) is read, background included; the two passes are then
      // compared byte for byte.
      glReadPixels(64, 64, 200, 120, GL_RGBA, GL_UNSIGNED_BYTE, shown[k].data());
    }
    EXPECT_EQ(shown[0], shown[1]) << "offset " << offset;
  }
}

// Every level of a texture, and its minifying filter.
struct TextureLevels {
  GLint minFilter = 0;
  std::vector<std::vector<uint8_t>> levels;
  // The defaulted comparison compares the filter and every byte of every level.
  bool operator==(const TextureLevels&) const = default;
};
// Reads back each defined level in turn; a 128 x 256 texture, for example, gives nine levels, from
// 128 x 256 down to 1 x 1.
TextureLevels levelsOf(GLuint texture) {
  TextureLevels result;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &result.minFilter);
  // Asks OpenGL to pack the rows it returns tightly, one byte of alignment, as the buffer sizes
  // assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (GLint level = 0;; ++level) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    // A width of 0 means the level is not defined, which ends a texture without mipmaps after
    // level 0.
    if (width == 0) break;
    result.levels.emplace_back(static_cast<size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, result.levels.back().data());
    // The 1 x 1 level is the last one, so the loop stops without querying beyond it.
    if (width == 1 && height == 1) break;
  }
  return result;
}

// A batch's textures hold what the main thread's loaders build from the same pictures.
TEST(MediaTextureRigTest, ABatchBuildsTheTexturesOfTheMainThread) {
  TempFolder folder;
  PackBuilder pack;
  pack.image(190, 210, numberedPixels(190, 210, 1));
  pack.image(128, 64, numberedPixels(128, 64, 2));
  pack.image(100, 64, numberedPixels(100, 64, 3));
  const std::string path = folder.write("Images5", pack.finished());
  openImagePack(path.c_str());
  const GLuint mipmapped = loadPackedTexture(190, 210, WrapClamp);
  const GLuint ownSize = loadPackedPicture(128, 64);
  const GLuint rescaled = loadPackedPicture(100, 64);
  closeImagePack();
  PictureBatch batch;
  // The batch reopens the pack from its path, and each entry states the size and use of the next
  // image.
  startPictureBatch(batch, path,
                    {{190, 210, PictureUse::Mipmapped}, {128, 64, PictureUse::OwnSize}, {100, 64, PictureUse::OwnSize}});
  // Pictures come out in the order they were listed, and each must match, level by level and in
  // its filter, the texture the direct loaders made from the same image.
  for (GLuint expected : {mipmapped, ownSize, rescaled}) {
    const GLuint taken = takeNextPicture(batch);
    EXPECT_NE(taken, 0u);
    EXPECT_TRUE(levelsOf(taken) == levelsOf(expected)) << expected;
  }
}

TEST(MediaTextureRigTest, LoadingStepsFillTheirTablesInPackOrder) {
  TempFolder data;
  // The trailing "/" is needed because the pack names are appended to this folder.
  ImagesFolder = data.path().string() + "/images.prod/";
  // Every image holds its index in its pack, so each table entry shows which image it received.
  for (const PackContents* contents : {&Images6Contents, &Images7Contents, &Images9Contents}) {
    data.write(std::string("images.prod/") + contents->name, numberedPack(*contents));
  }
  for (int32_t step = FirstImages9Step; step <= LastImages9Step; ++step) loadImages9Step(step);
  // After its last step the pack is closed and PackFile is null again.
  EXPECT_EQ(PackFile, nullptr);
  for (int32_t i = 0; i < AlertPictureCount; ++i) EXPECT_EQ(textureNumber(AlertPictures[i]), i);

  for (int32_t step = FirstImages6Step; step <= LastImages6Step; ++step) loadImages6Step(step);
  // The continuation steps are run in three spans so that PackBlockPos can be recorded before the
  // idle steps 168 to 171.
  for (int32_t step = FirstContinueImages6Step; step <= 167; ++step) continueImages6Step(step);
  const int32_t position = PackBlockPos;
  for (int32_t step = 168; step <= 171; ++step) continueImages6Step(step);
  EXPECT_EQ(PackBlockPos, position);  // the idle steps leave the pack where it was
  for (int32_t step = 172; step <= LastContinueImages6Step; ++step) continueImages6Step(step);
  // Up to entry 107 the table index equals the pack index.
  EXPECT_EQ(textureNumber(SingerTextures[0]), 0);
  EXPECT_EQ(textureNumber(SingerTextures[107]), 107);
  // The pictures that nothing draws are passed over in pack order, without a texture.
  for (int32_t entry : {108, 161, 174}) EXPECT_EQ(SingerTextures[entry], 0u) << entry;
  EXPECT_EQ(textureNumber(SingerTextures[162]), 163);
  EXPECT_EQ(textureNumber(SingerTextures[173]), 174);

  for (int32_t step = FirstImages7Step; step <= LastImages7Step; ++step) loadImages7Step(step);
  // Entries 65 and 66 get no texture, and the table follows its own order: entry 61 holds image
  // 38, and entry 38 holds image 90.
  EXPECT_EQ(NotationTextures[65], 0u);
  EXPECT_EQ(NotationTextures[66], 0u);
  EXPECT_EQ(textureNumber(NotationTextures[0]), 0);
  EXPECT_EQ(textureNumber(NotationTextures[61]), 38);
  EXPECT_EQ(textureNumber(NotationTextures[38]), 90);
  EXPECT_EQ(textureNumber(NotationTextures[88]), 113);  // the pack's last image
  // The Images7 steps also close their pack when done.
  EXPECT_EQ(PackFile, nullptr);
}

class MediaFigureRigTest : public ::testing::Test {
 protected:
  // Makes one texture per figure frame, numbered 10 + i, and stores them in FigureFrameTextures
  // for every test of the suite; the folder goes away afterwards, but the textures stay in OpenGL.
  static void SetUpTestSuite() {
    TempFolder folder;
    PackBuilder pack;
    for (int32_t i = 0; i < FigureFrameCount; ++i) {
      // Frame 5 is nearly transparent: 60 / 255 x 0.4 lies below the alpha test's 0.1.
      pack.image(230, 100, numberedPixels(230, 100, 10 + i, i == 5 ? 60 : 255));
    }
    openImagePack(folder.write("Images8", pack.finished()).c_str());
    for (GLuint& frame : FigureFrameTextures) frame = loadPackedTexture(230, 100, WrapClamp);
    closeImagePack();
  }
  // An orthographic projection of the window's size with the origin at the lower left makes vertex
  // coordinates window pixels, which pixel and numberAt read directly.
  void SetUp() override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, WindowWidth, 0, WindowHeight, NearPlane, FarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  static std::vector<uint8_t> pixel(int x, int y) {
    std::vector<uint8_t> rgba(4);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  // A pixel without the blue 200 mark gives -1; the grey background reads about 230 (see the
  // ellipse test), so it gives -1.
  static int32_t numberAt(int x, int y) {
    const std::vector<uint8_t> p = pixel(x, y);
    return p[2] == 200 ? p[0] | p[1] << 8 : -1;
  }
};

TEST_F(MediaFigureRigTest, FrameShowsItsPictureAroundItsCentre) {
  struct Case {
    int32_t frame;
    int32_t number;
  };
  // Frame numbers wrap: 38 and 76 show picture 0, as frame 0 does, and 40 shows picture 2, number
  // 12, while 37 shows its own picture, number 47.
  for (const Case& c : {Case{0, 10}, Case{38, 10}, Case{76, 10}, Case{37, 47}, Case{40, 12}}) {
    glClear(GL_COLOR_BUFFER_BIT);
    drawFigureFrame(c.frame);
    // The picture must cover the centre (175, 150) and a point 113 to the left and 48 below, but
    // not a point 118 to the right.
    EXPECT_EQ(numberAt(175, 150), c.number) << c.frame;
    EXPECT_EQ(numberAt(175 - 113, 150 - 48), c.number) << c.frame;
    EXPECT_EQ(numberAt(175 + 118, 150), -1) << c.frame;  // outside the quad: the background
  }
  // Drawing must leave the alpha test and face culling enabled and 2D texturing disabled.
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(MediaFigureRigTest, NearlyTransparentPictureAndNegativeFrames) {
  drawFigureFrame(5);
  EXPECT_EQ(numberAt(175, 150), -1);  // below the alpha test: nothing drawn
  // Frame 3 is drawn first so that its texture, number 13, is the one still bound.
  drawFigureFrame(3);
  glClear(GL_COLOR_BUFFER_BIT);
  // The screen was cleared, so any number found must come from this draw, made with the texture
  // bound before.
  drawFigureFrame(-1);  // binds nothing: the texture bound before shows
  EXPECT_EQ(numberAt(175, 150), 13);
}

TEST_F(MediaFigureRigTest, EllipseOutlineInTheCurrentColour) {
  // The alpha test is turned off so that it cannot discard the outline.
  glDisable(GL_ALPHA_TEST);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  drawEllipse(500, 400, 100, 100.0, 50.0, 3);
  // The points 100 to the right of the centre and 50 above it lie on the outline; the centre
  // itself must stay background.
  const std::vector<uint8_t> onOutline = pixel(600, 400), inside = pixel(500, 400), top = pixel(500, 450);
  EXPECT_EQ(onOutline[0], 255);
  EXPECT_EQ(onOutline[1], 0);
  EXPECT_EQ(top[0], 255);
  EXPECT_NEAR(inside[1], 230, 1);  // the inside keeps the grey background
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  // The line width must be back at 1 after drawing.
  EXPECT_EQ(width, 1.0f);
}

}  // namespace

// The window's GL context has to exist before any test, because every texture and pixel test uses
// it.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests start the program anew rather than fork beside the sound library's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // openPlayback runs before the tests, which call OpenAL directly.
  openPlayback();
  glutInit(&argc, argv);
  // An alpha channel and a depth buffer are requested along with double buffering.
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(WindowWidth, WindowHeight);
  glutCreateWindow("media rig test");
  // freeglut needs a display callback before it processes events; an empty one does here.
  glutDisplayFunc([] {});
  // A few rounds of event processing let the window appear before the tests draw into it and read
  // it back.
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  return RUN_ALL_TESTS();
}
