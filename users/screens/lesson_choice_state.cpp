// State of the lesson choice that the test and the introduction read too.
#include "users/screens/lesson_choice_state.h"

#include <iterator>

#include "shell/globals.h"
#include "shell/media/picture_batch.h"
#include "test/test_media.h"

// The options picture that the lesson choice draws shares the test's pack.
static_assert(picturesIn(TestPictureRuns, std::size(TestPictureRuns)) == LessonChoicePictureCount);

int32_t UserLesson = 0;
GLuint LessonChoicePictures[LessonChoicePictureCount] = {};
uint8_t LessonChoicePicturesLoaded = 0;

namespace {
// The pictures on their way while the user management shows.
PictureBatch LessonChoicePictureBatch;
}  // namespace

void prepareLessonChoicePictures() {
  if (LessonChoicePicturesLoaded || pictureBatchStarted(LessonChoicePictureBatch)) return;
  // Here and in the test every picture of the pack is drawn at its own size: no mipmaps, the same look.
  startPictureBatch(LessonChoicePictureBatch, ImagesFolder + TestPicturePack,
                    squarePictureOrders(TestPictureRuns, std::size(TestPictureRuns), LessonChoicePictureCount,
                                        PictureUse::OwnSize));
}

void handOverReadyLessonChoicePicture() {
  PictureBatch& batch = LessonChoicePictureBatch;
  if (LessonChoicePicturesLoaded || !pictureBatchStarted(batch) || !nextPictureReady(batch)) return;
  LessonChoicePictures[batch.nextTake] = takeNextPicture(batch);
  if (batch.nextTake == LessonChoicePictureCount) loadLessonChoicePictures();  // drops the emptied batch
}

void loadLessonChoicePictures() {
  if (LessonChoicePicturesLoaded) return;
  prepareLessonChoicePictures();
  takeAllPictures(LessonChoicePictureBatch, LessonChoicePictures, LessonChoicePictureCount);
  LessonChoicePicturesLoaded = 1;
}
