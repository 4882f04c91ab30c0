// A replay in real time for the rig's wave writer: the singing lesson, a count-off bar, the melody in the sine
// voice and a synthetic take sung an octave below it, paced by the frame timer and a capture device that fills
// in real time. Every sound the replay starts is written to the file named by the first argument as
// "role Hz song-ms started-ms waited-ms landed-ms": its time in the song counted from the first click, when its
// start had been handed to OpenAL (ms since the program's start), how long the machine had then kept the process
// waiting (ms, tests/rig/machine_wait.h) and where it lies on the mixer's clock (ms of output); every sung note of
// the take as "sung Hz song-ms -1 -1 -1"; every stop of the melody as "stop 0 -1 -1 -1 stopped-ms" (the mixer's
// clock as the stop is handed over); and every frame as "frame ms waited-ms clock screen state deadline-pass".
// replay_sound_check finds them in the recording.
#include <AL/al.h>
#include <GL/freeglut.h>

#include <algorithm>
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
#include "tests/rig/machine_wait.h"
#include "tests/rig/sound_clock.h"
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
// Where a started sound lies on the mixer's clock, read off its source once the start is handed over: however
// late the mixer's thread runs on a busy machine, that is its place in the recording, give or take a mixer
// period.
double landedMs(ALuint source) { return 1000.0 * sound_clock::sourceStartSeconds(source); }

struct Started {
  int32_t entry;
  int32_t sound;
  int32_t at;     // ms since the program's start, once handed over
  double waited;  // the machine's wait until then, ms
  double landed;  // ms on the mixer's clock
};
std::vector<Started> Sounds;
struct Frame {
  int32_t at;
  double waited;
  int32_t clock, screen, state;
  bool deadlinePass;  // a frame woken to sound what is due
};
std::vector<Frame> FrameStarts;
struct TakeStart {
  int32_t at = -1;
  double waited = 0.0;
  double landed = -1.0;
};
TakeStart TakeStarted;
std::vector<double> MelodyStops;  // the mixer's clock as the melody's source was stopped: it sounds until there
// The take's source is the replay's own: the one playing source that is none of the sound bank's.
constexpr ALuint SourceNamesLooked = 4096;
ALuint playingTakeSource() {
  for (ALuint name = 1; name <= SourceNamesLooked; ++name) {
    const bool banks = std::find(std::begin(SoundSources), std::end(SoundSources), name) != std::end(SoundSources);
    if (!alIsSource(name) || banks) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return name;
  }
  return 0;
}
const ReplayPorts LoggedPorts = {
    [](int32_t entry, int32_t sound, int32_t gain) {
      OpenAlReplayPorts.playSound(entry, sound, gain);
      Sounds.push_back({entry, sound, realNow(), machine_wait::waitedMs(), landedMs(SoundSources[entry])});
    },
    [](int32_t entry) {
      if (entry == MelodySourceEntry) MelodyStops.push_back(1000.0 * sound_clock::deviceSeconds(PlaybackDevice));
      OpenAlReplayPorts.stopSource(entry);
    },
    OpenAlReplayPorts.pauseSource,
    OpenAlReplayPorts.playSourceFrom,
    OpenAlReplayPorts.makeTakeSource,
    OpenAlReplayPorts.uploadTake,
    [](int32_t offset) {
      OpenAlReplayPorts.playTakeFrom(offset);
      if (offset == 0 && TakeStarted.at < 0) {
        const ALuint source = playingTakeSource();
        TakeStarted = {realNow(), machine_wait::waitedMs(), source != 0 ? landedMs(source) : -1.0};
      }
    },
    OpenAlReplayPorts.pauseTake,
    OpenAlReplayPorts.deleteTakeSource,
    OpenAlReplayPorts.deleteSoundBank,
};

void displayReplayScreens() {
  FrameStarts.push_back({realNow(), machine_wait::waitedMs(), CaptureClock, ScreenNumber, replayprogress,
                         DeadlineWake && !DelayRequest.flag});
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
  if (!replayed || ScreenNumber != ReplayOverviewScreen || TakeStarted.landed < 0.0) return 1;

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 2;
  for (const Frame& f : FrameStarts) {
    std::fprintf(out, "frame %d %.1f %d %d %d %d\n", f.at, f.waited, f.clock, f.screen, f.state, f.deadlinePass ? 1 : 0);
  }
  int32_t clicks = 0, notes = 0;
  for (const Started& s : Sounds) {
    if (s.entry == ClickSourceEntry) {
      std::fprintf(out, "click 1760 %.0f %d %.1f %.1f\n", clicks * MsPerBeat, s.at, s.waited, s.landed);
      ++clicks;
    }
  }
  // The take starts on the downbeat after the count-off bar; each note on its own time after it.
  const double takeStart = BeatsPerBar * MsPerBeat;
  std::fprintf(out, "take 0 %.0f %d %.1f %.1f\n", takeStart, TakeStarted.at, TakeStarted.waited, TakeStarted.landed);
  int32_t n = 0;
  for (const Started& s : Sounds) {
    if (s.entry != MelodySourceEntry) continue;
    while (n < SongNoteCount && SongNotes[n].letter == RestLetter) ++n;
    if (n >= SongNoteCount) break;
    // Tied notes go on sounding and start nothing.
    std::fprintf(out, "note %.6f %.0f %d %.1f %.1f\n", hertzOf(SongNotes[n].noteIndex), takeStart + SongNotes[n].startMs,
                 s.at, s.waited, s.landed);
    ++n;
    ++notes;
    while (n < SongNoteCount && (SongNotes[n].tieMark == TiedBothSides || SongNotes[n].tieMark == TieEnds)) ++n;
  }
  for (const double stop : MelodyStops) std::fprintf(out, "stop 0 -1 -1 -1 %.1f\n", stop);
  for (int32_t k = 0; k < SongNoteCount && SongNotes[k].startMs < SungSeconds * 1000; ++k) {
    if (SongNotes[k].letter == RestLetter) continue;
    std::fprintf(out, "sung %.6f %.0f -1 -1 -1\n", hertzOf(SongNotes[k].noteIndex) / 2, takeStart + SongNotes[k].startMs);
  }
  std::fclose(out);
  fs::remove_all(root);
  std::printf("replayed with %d clicks and %d notes\n", clicks, notes);
  return clicks == BeatsPerBar && notes > 0 ? 0 : 1;
}
