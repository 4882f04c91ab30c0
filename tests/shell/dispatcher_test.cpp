// The dispatchers: a screen's routines get every event unchanged, a number without routines draws nothing and
// takes no input, a display that a display causes is dropped, and the rig's report sees each shown frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/dispatcher.h"
#include "shell/frame_report.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/widget_set.h"
#include "shell/ui/widgets.h"

namespace {

namespace fs = std::filesystem;

// What the bound routines saw.
struct Calls {
  int displays = 0;
  int nestedDisplays = 0;  // displays entered while another display ran
  int depth = 0;
  std::vector<std::string> events;
};
Calls C;

void countedDisplay() {
  if (C.depth > 0) ++C.nestedDisplays;
  ++C.displays;
  ++C.depth;
  // A display routine that causes a display, as a repaint request answered at once would.
  dispatchDisplay();
  ++FramesShown;
  --C.depth;
}
// An event as "name value value ...".
template <typename... Values>
void note(const char* name, Values... values) {
  std::string event = name;
  ((event += " " + std::to_string(values)), ...);
  C.events.push_back(event);
}
void key(unsigned char k, int x, int y) { note("key", k, x, y); }
void special(int k, int x, int y) { note("special", k, x, y); }
void mouse(int b, int s, int x, int y) { note("mouse", b, s, x, y); }
void motion(int x, int y) { note("motion", x, y); }
void passive(int x, int y) { note("passive", x, y); }
ShownPage pageFive() { return {5, 2}; }

constexpr int32_t BoundScreen = AboutScreen;

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    C = Calls{};
    std::copy(std::begin(ScreenTable), std::end(ScreenTable), std::begin(saved));
    for (ScreenRoutines& routines : ScreenTable) routines = ScreenRoutines{};
    bindScreen(BoundScreen, {countedDisplay, key, special, mouse, motion, passive});
    DisplayBusy = 0;
    FramesShown = 0;
    EventsTaken = {0, 0, 0};
  }
  void TearDown() override { std::copy(std::begin(saved), std::end(saved), std::begin(ScreenTable)); }

  static void sendEveryEvent() {
    dispatchKey('q', 10, 20);
    dispatchSpecialKey(101, 11, 21);
    dispatchMouse(0, 1, 12, 22);
    dispatchMotion(13, 23);
    dispatchPassiveMotion(14, 24);
  }

  ScreenRoutines saved[ScreenSlotCount];
};

TEST_F(DispatcherTest, TheCurrentScreenGetsEveryEventUnchanged) {
  ScreenNumber = BoundScreen;
  sendEveryEvent();
  const std::vector<std::string> expected = {"key 113 10 20", "special 101 11 21", "mouse 0 1 12 22", "motion 13 23",
                                             "passive 14 24"};
  EXPECT_EQ(C.events, expected);
  EXPECT_EQ(EventsTaken.keys, 1);
  EXPECT_EQ(EventsTaken.specialKeys, 1);
  EXPECT_EQ(EventsTaken.buttons, 1);
}

// Numbers without routines: those the program never binds, 19, and numbers outside 0..25.
TEST_F(DispatcherTest, ANumberWithoutRoutinesDrawsNothingAndTakesNoInput) {
  for (const int32_t number : {5, 7, 13, 19, 21, -1, 26, 1000}) {
    SCOPED_TRACE(number);
    ScreenNumber = number;
    dispatchDisplay();
    sendEveryEvent();
    EXPECT_EQ(C.displays, 0);
    EXPECT_TRUE(C.events.empty());
    EXPECT_EQ(DisplayBusy, 0);  // the next frame runs again
    EXPECT_EQ(FramesShown, 0);
    EXPECT_EQ(ScreenNumber, number);  // nothing leaves such a number
  }
}

TEST_F(DispatcherTest, ADisplayCausedByADisplayIsDropped) {
  ScreenNumber = BoundScreen;
  dispatchDisplay();
  EXPECT_EQ(C.displays, 1);
  EXPECT_EQ(C.nestedDisplays, 0);
  EXPECT_EQ(DisplayBusy, 0);
  dispatchDisplay();
  EXPECT_EQ(C.displays, 2);
  EXPECT_EQ(C.nestedDisplays, 0);
}

TEST_F(DispatcherTest, BindingOutsideTheScreensHalts) {
  const ScreenRoutines routines = {countedDisplay, key, special, mouse, motion, passive};
  EXPECT_EXIT(bindScreen(ExitRequest, routines), ::testing::ExitedWithCode(11), "stopNumber=261 errorHint=25");
  EXPECT_EXIT(bindScreen(-1, routines), ::testing::ExitedWithCode(11), "stopNumber=261 errorHint=-1");
}

void countedSetup() { note("setup"); }

// A screen whose record names its widget set: its own key handler takes keys, the set every other event.
int32_t SetPhase = 1;
int32_t SetPending = 0;
int32_t SetDeferred = 0;
Widget SetButton = {};
bool alwaysWorking(int32_t) { return true; }
const WidgetBinding SetButtons[] = {{&SetButton, 25, "Release Button to leave", "Click to leave"}};
const ScreenWidgetSet ButtonSet = {SetButtons, 1, &SetPhase, alwaysWorking, &SetPending, &SetDeferred,
                                   NoDefaultWidget, nullptr, nullptr, nullptr, 0, 0};

TEST_F(DispatcherTest, EventsWithoutAHandlerGoToTheWidgetSet) {
  bindScreen(BoundScreen, {.display = countedDisplay, .key = key, .widgetSet = &ButtonSet});
  ScreenNumber = BoundScreen;
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  createWidget(0, SetButton, KindPushButton, 100, 200, 100, 120, StateNormal, 1, "Leave", nullptr);
  const int glutY = WindowSize.height - 110;
  dispatchPassiveMotion(150, glutY);
  EXPECT_EQ(SetButton.state, StatePointerOver);
  dispatchMouse(LeftButton, ButtonDown, 150, glutY);
  dispatchMouse(LeftButton, ButtonUp, 150, glutY);
  EXPECT_EQ(SetPending, 25);
  EXPECT_EQ(SetDeferred, 25);
  dispatchKey('q', 1, 2);
  EXPECT_EQ(C.events, std::vector<std::string>{"key 113 1 2"});
  EXPECT_EQ(EventsTaken.buttons, 2);
}

// A screen sets another up by its number: the set-up its record names runs, and the current screen stays;
// a screen whose record names none, or a number without a screen, halts.
TEST_F(DispatcherTest, ASetUpByNumberRunsTheRecordsSetUp) {
  bindScreen(PelmoraTestScreen, {countedDisplay, key, special, mouse, motion, passive, nullptr, countedSetup});
  ScreenNumber = BoundScreen;
  setupScreen(PelmoraTestScreen);
  EXPECT_EQ(C.events, std::vector<std::string>{"setup"});
  EXPECT_EQ(ScreenNumber, BoundScreen);
  EXPECT_EQ(C.displays, 0);
  EXPECT_EXIT(setupScreen(BoundScreen), ::testing::ExitedWithCode(17), "stopNumber=267 errorHint=4");
  EXPECT_EXIT(setupScreen(ExitRequest), ::testing::ExitedWithCode(17), "stopNumber=267 errorHint=25");
}

TEST_F(DispatcherTest, TheExitRequestEndsWithZeroAndAnEmptyLog) {
  const fs::path log = fs::temp_directory_path() / ("pelmora-dispatch-" + std::to_string(getpid()) + ".txt");
  EXPECT_EXIT(
      {
        openDebugLog(log.string());
        ScreenNumber = ExitRequest;
        dispatchDisplay();
        std::exit(99);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(fs::file_size(log), 0u);
  fs::remove(log);
}

TEST(FrameReportLine, FieldsInOrder) {
  EXPECT_EQ(frameReportLine(12, 34567, 18, {5, 1}, {3, 2, 8}, 7),
            "frame=12 ms=34567 screen=18 page=5 part=1 keys=3 specials=2 buttons=8 took=7");
  EXPECT_EQ(frameReportLine(0, 0, -1, {}, {}, 0),
            "frame=0 ms=0 screen=-1 page=0 part=0 keys=0 specials=0 buttons=0 took=0");
}

// The report's file: its start line, then a line for every shown frame, with the screen that drew it and its
// page; a display that shows nothing writes nothing.
TEST_F(DispatcherTest, TheReportHasALineForEveryShownFrame) {
  const fs::path report = fs::temp_directory_path() / ("pelmora-report-" + std::to_string(getpid()) + ".txt");
  fs::remove(report);
  EXPECT_EXIT(
      {
        setenv(FrameReportVariable, report.c_str(), 1);
        openFrameReport();
        ScreenNumber = BoundScreen;
        dispatchDisplay();
        bindScreen(PelmoraTestScreen, {countedDisplay, key, special, mouse, motion, passive, pageFive});
        ScreenNumber = PelmoraTestScreen;
        dispatchKey('a', 0, 0);
        dispatchDisplay();
        ScreenNumber = 13;
        dispatchDisplay();
        std::exit(frameReportIsOpen() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream in(report);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("start pid=", 0), 0u) << lines[0];
  EXPECT_NE(lines[1].find("frame=1 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(" screen=4 page=0 part=0 keys=0 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("frame=2 "), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(" screen=18 page=5 part=2 keys=1 specials=0 buttons=0"), std::string::npos) << lines[2];
  fs::remove(report);
}

}  // namespace
