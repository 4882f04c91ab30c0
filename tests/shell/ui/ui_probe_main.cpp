// Draws widgets, texts, a choice list and the alert box into a real window and reads pixels back to prove they reach the screen.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "shell/globals.h"
#include "shell/media/picture_sets.h"
#include "shell/startup.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widgets.h"

namespace {
struct Rgb {
  int r, g, b;
};

// Colours as the 8-bit frame buffer holds them.
constexpr Rgb NormalQuad = {153, 204, 128};    // (0.6, 0.8, 0.5)
constexpr Rgb OverQuad = {153, 204, 230};      // (0.6, 0.8, 0.9)
constexpr Rgb CaptionGrey = {26, 26, 26};      // (0.1, 0.1, 0.1)
constexpr Rgb FocusFrameRed = {255, 0, 0};
constexpr Rgb TextBlack = {0, 0, 0};
constexpr Rgb Backdrop = {153, 77, 128};       // (0.6, 0.3, 0.5)
constexpr Rgb PictureBlue = {0, 0, 255};
constexpr Rgb PictureYellow = {255, 255, 0};
constexpr Rgb ToggleGreen = {0, 160, 0};
constexpr int Tolerance = 2;

int Failures = 0;

Rgb pixelAt(int x, int y) {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= Tolerance && std::abs(a.g - b.g) <= Tolerance && std::abs(a.b - b.b) <= Tolerance; }

void expectPixel(const char* what, int x, int y, Rgb expected) {
  const Rgb got = pixelAt(x, y);
  const bool ok = near(got, expected);
  std::printf("%s %s at (%d,%d): %d %d %d\n", ok ? "ok  " : "FAIL", what, x, y, got.r, got.g, got.b);
  if (!ok) ++Failures;
}

// Some pixel of the box x0..x1, y0..y1 has the colour: texts and thin lines are found by a scan.
void expectSomewhere(const char* what, int x0, int y0, int x1, int y1, Rgb expected, bool present = true) {
  int found = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) found += near(pixelAt(x, y), expected) ? 1 : 0;
  }
  const bool ok = (found > 0) == present;
  std::printf("%s %s in (%d,%d)-(%d,%d): %d pixels\n", ok ? "ok  " : "FAIL", what, x0, y0, x1, y1, found);
  if (!ok) ++Failures;
}

GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b) {
  const unsigned char texels[16] = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  return name;
}

void beginFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glReadBuffer(GL_BACK);
}

Widget Button, Focused, Toggle, Field, Under, Menu, Picture;

// Frame 1: widgets, a caption, a free text, the open list in front of a widget drawn after it, the text cursor.
void widgetsFrame() {
  beginFrame();
  createWidget(0, Button, KindPushButton, 100, 300, 500, 540, StateNormal, 1, "MMMM", nullptr);
  createWidget(0, Focused, KindPushButton, 400, 600, 500, 540, StateNormal, 1, "", &Button);
  Focused.focus = 1;
  createWidget(0, Toggle, KindToggleBox, 700, 760, 500, 540, StatePointerOver, 0, "", &Focused);
  createWidget(1, Field, KindTextField, 100, 300, 300, 318, StateNormal, 0, "abc", nullptr);
  createWidget(0, Menu, KindMenuButton, 600, 800, 400, 418, StateNormal, 1, "", nullptr);
  createWidget(0, Under, KindPushButton, 600, 800, 340, 400, StateNormal, 1, "", nullptr);
  createWidget(0, Picture, KindPictureToggle, 900, 1000, 600, 700, StateNormal, 1, "", nullptr);
  Picture.offPicture = solidTexture(255, 0, 0);
  Picture.onPicture = solidTexture(0, 160, 0);
  Picture.offWidth = 64;
  Picture.offHeight = 64;
  openChoiceList(1, Menu, 1);
  setChoiceItem(0, KindPushButton, 600, 800, 400, 418, StatePointerOver, 0, "");
  drawChoiceList();
  for (Widget* w : {&Button, &Focused, &Toggle, &Field, &Under, &Picture}) drawWidget(*w);
  glDisable(GL_CULL_FACE);
  glColor4f(0.0f, 0.0f, 0.0f, 0.4f);
  drawText(CaptionFont, "Pelmora", 400, 650);
  // A text that starts inside the list's rows gives way to it, even where it would run out beyond the list.
  drawText(CaptionFont, "hidden", 790, 385);
  // The text cursor after "ab": x = 100 + 4 + 9 x 2 = 122.
  Field.relativeX = 22;
  startTextEntry(Field);
  updateTextEntry(Field, 4);
  drawTextCursor();

  expectPixel("push button quad", 250, 530, NormalQuad);
  expectSomewhere("push button caption", 104, 504, 140, 520, CaptionGrey);
  expectSomewhere("focused button's red inset frame", 400, 500, 405, 540, FocusFrameRed);
  expectPixel("hovered toggle quad", 745, 505, OverQuad);
  expectSomewhere("toggle cross", 725, 515, 735, 525, CaptionGrey);
  expectSomewhere("free text", 400, 648, 470, 668, TextBlack);
  expectPixel("list row in front of a later widget", 700, 382, OverQuad);
  expectPixel("list backdrop", 700, 377, Backdrop);
  expectSomewhere("text giving way to the list", 805, 383, 845, 399, TextBlack, false);
  expectSomewhere("text cursor", 120, 300, 124, 318, TextBlack);
  expectPixel("picture toggle's on picture", 930, 630, ToggleGreen);
  expectPixel("outside the picture's size", 980, 680, {230, 230, 230});
}

// Frame 2: the alert box with its headline picture, then with an alert.
void alertFrame() {
  beginFrame();
  AlertPictures[0] = solidTexture(255, 255, 0);
  AlertPictures[3] = solidTexture(0, 0, 255);
  ChoiceList.open = 0;
  setAlert("", "", "");
  drawAlertBox(3, "Headline");
  expectPixel("headline picture", 60, 50, PictureBlue);
  expectSomewhere("headline text", 141, 80, 220, 94, TextBlack);

  beginFrame();
  setAlert("Alert line", "", "");
  drawAlertBox(3, "Headline");
  expectPixel("alert picture", 60, 50, PictureYellow);
  expectSomewhere("red alert frame", 500, 92, 500, 96, FocusFrameRed);
  expectSomewhere("alert text", 141, 80, 240, 94, TextBlack);
}

// One display runs every probe; the main loop then ends and the window closes.
void display() {
  widgetsFrame();
  alertFrame();
  std::printf("%d failures\n", Failures);
  glutLeaveMainLoop();
}
}  // namespace

int main(int argc, char** argv) {
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(InitialWindowX, InitialWindowY);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutDisplayFunc(display);
  glutMainLoop();
  return Failures == 0 ? 0 : 1;
}
