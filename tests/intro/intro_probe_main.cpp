// Screen 8 in a real window on the generated data folder: the loading, then a topic of the probe's own that
// shows the teacher talking with a bubble, the demonstrated test screen in each of its six screens and the
// demonstrated panels, then a frame of each of the lesson's topics 1 to 12, each kept as a screenshot in the
// output folder given as argument, with a few pixels checked.
#include <AL/al.h>

#include <cstdio>
#include <string>
#include <vector>

#include "intro/intro_clips.h"
#include "intro/intro_screen.h"
#include "intro/topic_engine.h"
#include "intro/topic_navigation.h"
#include "intro/topic_scripts.h"
#include "shell/globals.h"
#include "shell/media/sound_bank.h"
#include "test/test_state.h"
#include "tests/grid/render/probe_support.h"
#include "tests/intro/intro_window.h"

namespace {
using V = IntroVariable;

constexpr TopicStep ProbeSteps[] = {
    row(1071, 1110),
    chordVoices(1071, 27),
    set(1071, V::GridSensitivity, 3),
    set(1071, V::ReferencePosition, 27),
    set(1071, V::TestedPosition, 27),
    testScreen(1, false, false, 0),
    teacher(950, 68),
    row(1111, 1183),  // the teacher talks from the row's first frame: mouths 0, 1, 2 on frames 1111, 1112, 1113
    testScreen(2, false, false, 20),
    redEllipse(755, 430, 100, 40, 80, 3),
    teacher(720, 168),
    bubbleAbove(640, 105, 315, 70, 150, "At the same time, ", "the position of the reference tone",
                "is also shown on the grid."),
    row(1184, 1200),
    testScreen(3, false, false, clockPlus(-1184)),
    teacher(750, 168),
    row(1201, 1215),
    set(1201, V::GridSensitivity, 5),
    set(1201, V::ReferencePosition, 101),
    set(1201, V::TestedPosition, 63),
    set(1201, V::DistanceTest, 1),
    set(1201, V::AddDistance, 1),
    set(1201, V::GridPointerInside, 1),
    set(1201, V::GridPointerState, 1),
    set(1201, V::AnswerArea, 63),
    set(1201, V::Phase, 2),
    testScreen(4, false, false, 30),
    teacher(60, -42),
    bubbleBelow(80, 125, 300, 50, 90, "As soon as the tone to identify  ", "starts playing,"),
    row(1216, 1230),
    set(1216, V::DistanceTest, 0),
    set(1216, V::AddDistance, 0),
    set(1216, V::GridPointerInside, 0),
    set(1216, V::GridSensitivity, 3),
    set(1216, V::ReferencePosition, 27),
    set(1216, V::TestedPosition, 25),
    set(1216, V::AnswerArea, 25),
    set(1216, V::AnswerTime, 2850),
    set(1216, V::AnswerFrames, 80),
    set(1216, V::Phase, 5),
    testScreen(5, false, false, 20),
    teacher(270, 240),
    row(1231, 1245),
    set(1231, V::AnswerArea, 26),
    testScreen(6, false, false, 120),
    teacher(270, 240),
    row(1246, 1260),
    settingsPage(2),
    optionList(30, 425, 3),
    teacher(600, 200),
    bubbleBelow(380, 235, 420, 50, 255, "Second, and more important, with Dartvel, ",
                "you can activate a mode called Distance Test."),
    row(1261, 1275),
    scoreOverview(1, 7, 433),
    redEllipse(320, 310, 40, 40, 20, 3),
    teacher(280, 120),
    row(1276, 1290),
    timeline(1),
    teacher(610, 190),
    row(1291, 1300),
    settingsPage(3),
    panelPictureKind(155, 100, 2),
    teacher(670, 60),
    row(1301, 1310),
    largeText("Dartvel", 40, 660),
    panelPicture(30, 120),
    teacher(610, 140),
};
constexpr TopicScript Probe = scriptOf(ProbeSteps);

std::string OutputFolder;

struct Shot {
  int32_t clock;
  const char* name;
};
constexpr Shot Shots[] = {
    {1072, "screen1_idle.png"},      {1111, "teacher_talking_closed.png"}, {1113, "teacher_talking_open.png"},
    {1197, "screen3_countdown.png"}, {1205, "screen4_question.png"},       {1220, "screen5_answer.png"},
    {1235, "screen6_feedback.png"},  {1250, "panel_settings.png"},         {1265, "panel_score_overview.png"},
    {1280, "panel_timeline.png"},    {1295, "panel_picture.png"},          {1305, "panel_title.png"},
};

const char* shotAt(int32_t clock) {
  for (const Shot& shot : Shots)
    if (shot.clock == clock) return shot.name;
  return nullptr;
}

unsigned char red(const intro_window::Region& r, int x, int y) { return r.rgb[(static_cast<size_t>(y) * r.width + x) * 3]; }

// A frame of each topic as the lesson shows it, and a point inside its speech bubble.
struct TopicShot {
  int32_t topic;
  int32_t clock;
  int x, y;
};
constexpr TopicShot TopicShots[] = {
    {1, 100, 900, 560},      // "Dartvel" with the title panel
    {2, 2200, 685, 470},     // the grid sensitivity ringed
    {3, 3930, 850, 200},     // counting the half-steps down from the reference
    {4, 5000, 935, 180},     // a wrong answer
    {5, 6700, 640, 180},     // the moving anchor
    {6, 7550, 830, 200},     // the statistic page
    {7, 9970, 640, 270},     // the two parts of the answer time
    {8, 11031, 670, 260},    // the target flashing on the 33-cent grid
    {9, 13010, 555, 210},    // the intervals of one 300-cent area
    {10, 13940, 580, 210},   // the twelve half-steps of an octave
    {11, 15600, 645, 550},   // the result page and the score formula
    {12, 16300, 1110, 530},  // the settings page with its sensitivity list
    // Bubbles that would pass the window's right edge, moved inside: a point of each left of where it was given.
    {1, 450, 730, 327},      // "The Pelmora Test is a relative pitch test", given at x 850
    {12, 16000, 780, 577},   // "The test starts with a grid sensitivity", given at x 900
    {12, 16500, 935, 212},   // "the Pelmora-Test", given at x 1040, its tail still at the teacher
};

// Plays the topic from its first frame without drawing up to the frame of its shot, which is drawn and kept.
void shootTopic(const TopicShot& shot) {
  IntroTopic = shot.topic;
  startNextTopic(1);
  for (int i = 0; i < 5000 && lessonprogress == shot.topic + 1 && IntroFrameClock.value != shot.clock; ++i)
    intro_window::displayUndrawn();
  const std::string what = "topic " + std::to_string(shot.topic);
  expectTrue(what.c_str(), "reaches the frame of its shot", lessonprogress == shot.topic + 1 &&
                                                                 IntroFrameClock.value == shot.clock);
  intro_window::Region bubble = {shot.x, shot.y, 3, 3, {}};
  char name[64];
  std::snprintf(name, sizeof name, "/topic%02d_frame%d.png", shot.topic, shot.clock);
  intro_window::display(OutputFolder + name, &bubble);
  expectTrue(what.c_str(), "its bubble is white", red(bubble, 1, 1) > 240 && bubble.rgb[4 * 3 + 2] > 240);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: intro_probe <output folder>\n");
    return 2;
  }
  OutputFolder = argv[1];
  intro_window::open();

  // The loading, with its page kept halfway; its music, decoded on a worker, is started by one of its frames.
  bool musicPlayed = false;
  for (int i = 0; i < 200 && lessonprogress == IntroPreparation; ++i) {
    const bool halfway = IntroFrameClock.value == 40;
    intro_window::display(halfway ? OutputFolder + "/loading.png" : "");
    ALint state = 0, buffer = 0, bytes = 0;
    alGetSourcei(SoundSources[4], AL_SOURCE_STATE, &state);
    alGetSourcei(SoundSources[4], AL_BUFFER, &buffer);
    alGetBufferi(SoundBuffers[LoadingMusicSound], AL_SIZE, &bytes);
    musicPlayed = musicPlayed || (state == AL_PLAYING && static_cast<ALuint>(buffer) == SoundBuffers[LoadingMusicSound] &&
                                  bytes > 44100);
  }
  expectTrue("loading", "its music plays", musicPlayed);
  intro_window::displayUntilState(FirstTopicState, 10);
  // Topic 1 reads the demonstrated test's and the panels' pictures in its third frame; ">>" then.
  for (int i = 0; i < 5; ++i) intro_window::display();
  IntroTopicScripts[2] = &Probe;
  IntroductionVariables.PendingAction = NextTopicCode;
  intro_window::display();

  // The mouth region of the talking teacher at (720, 168) and the bubble's corner, closed and open.
  intro_window::Region closedMouth = {790, 280, 50, 60, {}};
  intro_window::Region openMouth = closedMouth;
  intro_window::Region bubbleCorner = {945, 106, 5, 5, {}};
  intro_window::Region countdownBox = {415, 345, 5, 5, {}};
  intro_window::Region barFrame = {100, 278, 5, 3, {}};
  while (lessonprogress == FirstTopicState + 1 && IntroFrameClock.value <= 1310) {
    const int32_t clock = IntroFrameClock.value;
    const char* name = shotAt(clock);
    intro_window::Region* region = clock == 1111 ? &closedMouth
                                   : clock == 1113 ? &openMouth
                                   : clock == 1112 ? &bubbleCorner
                                   : clock == 1197 ? &countdownBox
                                   : clock == 1205 ? &barFrame
                                                   : nullptr;
    intro_window::display(name != nullptr ? OutputFolder + "/" + name : "", region);
  }
  expectTrue("teacher", "the mouth moves between the talking frames", closedMouth.rgb != openMouth.rgb);
  expectTrue("bubble", "the bubble's box is white", red(bubbleCorner, 2, 2) > 240 && bubbleCorner.rgb[7] > 240);
  expectTrue("screen 3", "the count-down box is white", red(countdownBox, 2, 2) > 240);
  expectTrue("screen 4", "the add-distance bar's frame is red", red(barFrame, 2, 1) > 200 && barFrame.rgb[1 * 15 + 7] < 90);
  IntroTopicScripts[2] = &Topic2Script;
  for (const TopicShot& shot : TopicShots) shootTopic(shot);
  std::printf("%d failures\n", probeFailures());
  return probeFailures() == 0 ? 0 : 1;
}
