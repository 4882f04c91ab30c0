// The note picture pack loader.
#include "test/note_pictures.h"

#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/media/picture_batch.h"

GLuint NotePictures[NotePictureCount] = {};
GLuint PickedNotePictures[NotePictureCount] = {};
GLuint SparePictures[SparePictureCount] = {};
GLuint OptionsPagePicture = 0;
uint8_t NoteImagesLoaded = 0;

namespace {
// The pack is read and its pictures inflated on the picture workers from the program's first frame on, so that
// the steps only hand them to OpenGL. The pictures are drawn at their own size only: no mipmaps, the same look.
PictureBatch NoteBatch;

std::vector<PictureOrder> notePictureOrders() {
  std::vector<PictureOrder> orders;
  for (int32_t i = 0; i < 2 * NotePictureCount; ++i) orders.push_back({NotePictureSize, NotePictureSize, PictureUse::OwnSize});
  // Nothing draws the spare pictures: they are passed over in pack order, without a texture.
  for (int32_t i = 0; i < SparePictureCount; ++i) orders.push_back({NotePictureSize, NotePictureSize, PictureUse::Skipped});
  orders.push_back({OptionsPagePictureSize, OptionsPagePictureSize, PictureUse::OwnSize});
  return orders;
}
}  // namespace

void prepareNotePictures() {
  if (NoteImagesLoaded || pictureBatchStarted(NoteBatch)) return;
  startPictureBatch(NoteBatch, ImagesFolder + NotePicturePackName, notePictureOrders());
}

bool loadNoteImagesStep(int32_t step) {
  if (NoteImagesLoaded) return true;
  if (step == OpenNotePackStep) {
    prepareNotePictures();
    awaitPackOpened(NoteBatch);
  } else if (step >= FirstNotePictureStep && step < FirstPickedPictureStep) {
    NotePictures[step - FirstNotePictureStep] = takeNextPicture(NoteBatch);
  } else if (step >= FirstPickedPictureStep && step < FirstSparePictureStep) {
    PickedNotePictures[step - FirstPickedPictureStep] = takeNextPicture(NoteBatch);
  } else if (step >= FirstSparePictureStep && step < OptionsPictureStep) {
    takeNextPicture(NoteBatch);
  } else if (step == OptionsPictureStep) {
    OptionsPagePicture = takeNextPicture(NoteBatch);
  } else if (step == CloseNotePackStep) {
    dropPictureBatch(NoteBatch);
    NoteImagesLoaded = 1;
    return true;
  }
  return false;
}

void handOverReadyNotePictures(int32_t most) {
  if (NoteImagesLoaded || !pictureBatchStarted(NoteBatch)) return;
  for (int32_t taken = 0; taken < most && nextPictureReady(NoteBatch); ++taken) {
    loadNoteImagesStep(FirstNotePictureStep + NoteBatch.nextTake);
  }
}

void loadAllNoteImages() {
  // A batch dropped after its last picture keeps its count: only one still on its way resumes.
  const bool resumed = pictureBatchStarted(NoteBatch) && NoteBatch.nextTake > 0;
  const int32_t first = resumed ? FirstNotePictureStep + NoteBatch.nextTake : OpenNotePackStep;
  for (int32_t step = first; !loadNoteImagesStep(step); ++step) {
  }
}
