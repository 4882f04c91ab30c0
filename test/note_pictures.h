// The note pictures of the exercise options page: the pack "Images36" taken one image per call.
#pragma once

#include <GL/gl.h>

#include <cstdint>

inline constexpr char NotePicturePackName[] = "Images36";
inline constexpr int32_t NotePictureCount = 49;      // C2..C6, index NoteIndex - 3
inline constexpr int32_t SparePictureCount = 10;
inline constexpr int32_t NotePictureSize = 128;      // pixels, square
inline constexpr int32_t OptionsPagePictureSize = 512;

// The steps of loadNoteImagesStep: open, the images in pack order, close.
inline constexpr int32_t OpenNotePackStep = 0;
inline constexpr int32_t FirstNotePictureStep = 1;                                          // 1..49
inline constexpr int32_t FirstPickedPictureStep = FirstNotePictureStep + NotePictureCount;  // 50..98
inline constexpr int32_t FirstSparePictureStep = FirstPickedPictureStep + NotePictureCount; // 99..108
inline constexpr int32_t OptionsPictureStep = FirstSparePictureStep + SparePictureCount;    // 109
inline constexpr int32_t CloseNotePackStep = OptionsPictureStep + 1;                        // 110
static_assert(CloseNotePackStep == 110);

// --- kept for the program's life: the textures are never deleted -------------------------------
extern GLuint NotePictures[NotePictureCount];        // the unpicked look and the selected-notes column
extern GLuint PickedNotePictures[NotePictureCount];  // the picked look
extern GLuint SparePictures[SparePictureCount];      // drawn by nothing: passed over, they stay 0
extern GLuint OptionsPagePicture;                    // 512 x 512
extern uint8_t NoteImagesLoaded;                     // the whole pack has been read

// One step of reading the pack; true once the pack has been read (step 110, or any step afterwards).
// Steps outside 0..110 do nothing. The caller keeps the order: each texture takes the next image.
bool loadNoteImagesStep(int32_t step);
// Starts reading the pack on the picture workers, ahead of the steps; the steps start it themselves otherwise.
void prepareNotePictures();
// Takes, without waiting, up to most of the next pictures that are ready and sound, as their steps do: a frame
// with time to spare takes them as they come, which leaves fewer for the frame that needs them all.
void handOverReadyNotePictures(int32_t most);
// Runs the steps from 0, or from the first picture not taken yet, until the pack is read.
void loadAllNoteImages();
