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
  // A prepared pack read beside the open one, which stays open: its next picture, and its end.
  GLuint (*readPictureOf)(const std::string& name, int32_t width, int32_t height);
  void (*closePackOf)(const std::string& name);
  void (*deleteTexture)(GLuint texture);
  // The pictures the introduction draws as the lesson choice and the test draw them, each at its own size: their
  // textures ("Images53", the icons of "Images44"), read once for the program and kept by them.
  void (*shareTestPictures)(GLuint* testPictures);
  void (*shareGridIcons)(GLuint* gridIcons);
  // --- sources, by their SoundSources entry ---
  void (*stopSource)(int32_t entry);  // no error check
  void (*stopSourceChecked)(int32_t entry, int32_t stopNumber);
  void (*detachBuffer)(int32_t entry, int32_t stopNumber);
  void (*playClip)(int32_t entry, int32_t clip);  // clip 1..288 at gain 1
  // --- the loading music: its file decoded on a worker, then into SoundBuffers entry 254 and its source started ---
  void (*decodeMusic)(const std::string& path);  // the file's headers are checked at once: a fault ends the program
  // Once the decoding is done: the samples into the buffer, the source started, true; false while it lasts. A
  // fault of the decoding ends the program here.
  bool (*startMusic)(int32_t entry);
  void (*emptyMusic)();  // a decoding not started is dropped; the buffer's samples go, once its source has let it go
  // --- the clips' 290 buffers and their files ---
  void (*startClipKeeping)();  // from the loading's first frame on: the threads that make the kept clips ready
  // The clips to hold in their buffers now, in the order they are needed (the one the narration source holds
  // added); the others lose their samples.
  void (*keepClips)(const std::vector<int32_t>& clips);
  void (*makeClipBuffers)();
  void (*loadClip)(int32_t clip, const std::string& path);
  void (*deleteClipBuffers)();
  void (*dropDecodedClips)();   // when the screen is left: the keeping stopped, what it made freed
  void (*stopCapture)();
};

extern const IntroPorts WindowPorts;

// --- kept for the program's life: the ports screen 8 works through ---------------------------------------
extern const IntroPorts* IntroIo;
