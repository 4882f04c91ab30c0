// A replay in real time for the rig's wave writer: the singing lesson, a count-off bar, the melody in the sine
// voice and a synthetic take sung an octave below it, paced by the frame timer and a capture device that fills
// in real time. Every sound the replay starts is written to the file named by the first argument as
// "role Hz song-ms started-ms mixed-ms": its time in the song counted from the first click, when it was started
// (ms since the program's start) and where the mixer stood then (ms of output rendered); every sung note of the
// take as "sung Hz song-ms -1 -1"; and every frame as "frame ms clock screen state deadline-pass".
// replay_sound_check finds them in the recording.
#include <AL/alc.h>
#include <AL/alext.h>
#include <GL/freeglut.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/media/sound_bank.h"
#include "shell/startup.h"
#include "singing/capture_step.h"
#include "singing/recording_files.h"
#include "singing/replay_options.h"
#include "singing/replay_overview_screen.h"
#include "singing/replay_ports.h"
#include "singing/replay_screen.h"
#include "singing/replay_sounds.h"
#include "singing/replay_state.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/store/user_data.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
const Clock::time_point Start = Clock::now();

int32_t realNow() {
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start).count());
}

// --- a capture device that fills in real time ------------------------------------------------------------------
struct RealTimeDevice {
  int32_t startedAt;
  int32_t stoppedAt;  // -1 while running
  int64_t taken;
};
RealTimeDevice Device = {0, 0, 0};
int32_t available() {
  const int32_t until = Device.stoppedAt >= 0 ? Device.stoppedAt : realNow();
  const int64_t captured = static_cast<int64_t>(until - Device.startedAt) * SampleRate / 1000;
  return static_cast<int32_t>(std::max<int64_t>(captured - Device.taken, 0));
}
const CaptureDeviceBinding RealTimeCapture = {
    available,
    [](int16_t*, int32_t count) { Device.taken += count; },
    [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
    [] {
      if (CaptureRunning) return;
      Device = {realNow(), -1, 0};
      CaptureRunning = 1;
    },
    [] {
      if (!CaptureRunning) return;
      Device.stoppedAt = realNow();
      CaptureRunning = 0;
    },
};

// --- the sounds, logged as they start --------------------------------------------------------------------------
// The ms of output the mixer has rendered: where a sound started now begins in the recording, give or take a
// mixer period, however late the mixer's thread runs on a busy machine.
double mixedMs() {
  static LPALCGETINTEGER64VSOFT clockOf = nullptr;
  ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
  if (clockOf == nullptr && device != nullptr) {
    clockOf = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
  }
  if (clockOf == nullptr) return -1.0;
  ALCint64SOFT nanoseconds = 0;
  clockOf(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return static_cast<double>(nanoseconds) / 1e6;
}

struct Started {
  int32_t entry;
  int32_t sound;
  int32_t at;
  double mixed;
  int32_t clock;  // CaptureClock, the replay's own time
};
std::vector<Started> Sounds;
struct Frame {
  int32_t at, clock, screen, state;
  bool deadlinePass;  // a frame woken to sound what is due
};
std::vector<Frame> FrameStarts;
int32_t TakeStartedAt = -1;
double TakeMixedAt = -1.0;
int32_t TakeClock = -1;
const ReplayPorts LoggedPorts = {
    [](int32_t entry, int32_t sound, int32_t gain) {
      Sounds.push_back({entry, sound, realNow(), mixedMs(), CaptureClock});
      OpenAlReplayPorts.playSound(entry, sound, gain);
    },
    OpenAlReplayPorts.stopSource,
    OpenAlReplayPorts.pauseSource,
    OpenAlReplayPorts.playSourceFrom,
    OpenAlReplayPorts.makeTakeSource,
    OpenAlReplayPorts.uploadTake,
    [](int32_t offset) {
      if (offset == 0 && TakeStartedAt < 0) {
        TakeStartedAt = realNow();
        TakeMixedAt = mixedMs();
        TakeClock = CaptureClock;
      }
      OpenAlReplayPorts.playTakeFrom(offset);
    },
    OpenAlReplayPorts.pauseTake,
    OpenAlReplayPorts.deleteTakeSource,
    OpenAlReplayPorts.deleteSoundBank,
};

void displayReplayScreens() {
  FrameStarts.push_back({realNow(), CaptureClock, ScreenNumber, replayprogress, DeadlineWake && !DelayRequest.flag});
  if (ScreenNumber == ReplayScreen) displayReplay();
  if (ScreenNumber == ReplayOverviewScreen) displayReplayOverview();
}

double hertzOf(int32_t noteIndex) { return 55.0 * std::pow(2.0, noteIndex / 12.0); }

// The data folder: the generated pictures, sounds and lessons, and a ResourceFiles of its own.
fs::path makeDataFolder() {
  const char* generated = std::getenv("PELMORA_GENERATED_DATA");
  const char* tmp = std::getenv("PELMORA_TEST_TMP");
  if (generated == nullptr) return {};
  const fs::path root = fs::path(tmp != nullptr ? tmp : "/tmp") / ("pelmora-replay-sounds-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "ResourceFiles");
  for (const char* linked : {"images.prod", "sounds", "Lesson1"}) fs::create_directory_symlink(fs::path(generated) / linked, root / linked);
  DataFolder = root.string() + "/";
  SoundsFolder = DataFolder + "sounds/";
  ImagesFolder = DataFolder + "images.prod/";
  return root;
}

void openWindowAndSounds(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
  glutCreateWindow(WindowTitle);
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  initProjection();
  openPlayback();
  // The sources, the sound names, the sine notes and the clicks.
  loadSoundBankStep(FirstSoundBankStep);
  loadSoundBankStep(NameSoundBankStep);
  for (const SoundLoadStep& step : SoundLoadSteps) {
    if ((step.firstSound >= 111 && step.lastSound <= 159) || step.firstSound == BeatClickSound) loadSoundBankStep(step.step);
  }
  loadSoundBankStep(LastSoundBankStep);
}

// The first bars of the song sung an octave low, as a man would sing them, then silence.
constexpr double SungSeconds = 5.0, TakeSeconds = 6.0;
void writeTake() {
  std::vector<int16_t> take(static_cast<size_t>(TakeSeconds * SampleRate), 0);
  for (int32_t n = 0; n < SongNoteCount && SongNotes[n].startMs < SungSeconds * 1000; ++n) {
    const SongNote& note = SongNotes[n];
    if (note.letter == RestLetter) continue;
    const double f = hertzOf(note.noteIndex) / 2;
    const size_t from = note.startMs * 441 / 10, to = (note.startMs + note.durationMs - 20) * 441 / 10;
    for (size_t i = from; i < to && i < take.size(); ++i) {
      take[i] = static_cast<int16_t>(std::lround(4000.0 * std::sin(2 * 3.14159265358979 * f * (i - from) / SampleRate)));
    }
  }
  fs::create_directories(fs::path(recordingFilePath()).parent_path());
  std::ofstream(recordingFilePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(take.data()), static_cast<std::streamsize>(take.size() * 2));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const fs::path root = makeDataFolder();
  if (root.empty()) return 2;
  openWindowAndSounds(argc, argv);
  setupReplay();
  CurrentUserIndex = 0;
  CurrentLesson = SelectNotesLesson;
  PitchSensitivity = 70.0;
  if (!loadLessonFolder(CurrentLesson, MediumTessitura)) return 2;
  writeTake();
  setupReplayOverview();
  CountOffType = CountOffOn;
  SongPartVoice = SineVoice;
  ShowExerciseOptions = 0;
  ReplayOverviewFromResults = 1;
  ReplayIo = &LoggedPorts;
  CaptureDeviceCalls = RealTimeCapture;
  TimerPorts = {realNow, available, [] { return false; }, displayReplayScreens, [](int32_t, int32_t) {}};
  TickCount = 0;
  ScheduleOrigin = realNow();
  ScreenNumber = ReplayOverviewScreen;

  // The frame timer in real time until the take has been replayed and the options screen is back.
  bool replayed = false;
  for (int32_t frames = 0; frames < 2000; ++frames) {
    onFrameTimer(FrameTimerValue);
    replayed = replayed || ScreenNumber == ReplayScreen;
    if (replayed && ScreenNumber == ReplayOverviewScreen) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(TimerInterval));
  }
  if (!replayed || ScreenNumber != ReplayOverviewScreen || TakeStartedAt < 0) return 1;

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 2;
  for (const Frame& f : FrameStarts) std::fprintf(out, "frame %d %d %d %d %d\n", f.at, f.clock, f.screen, f.state, f.deadlinePass ? 1 : 0);
  int32_t clicks = 0, notes = 0;
  for (const Started& s : Sounds) {
    if (s.entry == ClickSourceEntry) {
      std::fprintf(out, "click 1760 %.0f %d %.1f %d\n", clicks * MsPerBeat, s.at, s.mixed, s.clock);
      ++clicks;
    }
  }
  // The take starts on the downbeat after the count-off bar; each note on its own time after it.
  const double takeStart = BeatsPerBar * MsPerBeat;
  std::fprintf(out, "take 0 %.0f %d %.1f %d\n", takeStart, TakeStartedAt, TakeMixedAt, TakeClock);
  int32_t n = 0;
  for (const Started& s : Sounds) {
    if (s.entry != MelodySourceEntry) continue;
    while (n < SongNoteCount && SongNotes[n].letter == RestLetter) ++n;
    if (n >= SongNoteCount) break;
    // Tied notes go on sounding and start nothing.
    std::fprintf(out, "note %.6f %.0f %d %.1f %d\n", hertzOf(SongNotes[n].noteIndex), takeStart + SongNotes[n].startMs,
                 s.at, s.mixed, s.clock);
    ++n;
    ++notes;
    while (n < SongNoteCount && (SongNotes[n].tieMark == TiedBothSides || SongNotes[n].tieMark == TieEnds)) ++n;
  }
  for (int32_t k = 0; k < SongNoteCount && SongNotes[k].startMs < SungSeconds * 1000; ++k) {
    if (SongNotes[k].letter == RestLetter) continue;
    std::fprintf(out, "sung %.6f %.0f -1 -1\n", hertzOf(SongNotes[k].noteIndex) / 2, takeStart + SongNotes[k].startMs);
  }
  std::fclose(out);
  fs::remove_all(root);
  std::printf("replayed with %d clicks and %d notes\n", clicks, notes);
  return clicks == BeatsPerBar && notes > 0 ? 0 : 1;
}
