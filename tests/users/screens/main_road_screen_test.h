// The screens' test fixture: a fresh data folder, the toolkit and the users at their start, a fixed clock,
// and pointer and key events given in the drawing's bottom-up window pixels.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/dispatcher.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"
#include "shell/ui/widgets.h"
#include "users/store/kept_files.h"
#include "users/store/user_data.h"

namespace screens {

namespace fs = std::filesystem;

inline constexpr int32_t FixedNowMs = 123456;
inline int32_t fixedNow() { return FixedNowMs; }

// GLUT's top-down y of a bottom-up window y.
inline int32_t glutY(int32_t yUp) { return WindowSize.height - yUp; }
inline int32_t centreX(const Widget& widget) { return (widget.x0 + widget.x1) / 2; }
inline int32_t centreY(const Widget& widget) { return (widget.y0 + widget.y1) / 2; }

// One screen: its routine record, through which the dispatcher hands it events, its action routine and its
// framework variables.
struct ScreenHandlers {
  const ScreenRoutines* routines;
  void (*action)();
  ScreenVariables* variables;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* root = std::getenv("PELMORA_TEST_TMP");
    folder = (root != nullptr ? fs::path(root) : fs::temp_directory_path()) /
             ("screens-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "ResourceFiles");
    DataFolder = folder.string() + "/";
    SoundsFolder = DataFolder + "sounds/";
    ImagesFolder = DataFolder + "images.prod/";
    resetToolkit();
    resetUsers();
    WindowSize = {InitialWindowWidth, InitialWindowHeight};
    TimerPorts.now = fixedNow;
    ScreenNumber = 0;
    TickCount = 99;
    ScheduleOrigin = 0;
  }
  void TearDown() override { fs::remove_all(folder); }

  static void resetToolkit() {
    PressedButton = NoButtonPressed;
    PressedWidget = nullptr;
    FocusedWidget = nullptr;
    WidgetFont = CaptionFont;
    ChoiceList = {};
    ChoiceList.selected = NoChoice;
    TextEntry = {};
    AlertLines = {};
    AlertKind = 0;
    HoverHint = {};
    PromptLine = {};
  }

  static void resetUsers() {
    for (UserRecord& record : UserRecords) record = UserRecord{};
    for (auto& block : UserTimelines) {
      for (TimelineEntry& entry : block) entry = TimelineEntry{};
    }
    for (LessonScoreRecord& record : LessonScores) record = LessonScoreRecord{};
    UsedUserIds = 0;
    resetKeptFiles();
    CurrentUser = CurrentUserIndex = CurrentTessitura = CurrentLesson = 0;
    CurrentUserName.clear();
  }

  fs::path resource(const char* name) const { return folder / "ResourceFiles" / name; }

  // --- events of the bound screen ---------------------------------------------------------------
  void bind(const ScreenHandlers& handlers) { screen = handlers; }
  void press(int32_t x, int32_t yUp) { routeMouse(*screen.routines, LeftButton, ButtonDown, x, glutY(yUp)); }
  void release(int32_t x, int32_t yUp) { routeMouse(*screen.routines, LeftButton, ButtonUp, x, glutY(yUp)); }
  // A press and a release with no frame in between, as a quick tap gives them.
  void click(int32_t x, int32_t yUp) {
    press(x, yUp);
    release(x, yUp);
  }
  void click(const Widget& widget) { click(centreX(widget), centreY(widget)); }
  void hover(int32_t x, int32_t yUp) { routePassiveMotion(*screen.routines, x, glutY(yUp)); }
  void key(uint8_t k) { routeKey(*screen.routines, k, 0, 0); }
  void type(const std::string& text) {
    for (const char c : text) key(static_cast<uint8_t>(c));
  }
  void special(int32_t k) { routeSpecialKey(*screen.routines, k, 0, 0); }
  // What a display of the working phase does before it draws.
  void frame() {
    ScreenVariables& v = *screen.variables;
    if (v.PendingAction != 0 || v.DeferredAction != 0) screen.action();
    v.ScreenFrameCounter = nextFrameCounter(v.ScreenFrameCounter);
  }
  // A click followed by one frame.
  void clickAndRun(const Widget& widget) {
    click(widget);
    frame();
  }
  void keyAndRun(uint8_t k) {
    key(k);
    frame();
  }

  static std::string line1() { return std::string(textOf(AlertLines.line1)); }
  static std::string line2() { return std::string(textOf(AlertLines.line2)); }
  static std::string line3() { return std::string(textOf(AlertLines.line3)); }
  static std::string prompt() { return std::string(textOf(PromptLine)); }
  static std::string caption(const Widget& widget) { return std::string(textOf(widget.caption)); }

  fs::path folder;
  ScreenHandlers screen = {};
};

}  // namespace screens
