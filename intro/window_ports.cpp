// The introduction's ports in the program: the image-pack reader, OpenGL textures, OpenAL and capture.
#include <AL/al.h>

#include <string>

#include "intro/intro_clips.h"
#include "intro/intro_media.h"
#include "intro/intro_ports.h"
#include "intro/intro_stops.h"
#include "shell/capture.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/image_pack.h"
#include "shell/media/packed_texture.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"

namespace {
constexpr ALuint NoBuffer = 0;

void checkAl(int32_t stopNumber) {
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, stopNumber);
}

void openPack(const std::string& name) { openImagePack((ImagesFolder + name).c_str()); }
GLuint readPicture(int32_t width, int32_t height) { return loadPackedTexture(width, height, WrapClamp); }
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

void playClip(int32_t entry, int32_t clip) { playSound(SoundSources[entry], IntroClipBuffers[clip]); }

void loadMusic(const std::string& path) {
  if (loadOggFile(path.c_str(), SoundBuffers[LoadingMusicSound]) != 1) haltWithStopText(0, MusicFileStop, path);
}

// An error reported after the start is ignored: the loading goes on without its music.
void startMusic(int32_t entry) {
  initSourceWithBuffer(SoundSources[entry], SoundBuffers[LoadingMusicSound]);
  alSourcePlay(SoundSources[entry]);
  alGetError();
}

void makeClipBuffers() {
  alGenBuffers(IntroClipBufferCount, IntroClipBuffers);
  checkAl(ClipBuffersStop);
}

void loadClip(int32_t clip, const std::string& path) {
  const bool wav = clip == HumClip;
  const int32_t loaded = wav ? loadWavFile(path.c_str(), IntroClipBuffers[clip])
                             : loadOggFile(path.c_str(), IntroClipBuffers[clip]);
  if (loaded != 1) haltWithStopText(0, wav ? HumFileStop : ClipFileStop, path);
}

void deleteClipBuffers() {
  alDeleteBuffers(IntroClipBufferCount, IntroClipBuffers);
  checkAl(ReleaseClipBuffersStop);
}
}  // namespace

constinit const IntroPorts WindowPorts = {
    openPack, readPicture, closeImagePack, deleteTexture,
    stop, stopChecked, detachBuffer, playClip,
    loadMusic, startMusic,
    makeClipBuffers, loadClip, deleteClipBuffers, stopCapture,
};

const IntroPorts* IntroIo = &WindowPorts;
