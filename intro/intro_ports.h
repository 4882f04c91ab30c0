// What the introduction does to the picture packs, the textures and the sound outside its drawing: one
// binding record, OpenGL and OpenAL in the program, a recorder in the in-process runs.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/media/picture_batch.h"

struct IntroPorts {
  // --- pictures: a pack made ready ahead, then open one at a time, its pictures read in pack order ---
  // Nothing for a pack on its way or open already; the orders say which pictures are read past.
  void (*preparePack)(const std::string& name, const std::vector<PictureOrder>& orders);
  void (*openPack)(const std::string& name);  // a pack under the images folder, prepared before
  GLuint (*readPicture)(int32_t width, int32_t height);  // 0 for a picture read past
  void (*closePack)();
  void (*deleteTexture)(GLuint texture);
  // --- sources, by their SoundSources entry ---
  void (*stopSource)(int32_t entry);  // no error check
  void (*stopSourceChecked)(int32_t entry, int32_t stopNumber);
  void (*detachBuffer)(int32_t entry, int32_t stopNumber);
  void (*playClip)(int32_t entry, int32_t clip);  // clip 1..288 at gain 1
  // --- the loading music: its file into SoundBuffers entry 254, then its source started ---
  void (*loadMusic)(const std::string& path);
  void (*startMusic)(int32_t entry);
  // --- the clips' 290 buffers and their files ---
  void (*decodeClipsAhead)();   // from the loading's first frame on, so that each clip frame only hands them over
  void (*awaitReadyClips)(int32_t throughClip);  // a light loading frame gives the clips some time
  void (*makeClipBuffers)();
  void (*loadClip)(int32_t clip, const std::string& path);
  void (*deleteClipBuffers)();
  void (*dropDecodedClips)();   // when the screen is left: the decoding stopped, what it made freed
  void (*stopCapture)();
};

extern const IntroPorts WindowPorts;

// --- kept for the program's life: the ports screen 8 works through ---------------------------------------
extern const IntroPorts* IntroIo;
