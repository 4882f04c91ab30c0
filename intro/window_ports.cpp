// The introduction's ports in the program: the image-pack reader, OpenGL textures, OpenAL and capture.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "intro/clip_prefetch.h"
#include "intro/intro_clips.h"
#include "intro/intro_media.h"
#include "intro/intro_ports.h"
#include "intro/intro_stops.h"
#include "platform/cpus.h"
#include "shell/capture.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/clip_batch.h"
#include "shell/media/image_pack.h"
#include "shell/media/packed_texture.h"
#include "shell/media/picture_batch.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "intro/shared_pictures.h"

namespace {
constexpr ALuint NoBuffer = 0;
constexpr int32_t NarrationSource = 1;  // SoundSources entry of the narration

void checkAl(int32_t stopNumber) {
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, stopNumber);
}

// --- the packs on their way, one batch each, and the one open ---
constexpr int32_t PackBatchCapacity = 8;  // the introduction's seven packs
struct PackBatches {
  std::string names[PackBatchCapacity];  // empty: the batch is free
  PictureBatch batches[PackBatchCapacity];
  int32_t open = -1;  // the batch whose pictures the loaders read
};
PackBatches& Packs = *new PackBatches;  // never destroyed: a halt may come while workers run

int32_t packBatchOf(const std::string& name) {
  for (int32_t i = 0; i < PackBatchCapacity; ++i)
    if (Packs.names[i] == name) return i;
  return -1;
}

void preparePack(const std::string& name, const std::vector<PictureOrder>& orders) {
  if (packBatchOf(name) >= 0) return;
  const int32_t free = packBatchOf("");
  if (free < 0) haltWithStopText(0, PictureBatchStop, name);
  Packs.names[free] = name;
  startPictureBatch(Packs.batches[free], ImagesFolder + name, orders);
}

void openPack(const std::string& name) {
  Packs.open = packBatchOf(name);
  if (Packs.open < 0) haltWithStopText(0, PictureBatchStop, name);
  awaitPackOpened(Packs.batches[Packs.open]);
}

GLuint readPictureFrom(int32_t index, int32_t width, int32_t height) {
  if (index < 0) haltWithStop(0, PictureBatchStop);
  PictureBatch& batch = Packs.batches[index];
  const size_t next = static_cast<size_t>(batch.nextTake);
  // The loader and the orders it gave must agree on every picture's size.
  if (next < batch.orders.size() && (batch.orders[next].width != width || batch.orders[next].height != height)) {
    haltWithStopText(width, PictureBatchStop, batch.path);
  }
  return takeNextPicture(batch);
}

GLuint readPicture(int32_t width, int32_t height) { return readPictureFrom(Packs.open, width, height); }

GLuint readPictureOf(const std::string& name, int32_t width, int32_t height) {
  const int32_t index = packBatchOf(name);
  if (index < 0) haltWithStopText(0, PictureBatchStop, name);
  awaitPackOpened(Packs.batches[index]);
  return readPictureFrom(index, width, height);
}

void closeBatch(int32_t index) {
  if (index < 0) return;
  dropPictureBatch(Packs.batches[index]);
  Packs.names[index].clear();
  if (Packs.open == index) Packs.open = -1;
}

void closePack() { closeBatch(Packs.open); }
void closePackOf(const std::string& name) { closeBatch(packBatchOf(name)); }

void deleteTexture(GLuint texture) { glDeleteTextures(1, &texture); }



void stop(int32_t entry) { stopSource(SoundSources[entry]); }

void stopChecked(int32_t entry, int32_t stopNumber) {
  alSourceStop(SoundSources[entry]);
  checkAl(stopNumber);
}

void detachBuffer(int32_t entry, int32_t stopNumber) {
  alSourcei(SoundSources[entry], AL_BUFFER, static_cast<ALint>(NoBuffer));
  checkAl(stopNumber);
}

void loadClip(int32_t clip, const std::string& path);

// A clip not held yet (its cue came before the keeping had it ready) is loaded here first.
void playClip(int32_t entry, int32_t clip) {
  if (clip != HumClip && !clipInBuffer(clip)) loadClip(clip, introClipPath(clip));
  playSound(SoundSources[entry], IntroClipBuffers[clip]);
}

// The music's samples, from the loading's first frame until a frame hands them to OpenAL.
ClipBatch MusicDecoding;

// Its decoding is two periods' work: the loading's first frame shows at once and the next ones take it.
void decodeMusic(const std::string& path) {
  if (const int32_t stop = checkOggClip(path.c_str()); stop != 0) haltOnOggFault(stop, path.c_str());
  startClipBatch(MusicDecoding, {path});
}

// An error reported after the start is ignored: the loading goes on without its music.
bool startMusic(int32_t entry) {
  if (!clipBatchDone(MusicDecoding)) return false;
  finishClipBatch(MusicDecoding);
  if (MusicDecoding.clips.empty()) haltWithStop(0, MusicFileStop);  // nothing was decoded
  const DecodedClip& music = MusicDecoding.clips[0];
  if (loadDecodedClip(music, SoundBuffers[LoadingMusicSound]) != 1) haltWithStopText(0, MusicFileStop, music.path);
  MusicDecoding.clips.clear();  // OpenAL holds the samples now
  initSourceWithBuffer(SoundSources[entry], SoundBuffers[LoadingMusicSound]);
  alSourcePlay(SoundSources[entry]);
  alGetError();
  return true;
}

// An error here is the buffer's own: the program goes on without the samples either way.
void emptyMusic() {
  finishClipBatch(MusicDecoding);
  MusicDecoding.clips.clear();
  // A buffer without samples takes any rate: the program's own.
  alBufferData(SoundBuffers[LoadingMusicSound], AL_FORMAT_MONO16, nullptr, 0, SampleRate);
  alGetError();
}

// The Ogg clips, 1..287; the hum is a small RIFF/WAVE file read in its own frame.
// The threads only decode: a context of their own would cost a reset of the output device each, during which
// every OpenAL call of the frames waits (150 ms in the loading's first frame), while handing a decoded clip to
// its buffer is a copy.
void startKeeping() {
  std::string paths[LastIntroClip + 1];
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip) paths[clip] = introClipPath(clip);
  startClipKeeping(paths, FirstIntroClip, HumClip - 1,
                   clipDecodingThreads(platform::usableCpus()), nullptr);
}

// The clip whose buffer the narration source holds stays among the kept: its samples may still sound.
void keepIntroClips(const std::vector<int32_t>& clips) {
  std::vector<int32_t> kept = clips;
  ALint held = 0;
  alGetSourcei(SoundSources[NarrationSource], AL_BUFFER, &held);
  alGetError();
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip && held != 0; ++clip) {
    if (IntroClipBuffers[clip] == static_cast<ALuint>(held)) kept.push_back(clip);
  }
  keepClips(kept);
}

// The frame that names the buffers gives the clips kept for topic 1's start a little time to fill them, so
// that the frames of the clips find them there: it still ends well within its period.
constexpr int32_t ClipWaitBudgetMs = 20;
void makeClipBuffers() {
  alGenBuffers(IntroClipBufferCount, IntroClipBuffers);
  checkAl(ClipBuffersStop);
  fillClipBuffers(IntroClipBuffers);
  awaitKeptClips(ClipWaitBudgetMs);
}

// A clip made ready ahead is in its buffer already or only handed over; any other, and one whose decoding
// failed, is decoded here, which reports a failure as ever.
int32_t loadOggClip(int32_t clip, const std::string& path) {
  DecodedClipSamples decoded;
  const bool nameFits = path.size() <= static_cast<size_t>(OggNameCapacity);
  const ClipAhead ahead = nameFits ? takeDecodedClip(clip, path, decoded) : ClipAhead::NotAhead;
  switch (ahead) {
    case ClipAhead::InBuffer:
      return 1;
    case ClipAhead::Decoded:
      return loadDecodedOgg(path.c_str(), IntroClipBuffers[clip], decoded.bytes.data(),
                            static_cast<int32_t>(decoded.bytes.size()), decoded.sampleRate, decoded.format);
    case ClipAhead::NotAhead:
      return loadOggFile(path.c_str(), IntroClipBuffers[clip]);
    default:
      haltWithStopText(static_cast<int32_t>(ahead), ClipFileStop, path);
  }
}

void loadClip(int32_t clip, const std::string& path) {
  const bool wav = clip == HumClip;
  const int32_t loaded = wav ? loadWavFile(path.c_str(), IntroClipBuffers[clip]) : loadOggClip(clip, path);
  if (loaded != 1) haltWithStopText(0, wav ? HumFileStop : ClipFileStop, path);
}

void deleteClipBuffers() {
  alDeleteBuffers(IntroClipBufferCount, IntroClipBuffers);
  checkAl(ReleaseClipBuffersStop);
}
}  // namespace

constinit const IntroPorts WindowPorts = {
    preparePack, openPack, readPicture, closePack, readPictureOf, closePackOf, deleteTexture, shareTestPictures, shareGridIcons,
    stop, stopChecked, detachBuffer, playClip,
    decodeMusic, startMusic, emptyMusic,
    startKeeping, keepIntroClips, makeClipBuffers, loadClip, deleteClipBuffers, stopClipDecoding, stopCapture,
};

const IntroPorts* IntroIo = &WindowPorts;
