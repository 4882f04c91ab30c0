// The introduction's media: the loading schedule of state 0 (one step per frame), the pack loaders that
// the topics call, the freeing routines and the release of everything when screen 8 is left.
#pragma once

#include <AL/al.h>
#include <GL/gl.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "intro/intro_clips.h"
#include "intro/intro_paint.h"
#include "intro/intro_packs.h"
#include "test/test_media.h"


// --- the loading schedule: frames 0..80 of state 0 ---------------------------------------------------
inline constexpr int32_t LastLoadingFrame = 80;

enum class LoadingStep : int32_t {
  StartMusic = 0,       // the music's source stopped and emptied, its file decoded on a worker, which a frame
                        // starts as soon as it finds it decoded
  LoadStills = 1,       // takePicturesAhead: the first stills, the next frames the rest and then the panels
  LoadExtraPoses = 2,   // loadZibboExtraPoses
  OpenImages0 = 3,
  ReadImages0 = 4,      // one picture of "Images0" per frame, from picture `first` on
  Wait = 5,
  CloseImages0 = 6,
  MakeClipBuffers = 7,  // the hint lines, 290 buffer names, the clips' paths
  LoadClips = 8,        // clips first..last
  EndLoading = 9,
};

struct LoadingRow {
  int32_t firstFrame;
  int32_t lastFrame;
  LoadingStep step;
  int32_t first;  // ReadImages0: the picture of firstFrame; LoadClips: the first clip
  int32_t last;   // LoadClips: the last clip
};

// Pure: the row of a loading frame; a frame outside 0..80 halts.
const LoadingRow& loadingRowOf(int32_t frame);
// Pure: the "Images0" picture that a ReadImages0 frame reads.
int32_t images0PictureOf(int32_t frame);
// The clips to hold in their buffers at frame of topic 1..22, in the order they are needed: the ding-dong, the
// mouse click and the noise, the topic's next ClipsAhead narration clips from that frame on, and the first of
// the topic before, of its own and of the next, which "<<" and ">>" start. Every other narration clip is
// decoded only once it is wanted and loses its samples once it is not.
std::vector<int32_t> clipsToKeep(int32_t topic, int32_t frame);
// Hands clipsToKeep(topic, frame) to the keeping when it differs from what it was given last: the clips change
// only as a clip cue passes or the topic changes, not with every frame.
void keepClipsAt(int32_t topic, int32_t frame);
// Whether a loading frame of the clips loads the clip: the narration only when topic 1 starts with it kept.
bool loadedByTheLoading(int32_t clip);

// --- kept for the program's life: the textures, 0 where nothing is loaded -----------------------------
extern GLuint ZibboTextures[ZibboTextureCount];
extern GLuint ZibboStills[ZibboStillCount];
extern GLuint Images0Furniture[Images0FurnitureCount];  // the pictures of "Images0" nothing draws
extern GLuint Images50Textures[Images50PictureCount];
extern uint8_t ZibboStillsLoaded;
// Stills and panels handed to OpenGL so far while the loading hands them over a few a frame (0 when none or
// all are).
extern int32_t ZibboStillsTaken;
extern int32_t IntroPanelPicturesTaken;
extern uint8_t ZibboExtraPosesLoaded;
extern uint8_t IntroTestPicturesLoaded;   // these four are cleared when the screen is left
extern uint8_t IntroPanelPicturesLoaded;
extern uint8_t IntroGridIconsLoaded;
extern uint8_t Images50Loaded;

// --- kept for the program's life: the clips -----------------------------------------------------------
extern std::string IntroClipNames[LastIntroClip + 1];  // full paths of clips 1..288
extern ALuint IntroClipBuffers[IntroClipBufferCount];
extern uint8_t IntroClipBuffersMade;
extern uint8_t Images0Open;  // "Images0" lies open between loading frames 3 and 64

// The path of a clip's file: the sounds folder and its name.
std::string introClipPath(int32_t clip);

// The texture of a teacher layer (0 for a slot outside its set).
GLuint teacherTexture(TeacherSet set, int32_t slot);

// Performs the loading step of frame 0..80 (the drawing of the frame is the screen's); before and after it, the
// music starts once its decoding is done.
void runLoadingStep(int32_t frame);

// Each reads its whole pack once (the rest of it, when the loading took a part); nothing while its flag is set.
void loadZibboStills();
// From the loading's frame 1 on, a few pictures a frame to OpenGL: StillsPerLoadingFrame stills until the 46
// are in, then one panel picture a frame. All at once they are several periods' work for a software renderer,
// and nothing draws them before topic 1. Nothing once both are loaded.
void takePicturesAhead();
inline constexpr int32_t StillsPerLoadingFrame = 4;
inline constexpr int32_t PanelsPerLoadingFrame = 1;
void loadZibboExtraPoses();
void loadIntroTestPictures();   // "Images53" into the introduction's TestPictures
void loadIntroPanelPictures();  // "Images54" into PanelPictures
void loadIntroGridIcons();      // "Images44" into GridIcons and the undrawn rest
// Step 0 opens "Images50", steps 1..15 read one picture each, step 16 closes it; true after step 16 or
// at once when the pack is loaded.
bool loadImages50Step(int32_t step);

// Each deletes its textures, zeroes them and clears its flag; nothing while the flag is clear.
void freeZibboStills();
void freeZibboExtraPoses();
void freeImages50Textures();

// Frees the stills, the extra poses, every loaded picture of "Images0" and the pictures the topics read, closes
// "Images0" when a loading left it open, stops and empties the sources 4, 6, 2, 5 and 1, empties the music's
// buffer, deletes the clip buffers when they exist, and gives the freed memory back to the system.
void releaseTestUnitMedia();
