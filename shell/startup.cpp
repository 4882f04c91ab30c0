// Start-up in its fixed order, and the GLUT and OpenAL ports of the frame timer.
#include "shell/startup.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <cfenv>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/paths.h"
#include "shell/dispatcher.h"
#include "shell/frame_report.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/resource_folder.h"
#include "shell/window_projection.h"

namespace {
constexpr char DataFolderTail[] = "Hexbrook/PelmoraTest/";

// Stop numbers of the capture probe.
constexpr int StopNoPlayback = 262;
constexpr int StopCaptureDefaultDevice = 263;
constexpr int StopCaptureEnumeration = 264;
constexpr int StopCaptureDeviceSpecifier = 265;
constexpr int StopCaptureOpen = 266;

int32_t glutNow() { return glutGet(GLUT_ELAPSED_TIME); }

int32_t captureAvailable() {
  ALCint available = 0;
  if (CaptureDevice != nullptr) alcGetIntegerv(CaptureDevice, CaptureSamplesEnum, 1, &available);
  return available;
}

bool windowGone() { return WindowGone; }

void armGlutTimer(int32_t milliseconds, int32_t value) {
  glutTimerFunc(static_cast<unsigned>(milliseconds), onFrameTimer, value);
}

void noteWindowClosed() { WindowGone = true; }

// The back buffer holds what the window shows only while nothing but parts of it were shown: a swap leaves an
// undefined back buffer, an expose or a resize a window that needs all of it again.
bool BackBufferHeld = false;

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

bool hasExtension(const char* list, const char* name) {
  const size_t length = std::strlen(name);
  for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr; at += length) {
    const bool starts = at == list || at[-1] == ' ';
    if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

// Looked up once a window exists; null where the window system has no way to show a part.
CopySubBuffer copySubBuffer() {
  static const CopySubBuffer found = [] {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return CopySubBuffer{nullptr};
    if (!hasExtension(glXQueryExtensionsString(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) {
      return CopySubBuffer{nullptr};
    }
    return reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
  }();
  return found;
}

// GLUT asks for a frame when the window was exposed or resized: the whole window is drawn again.
void redrawWindow() {
  BackBufferHeld = false;
  dispatchDisplay();
}

void reshapeWindow(int width, int height) {
  BackBufferHeld = false;
  handleReshape(width, height);
}
}  // namespace

int32_t FramePartsShown = 0;

FrameTimerPorts TimerPorts = {glutNow, captureAvailable, windowGone, dispatchDisplay, armGlutTimer};

void buildFolderPaths() {
  const std::string appData = platform::commonAppDataFolder();
  // Without it the log cannot be named either: the program ends before anything shows, saying why.
  if (appData.empty())
    endBeforeLog(LogNameFailedExitCode, "no folder for the program's data: " + platform::noAppDataFolderReason());
  DataFolder = appData + DataFolderTail;
  SoundsFolder = DataFolder + SoundsFolderName;
  ImagesFolder = DataFolder + ImagesFolderName;
}

// At the end of the process the devices are closed, so that the sound library ends quietly.
static void releaseSoundDevices() {
  if (CaptureDevice != nullptr) {
    if (CaptureRunning) alcCaptureStop(CaptureDevice);
    alcCaptureCloseDevice(CaptureDevice);
    CaptureDevice = nullptr;
  }
  if (PlaybackContext != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(PlaybackContext);
    PlaybackContext = nullptr;
  }
  if (PlaybackDevice != nullptr) {
    alcCloseDevice(PlaybackDevice);
    PlaybackDevice = nullptr;
  }
}

void openPlayback() {
  std::atexit(releaseSoundDevices);
  PlaybackDevice = alcOpenDevice(nullptr);
  if (PlaybackDevice != nullptr) PlaybackContext = alcCreateContext(PlaybackDevice, nullptr);
  // Without a current context every later sound call would fail obscurely: say so at once.
  if (PlaybackContext == nullptr || alcMakeContextCurrent(PlaybackContext) != ALC_TRUE) {
    haltWithStopText(0, StopNoPlayback, "no sound output device could be opened");
  }
}

void probeCapture() {
  alcIsExtensionPresent(nullptr, "ALC_EXT_CAPTURE");
  alGetError();
  alcGetEnumValue(nullptr, "ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER");
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopCaptureDefaultDevice);
  alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT");
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopCaptureEnumeration);
  alcGetEnumValue(nullptr, "ALC_CAPTURE_DEVICE_SPECIFIER");
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopCaptureDeviceSpecifier);
  CaptureDevice = alcCaptureOpenDevice(nullptr, SampleRate, AL_FORMAT_MONO16, CaptureBufferSamples);
  if (alGetError() != AL_NO_ERROR) haltWithStop(0, StopCaptureOpen);
  if (CaptureDevice == nullptr) {
    ErrorKind = ErrorKindNoSoundInput;
    ScreenNumber = CannotContinueScreen;
    return;
  }
  CaptureSamplesEnum = alcGetEnumValue(CaptureDevice, "ALC_CAPTURE_SAMPLES");
  if (alGetError() != AL_NO_ERROR || alcGetError(CaptureDevice) != ALC_NO_ERROR) {
    ErrorKind = ErrorKindNoSoundInput;
    ScreenNumber = CannotContinueScreen;
  }
}

void initProjection() {
  glClear(GL_COLOR_BUFFER_BIT);
  loadWindowProjection(WindowSize.width, WindowSize.height);
}

void showFrame() {
  glFlush();
  glutSwapBuffers();
  BackBufferHeld = false;
  ++FramesShown;
}

void showFramePart(WindowPart part) {
  const CopySubBuffer copy = copySubBuffer();
  if (copy == nullptr) {
    showFrame();
    return;
  }
  const bool whole = part.x <= 0 && part.y <= 0 && part.x + part.width >= WindowSize.width &&
                     part.y + part.height >= WindowSize.height;
  glFlush();
  copy(glXGetCurrentDisplay(), glXGetCurrentDrawable(), part.x, part.y, part.width, part.height);
  BackBufferHeld = BackBufferHeld || whole;
  ++FramesShown;
  if (!whole) ++FramePartsShown;
}

bool backBufferHoldsShownFrame() { return BackBufferHeld && copySubBuffer() != nullptr; }

static void openWindow(int argc, char** argv) {
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(InitialWindowX, InitialWindowY);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  // Closing the window must not end the process inside GLUT: the frame timer ends it with stop 0.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutCreateWindow(WindowTitle);
}

static void registerCallbacks() {
  glutDisplayFunc(redrawWindow);
  glutReshapeFunc(reshapeWindow);
  glutKeyboardFunc(dispatchKey);
  glutSpecialFunc(dispatchSpecialKey);
  glutMouseFunc(dispatchMouse);
  glutMotionFunc(dispatchMotion);
  glutPassiveMotionFunc(dispatchPassiveMotion);
  glutEntryFunc(ignoreEntry);
  glutCloseFunc(noteWindowClosed);
}

void mainProgram(int argc, char** argv, const StartupSteps& steps) {
  openFrameReport();
  buildFolderPaths();
  openResourceFolder();
  if (steps.prepareFirstPictures != nullptr) steps.prepareFirstPictures();
  openPlayback();
  // Floating-point exceptions stay masked (the default here); clear any that a library raised.
  std::feclearexcept(FE_ALL_EXCEPT);
  ScreenNumber = InitialisationScreen;
  probeCapture();
  openWindow(argc, argv);
  initProjection();
  glClearColor(ClearGrey, ClearGrey, ClearGrey, 1.0f);
  registerCallbacks();
  RandomGenerator.seed(platform::tickCountMs());
  if (steps.buildFirstWidgets != nullptr) steps.buildFirstWidgets();
  LastDisplayTime = glutGet(GLUT_ELAPSED_TIME);
  LastArmTime = LastDisplayTime;
  glutTimerFunc(FirstTimerDelay, onFrameTimer, FrameTimerValue);
  glutMainLoop();
  // GLUT returns from its loop only once the window is gone: the normal end.
  closeDebugLog();
  haltWithStop(0, 0);
}
