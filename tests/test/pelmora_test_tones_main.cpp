// A short run of the Pelmora Test in real time for the rig's wave writer: a right answer, a wrong answer and a
// time-out at sensitivity 10. Every tone the screen starts is written to the file named by the first argument
// as "role frequency seconds" (Hz of the area it must sound, and the sound device's time at which it began),
// for tone_analysis.py to find in the recorded sound. Frames are at least a frame period of the sound device's
// clock apart, never run back to back to catch up: the wave writer falls behind the wall clock by varying
// amounts on a busy machine, and frames paced by the wall clock then start and stop tones at places of the
// recording that are closer together than their frames, which cut a tone short or ran two into each other.
#include <chrono>
#include <cstdio>
#include <thread>

#include "grid/model/area_frequency.h"
#include "notation/voice_notes.h"
#include "shell/frame_timer.h"
#include "test/grid_instance/exercise_grid.h"
#include "test/grid_instance/exercise_grid_render.h"
#include "test/pelmora_test_logic.h"
#include "tests/rig/sound_clock.h"
#include "tests/test/pelmora_test_fixture.h"

using namespace run_fixture;

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point Start = Clock::now();
constexpr auto FrameLength = std::chrono::microseconds(46440);
constexpr double FrameSeconds = 0.04644;
constexpr auto ClockPoll = std::chrono::milliseconds(1);
constexpr double ToneRate = SampleRate;  // the synthesised tones' buffers
constexpr int32_t ReleaseFrame = 20;
int64_t Frames = 0;
std::FILE* ToneLog = nullptr;
void (*EngineStop)(ALuint source) = nullptr;
int64_t LastToneFrame = -2;
double LastFrameDeviceTime = 0.0;

// Until a frame period of wall time and of the sound device's time have passed since the frame before.
void waitForFrameEnd(Clock::time_point frameStart) {
  std::this_thread::sleep_until(frameStart + FrameLength);
  double now = sound_clock::deviceSeconds(PlaybackDevice);
  if (now <= 0.0) return;  // a device without a clock: the wall clock alone
  while (now < LastFrameDeviceTime + FrameSeconds) {
    std::this_thread::sleep_for(ClockPoll);
    now = sound_clock::deviceSeconds(PlaybackDevice);
  }
  LastFrameDeviceTime = now;
}

int32_t realNow() {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start).count());
}
// The frame schedule's time: the same clock, never 0, which an answer's time stamp takes for none.
int32_t scheduleNow() { return realNow() + 100000; }

// The area whose frequency the tone started in this frame must have.
struct ExpectedTone {
  const char* role;
  int32_t area;
  int32_t lengthMs;  // of its buffer: a tone not stopped ends there
};

ExpectedTone toneStartedIn(int32_t progress, int32_t frame) {
  if (progress == SoundReferenceA4) return {"reference", CurrentTarget, TargetToneMs};
  if (progress == ExerciseFeedback && !TimeoutFlag && AnswerArea != CurrentTarget && frame < 203) {
    return {"chosen", AnswerArea, ChosenToneMs};
  }
  return {"target", CurrentTarget, TargetToneMs};
}

// One frame, a frame period at least after the one before; a tone that started in it is written down.
void displayFrame(std::FILE* out) {
  const Clock::time_point frameStart = Clock::now();
  const int32_t progress = lessonprogress;
  const int32_t frame = TestFrameClock.value;
  LastDisplayTime = scheduleNow();
  displayPelmoraTest();
  // A tone starts with the sequencer's stop 40 frames ahead: 39 left after the frame that started it.
  if (VoiceStartedSound[0] != 0 && VoiceSequenceState == SequenceStop && VoiceSequenceCountdown == VoiceHoldFrames - 1) {
    // The run's first reference frame comes twice (waitInitialisation sets the clock and draws no frame to
    // tick it): the tone is stopped and started again at once, one sound. The mixer may play the stop's
    // silence between the two, so the analysis measures the tone from the second start.
    const bool restart = Frames == LastToneFrame + 1;
    LastToneFrame = Frames;
    if (restart) {
      std::fprintf(out, "restart 0 %.6f 0\n", sound_clock::sourceStartSeconds(voiceSource(1), ToneRate));
      ++Frames;
      waitForFrameEnd(frameStart);
      return;
    }
    const ExpectedTone tone = toneStartedIn(progress, frame);
    const double hertz = getAreaFrequencyInMode(ExerciseGrid, static_cast<GridArea>(tone.area), NoPitchShift);
    std::fprintf(out, "%s %.6f %.6f %.3f\n", tone.role, hertz, sound_clock::sourceStartSeconds(voiceSource(1), ToneRate),
                 tone.lengthMs / 1000.0);
  }
  ++Frames;
  waitForFrameEnd(frameStart);
}

bool runToAnswerFrame(std::FILE* out) {
  for (int32_t i = 0; i < 3000 && ScreenNumber == PelmoraTestScreen; ++i) {
    if (lessonprogress == GetExerciseAnswer && TestFrameClock.value == ReleaseFrame + 1) return true;
    displayFrame(out);
  }
  return false;
}

// A stopped tone goes down too: the silence between two tones is looked for from where the first one ended.
void stopAndNote(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (source == voiceSource(1) && state == AL_PLAYING) {
    std::fprintf(ToneLog, "stop 0 %.6f 0\n", sound_clock::deviceSeconds(PlaybackDevice));
  }
  EngineStop(source);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path(), ignored);
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr || makeDataFolder("pelmora-tones").empty()) return 2;
  openWindowAndSound(WindowTitle);
  ToneLog = out;
  EngineStop = VoiceAudio.stop;
  VoiceAudio.stop = stopAndNote;
  TimerPorts.now = scheduleNow;
  TimerInterval = 46;
  chooseTestUser();
  StartingGridSensitivity = 10;
  OctaveMask = 4;  // C3..C4
  ScreenNumber = PelmoraTestScreen;
  Start = Clock::now();

  if (!runToAnswerFrame(out)) return 1;
  clickAt(centreOf(10, CurrentTarget));
  displayFrame(out);
  if (!runToAnswerFrame(out)) return 1;
  clickAt(centreOf(10, wrongAreaFor(10, CurrentTarget)));
  while (ScreenNumber == PelmoraTestScreen) displayFrame(out);
  std::fclose(out);
  std::filesystem::remove_all(DataFolder, ignored);
  std::printf("played %lld frames\n", static_cast<long long>(Frames));
  return ScreenNumber == ScoreOverviewScreen ? 0 : 1;
}
