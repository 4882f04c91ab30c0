// The change of topic and the live buttons.
#include "intro/topic_navigation.h"

#include <iterator>

#include "intro/intro_media.h"
#include "intro/intro_paint.h"
#include "intro/intro_ports.h"
#include "intro/intro_state.h"
#include "intro/intro_stops.h"
#include "intro/topic_engine.h"
#include "shell/frame_clock.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/screen_framework.h"
#include "test/test_state.h"

namespace {
// Sources (SoundSources entries).
constexpr int32_t NarrationSource = 1;
// Used only for the extra stop in the topic and end branches. Narration source 1 is also stopped
// in the common stop loop.
constexpr int32_t MusicSource = 4;
// These sources are stopped on every topic change, before the branch on the new state.
constexpr int32_t TopicStoppedSources[] = {1, 6, 2};
}  // namespace

const WidgetBinding TopicButtons[TopicButtonCount] = {
    {&PreviousTopicButton, PreviousTopicCode, "Release Button to repeat previous practice session",
     "Click to repeat previous practice session"},
    {&NextTopicButton, NextTopicCode, "Release Button to leave current practice session and continue",
     "Click to leave current practice session and continue"},
    {&QuitIntroductionButton, QuitIntroductionCode, "Release Button to return to the lessons choice menu",
     "Click to return to the lessons choice menu"},
};
static_assert(std::size(TopicButtons) == TopicButtonCount);

// Draws in table order, which is also the hit-test order.
void drawTopicButtons() {
  for (const WidgetBinding& binding : TopicButtons) IntroPaint->widget(*binding.widget);
}

// The common steps run on every call: stop the sources and capture, restart the frame schedule,
// and zero the clock. Then the branches run.
void startNextTopic(int32_t /*flag: not used*/) {
  for (int32_t entry : TopicStoppedSources) IntroIo->stopSource(entry);
  IntroIo->stopCapture();
  restartFrameSchedule(ScheduleStart::Now);
  IntroFrameClock.value = 0;
  // Topic t is state t + 1. For example, IntroTopic 15 enters state 16 at clock 1, script two's
  // first frame.
  const int32_t state = IntroTopic + 1;
  if (state == FirstTopicState) {
    // The first topic assigns the clock value directly; the later topics go through setFrameClock.
    IntroFrameClock.value = topicStartFrame(state);
    lessonprogress = state;
    enterTopic(IntroTopic);
    return;
  }
  if (state > FirstTopicState && state <= LastTopicState) {
    IntroIo->stopSource(NarrationSource);
    IntroIo->stopSource(MusicSource);
    setFrameClock(IntroFrameClock, topicStartFrame(state));
    lessonprogress = state;
    enterTopic(IntroTopic);
    return;
  }
  // Any state other than the topic states or the one just past the last halts, reporting
  // IntroTopic.
  if (state != LastTopicState + 1) haltWithStop(IntroTopic, TopicNumberStop);
  IntroIo->stopSource(NarrationSource);
  IntroIo->stopSource(MusicSource);
  // The teacher, extra-pose and Images50 pictures are freed only when the introduction ends.
  freeZibboStills();
  freeZibboExtraPoses();
  freeImages50Textures();
  setFrameClock(IntroFrameClock, 0);
  returnToLessonChoice();
}

// The screen number is set last, after the media are released and the focus is cleared.
void returnToLessonChoice() {
  releaseTestUnitMedia();
  clearFocus();
  lessonprogress = IntroPreparation;
  OctaveMask = OctaveMaskOnEntry;
  ScreenNumber = LessonChoiceScreen;
}
