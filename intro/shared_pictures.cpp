// The shared pictures, read by the screens that keep them.
#include "intro/shared_pictures.h"

#include <algorithm>
#include <iterator>

#include "grid/render/render_instance.h"
#include "test/test_media.h"
#include "users/screens/lesson_choice_state.h"

// The pictures are loaded before copying. The static_assert guarantees the copy fills exactly
// TestPictureCount names, which the caller's buffer must hold.
void shareTestPictures(GLuint* testPictures) {
  loadLessonChoicePictures();
  static_assert(LessonChoicePictureCount == TestPictureCount);
  std::copy(std::begin(LessonChoicePictures), std::end(LessonChoicePictures), testPictures);
}

// Copies GridIconCount names after loading the icons, so gridIcons must hold at least that many.
void shareGridIcons(GLuint* gridIcons) {
  loadGridIcons();
  std::copy(GridIconPackTextures, GridIconPackTextures + GridIconCount, gridIcons);
}
