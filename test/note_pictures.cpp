// The note picture pack loader.
#include "test/note_pictures.h"

#include <string>

#include "shell/globals.h"
#include "shell/media/image_pack.h"
#include "shell/media/packed_texture.h"

GLuint NotePictures[NotePictureCount] = {};
GLuint PickedNotePictures[NotePictureCount] = {};
GLuint SparePictures[SparePictureCount] = {};
GLuint OptionsPagePicture = 0;
uint8_t NoteImagesLoaded = 0;

namespace {
// The pictures are drawn at their own size only: no mipmaps, the same look.
GLuint nextNotePicture() { return loadPackedPicture(NotePictureSize, NotePictureSize); }
}  // namespace

bool loadNoteImagesStep(int32_t step) {
  if (NoteImagesLoaded) return true;
  if (step == OpenNotePackStep) {
    const std::string path = ImagesFolder + NotePicturePackName;
    openImagePack(path.c_str());
  } else if (step >= FirstNotePictureStep && step < FirstPickedPictureStep) {
    NotePictures[step - FirstNotePictureStep] = nextNotePicture();
  } else if (step >= FirstPickedPictureStep && step < FirstSparePictureStep) {
    PickedNotePictures[step - FirstPickedPictureStep] = nextNotePicture();
  } else if (step >= FirstSparePictureStep && step < OptionsPictureStep) {
    // Nothing draws the spare pictures: they are passed over in pack order, without a texture.
    skipPackedImage(NotePictureSize, NotePictureSize);
  } else if (step == OptionsPictureStep) {
    OptionsPagePicture = loadPackedPicture(OptionsPagePictureSize, OptionsPagePictureSize);
  } else if (step == CloseNotePackStep) {
    closeImagePack();
    NoteImagesLoaded = 1;
    return true;
  }
  return false;
}

void loadAllNoteImages() {
  for (int32_t step = OpenNotePackStep; !loadNoteImagesStep(step); ++step) {
  }
}
