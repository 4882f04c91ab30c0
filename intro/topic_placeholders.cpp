// The topics whose own tables are still to be written: each has its teacher speak along the lip-sync rows
// of its frames, silently, and moves on to the next topic at its last frame. Topic 1 loads the pictures of
// the demonstrated test and the panels in its first frames, as the topics after it need them.
#include <array>

#include "intro/topic_scripts.h"

namespace {
constexpr Colour BarGroove = {0.5f, 0.0f, 0.3f, 0.9f};
constexpr Colour BarFill = {1.0f, 0.0f, 0.3f, 0.9f};
constexpr int32_t TeacherX = 700, TeacherY = 300;

constexpr TopicStep WelcomeSteps[] = {
    row(1, 3),
    stopNarration(1),
    stopMusic(1),
    loadPictures(2, PictureLoad::Stills),
    loadPictures(3, PictureLoad::TestPictures),
    loadPictures(3, PictureLoad::PanelPictures),
    loadPictures(3, PictureLoad::Images50),
    newFrameSchedule(3),
    chordVoices(3, 27),
    jump(3, 54),
    quad(615, 100, 865, 120, -9.0f, BarGroove),
    quad(615, 100, glide(615, 1, 3, 250), 120, -6.0f, BarFill),
    row(54, 1070),
    teacher(580, 390),
    nextTopic(1031),
};

// A topic that only shows its teacher: icons at its first frame, the next topic after its last.
constexpr int32_t SilentStepCount = 4;
using SilentTopic = std::array<TopicStep, SilentStepCount>;
constexpr SilentTopic silentTopic(int32_t first, int32_t last) {
  return {row(first, last), icons(first), teacher(TeacherX, TeacherY), nextTopic(last)};
}
constexpr TopicScript scriptOf(const SilentTopic& steps) { return {steps.data(), SilentStepCount}; }

constexpr SilentTopic OverviewSteps = silentTopic(1071, 2397);
constexpr SilentTopic DescriptionSteps = silentTopic(2398, 4607);
constexpr SilentTopic FeedbackSteps = silentTopic(4608, 6210);
constexpr SilentTopic RelativenessSteps = silentTopic(6211, 7047);
constexpr SilentTopic SummarySteps = silentTopic(7048, 8177);
constexpr SilentTopic ContinuationSteps = silentTopic(8178, 10041);
constexpr SilentTopic EffortSteps = silentTopic(10042, 11290);
constexpr SilentTopic FirstStepsSteps = silentTopic(11291, 13197);
constexpr SilentTopic SensitivitiesSteps = silentTopic(13198, 15258);
constexpr SilentTopic ScoreSteps = silentTopic(15259, 15993);
constexpr SilentTopic EstimationSteps = silentTopic(15994, 17900);
}  // namespace

constinit const TopicScript Topic1Script = scriptOf(WelcomeSteps);
constinit const TopicScript Topic2Script = scriptOf(OverviewSteps);
constinit const TopicScript Topic3Script = scriptOf(DescriptionSteps);
constinit const TopicScript Topic4Script = scriptOf(FeedbackSteps);
constinit const TopicScript Topic5Script = scriptOf(RelativenessSteps);
constinit const TopicScript Topic6Script = scriptOf(SummarySteps);
constinit const TopicScript Topic7Script = scriptOf(ContinuationSteps);
constinit const TopicScript Topic8Script = scriptOf(EffortSteps);
constinit const TopicScript Topic9Script = scriptOf(FirstStepsSteps);
constinit const TopicScript Topic10Script = scriptOf(SensitivitiesSteps);
constinit const TopicScript Topic11Script = scriptOf(ScoreSteps);
constinit const TopicScript Topic12Script = scriptOf(EstimationSteps);
