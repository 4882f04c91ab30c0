// State of the lesson choice that the test and the introduction read too: the chosen user's lesson and the
// four pictures of the test's pack, which the lesson choice draws one of.
#pragma once

#include <GL/gl.h>

#include <cstdint>

inline constexpr int32_t LessonChoicePictureCount = 4;

// --- reloaded for every chosen user ---------------------------------------------------------------
extern int32_t UserLesson;  // the chosen user's stored lesson

// --- kept for the program's life: the four pictures, loaded once per run ----------------------------------
extern GLuint LessonChoicePictures[LessonChoicePictureCount];  // only the fourth is drawn by the lesson choice
extern uint8_t LessonChoicePicturesLoaded;

// Starts making the pictures ready on worker threads (nothing once they are loaded or on their way).
void prepareLessonChoicePictures();
// Hands the next picture to OpenGL if it is ready: a large one costs its frame about 20 ms, so the frames of
// the user management take them one at a time rather than the lesson choice's entry all at once.
void handOverReadyLessonChoicePicture();
// Hands the pictures to OpenGL, waiting for the ones still on their way.
void loadLessonChoicePictures();
