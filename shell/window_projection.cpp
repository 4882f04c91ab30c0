// The window's projection and the repaint request.
#include "shell/window_projection.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

void loadWindowProjection(int32_t width, int32_t height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, NearPlane, FarPlane);
  glMatrixMode(GL_MODELVIEW);
}

void requestRedisplay() { glutPostRedisplay(); }
