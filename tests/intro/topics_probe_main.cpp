// Topics 13 to 22 in a real window on the generated data folder: each entered as ">>" enters it and played
// without drawing up to a named frame, which is drawn and kept as a screenshot in the output folder given
// as argument, with a few pixels checked.
#include <cstdio>
#include <string>

#include "intro/intro_paint.h"
#include "intro/intro_screen.h"
#include "intro/topic_navigation.h"
#include "shell/globals.h"
#include "test/test_state.h"
#include "tests/grid/render/probe_support.h"
#include "tests/intro/intro_window.h"

namespace {
struct Shot {
  int32_t topic;
  int32_t clock;
  const char* name;
};
constexpr Shot Shots[] = {
    {13, 18398, "topic13_accuracy_band.png"},      {14, 20400, "topic14_lowest_row_crossed_out.png"},
    {15, 200, "topic15_eight_errors.png"},         {16, 1300, "topic16_perfect_fifth.png"},
    {17, 6500, "topic17_add_distance_octaves.png"}, {18, 8500, "topic18_housing_resonance.png"},
    {19, 10200, "topic19_minor_thirds.png"},       {20, 12400, "topic20_fixed_note_list.png"},
    {21, 13500, "topic21_timeline.png"},           {22, 15300, "topic22_score_growing.png"},
    {22, 15560, "topic22_the_end.png"},
};

unsigned char channel(const intro_window::Region& r, int x, int y, int c) {
  return r.rgb[(static_cast<size_t>(y) * r.width + x) * 3 + c];
}
bool reddish(const intro_window::Region& r) {
  const int x = r.width / 2, y = r.height / 2;
  return channel(r, x, y, 0) > channel(r, x, y, 1) + 60 && channel(r, x, y, 0) > channel(r, x, y, 2) + 60;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: intro_topics_probe <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  intro_window::open();
  const IntroPainter* const window = IntroPaint;

  // The loading, then topic 1 to the frame after it reads the demonstrated test's and the panels' pictures.
  for (int i = 0; i < 200 && lessonprogress == IntroPreparation; ++i) intro_window::display();
  intro_window::displayUntilState(FirstTopicState, 10);
  for (int i = 0; i < 5; ++i) intro_window::display();

  // Regions read back: the band of the accuracy sweep, the red frame of the add-distance bar, the box
  // growing under the timeline.
  intro_window::Region band = {365, 435, 6, 6, {}};
  intro_window::Region addFrame = {100, 276, 6, 6, {}};
  intro_window::Region box = {465, 405, 6, 6, {}};
  for (const Shot& shot : Shots) {
    if (IntroTopic != shot.topic || lessonprogress != shot.topic + 1) {
      IntroTopic = shot.topic;
      startNextTopic(1);
    }
    IntroPaint = &SilentPainter;
    while (lessonprogress == shot.topic + 1 && IntroFrameClock.value < shot.clock) displayIntroduction();
    IntroPaint = window;
    intro_window::Region* region = shot.clock == 18398 ? &band : shot.clock == 6500 ? &addFrame
                                   : shot.clock == 15300                           ? &box
                                                                                   : nullptr;
    intro_window::display(folder + "/" + shot.name, region);
  }
  expectTrue("topic 13", "the accuracy band is red", reddish(band));
  expectTrue("topic 17", "the add-distance bar's frame is red", reddish(addFrame));
  expectTrue("topic 22", "the growing box is red", reddish(box));
  std::printf("%d failures\n", probeFailures());
  return probeFailures() == 0 ? 0 : 1;
}
