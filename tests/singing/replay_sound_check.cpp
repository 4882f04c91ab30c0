// Checks a replay's sounds in the rig's recording against the list the replay wrote (replay_sounds_main.cpp):
// every sound started on time by the song, the count-off's clicks heard, every melody note heard at its
// frequency within a cent and starting where it was started, and the take itself heard an octave below.
// A sound's start is judged by the program's own lateness: on a busy machine the replay may not run for a while,
// and the time the machine kept the process waiting between a sound's time and its start is not the program's.
// Where a sound lies in the recording is read off the mixer's clock, which a late mixer thread does not move.
//   replay_sound_check LIST WAV
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Silent = 1e-4;        // full scale 1
constexpr double LateStart = 40.0;     // ms of its own time the program may start a sound after its time by the song
constexpr double HeardOnset = 50.0;    // ms between a note's start and where it is heard rising: the mixer's
                                       // period (about 23 ms) at both ends, and the window's blur
constexpr double BlockMs = 10.0;       // the analysis steps
constexpr double SteadyFrom = 60.0;    // ms after a note's start where its frequency is measured, past its rise
constexpr double Steady = 250.0;       // ms measured at most
constexpr int32_t ShortestSteadyBlocks = 10;  // blocks measured at least: a cent needs 100 ms
constexpr double ToneLevel = 0.01;     // the melody's sine at half gain lies near 0.05, silence below 1e-4
constexpr double ClickLevel = 0.05;
constexpr double TakeLevel = 0.02;     // the take at 4000 of 32768

struct Wave {
  std::vector<double> left;
  double rate = 0.0;
};

uint32_t little(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

bool readWave(const char* path, Wave& wave) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t pos = 12;
  int channels = 0, bits = 0;
  while (pos + 8 <= data.size()) {
    const std::string chunk = data.substr(pos, 4);
    const uint32_t size = little(data, pos + 4, 4);
    if (chunk == "fmt ") {
      channels = static_cast<int>(little(data, pos + 10, 2));
      wave.rate = little(data, pos + 12, 4);
      bits = static_cast<int>(little(data, pos + 22, 2));
    } else if (chunk == "data" && channels > 0) {
      const size_t end = std::min<size_t>(data.size(), pos + 8 + size);
      const size_t frame = static_cast<size_t>(channels) * bits / 8;
      for (size_t at = pos + 8; at + frame <= end; at += frame) {
        if (bits == 32) {
          float v;
          std::memcpy(&v, data.data() + at, 4);
          wave.left.push_back(v);
        } else {
          wave.left.push_back(static_cast<int16_t>(little(data, at, 2)) / 32768.0);
        }
      }
      return true;
    }
    pos += 8 + size + (size & 1);
  }
  return false;
}

// The level and phase of hz in each block of BlockMs from sample `from` on.
struct Heard {
  std::vector<double> levels;
  std::vector<double> phases;
};
// Blocks of blockMs, each stepMs after the one before (by default one block after it).
Heard listen(const Wave& w, double from, double hz, int32_t blocks, double blockMs = BlockMs, double stepMs = 0.0) {
  Heard heard;
  const int32_t n = static_cast<int32_t>(w.rate * blockMs / 1000.0);
  const int32_t step = stepMs > 0.0 ? static_cast<int32_t>(w.rate * stepMs / 1000.0) : n;
  for (int32_t b = 0; b < blocks; ++b) {
    const int64_t first = static_cast<int64_t>(from) + static_cast<int64_t>(b) * step;
    std::complex<double> sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
      const int64_t k = first + i;
      if (k < 0 || k >= static_cast<int64_t>(w.left.size())) continue;
      sum += w.left[k] * std::polar(1.0, -2 * Pi * hz * k / w.rate);
    }
    heard.levels.push_back(2 * std::abs(sum) / n);
    heard.phases.push_back(std::arg(sum));
  }
  return heard;
}

// The frequency heard near hz: the straight line through the blocks' unwrapped phases.
double frequencyOf(const Heard& h, double hz, double rate) {
  std::vector<double> u = {h.phases[0]};
  for (size_t i = 1; i < h.phases.size(); ++i) {
    const double d = h.phases[i] - u.back();
    u.push_back(u.back() + d - 2 * Pi * std::round(d / (2 * Pi)));
  }
  const double n = static_cast<double>(u.size()), meanX = (n - 1) / 2;
  double meanY = 0.0, sxy = 0.0, sxx = 0.0;
  for (double y : u) meanY += y / n;
  for (size_t i = 0; i < u.size(); ++i) {
    sxy += (i - meanX) * (u[i] - meanY);
    sxx += (i - meanX) * (i - meanX);
  }
  return hz + sxy / sxx * rate / (rate * BlockMs / 1000.0) / (2 * Pi);
}

double minimum(const std::vector<double>& v) {
  double m = v[0];
  for (double x : v) m = std::min(m, x);
  return m;
}
double maximum(const std::vector<double>& v) {
  double m = v[0];
  for (double x : v) m = std::max(m, x);
  return m;
}

struct Frame {
  double at, waited;  // ms since the program's start, and the machine's wait until then
};

struct Line {
  std::string role;
  double hz, song, started, waited, landed;
  double expected = 0.0;  // the song's time on the program's clock
  double at = 0.0;        // where it starts on the mixer's clock (or the program's, without one)
};

// How long the machine had kept the process waiting by a time: as the last frame that started by then noted it.
double waitedBy(const std::vector<Frame>& frames, double ms) {
  double waited = frames.empty() ? 0.0 : frames[0].waited;
  for (const Frame& f : frames) {
    if (f.at > ms) break;
    waited = f.waited;
  }
  return waited;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::vector<Line> lines;
  std::vector<Frame> frames;
  std::ifstream list(argv[1]);
  for (std::string text; std::getline(list, text);) {
    std::istringstream in(text);
    Line line;
    in >> line.role;
    if (line.role == "frame") {
      Frame frame;
      if (in >> frame.at >> frame.waited) frames.push_back(frame);
    } else if (in >> line.hz >> line.song >> line.started >> line.waited >> line.landed) {
      lines.push_back(line);
    }
  }
  Wave w;
  if (lines.empty() || lines[0].role != "click" || !readWave(argv[2], w) || w.left.empty()) {
    std::printf("FAIL: no list or no recording\n");
    return 1;
  }
  const bool mixerClock = lines[0].landed > 0.0;
  const Line* take = nullptr;
  for (Line& l : lines) {
    l.at = mixerClock ? l.landed : l.started;
    if (l.role == "take") take = &l;
  }
  for (Line& l : lines)
    if (l.role == "sung" && take != nullptr) l.at = take->at + l.song - take->song;
  // The count-off and the take each have their own start: after a stall the take starts when the program runs
  // again. A phase starts where its earliest sound says it does; a sound started early moves the others late.
  for (const bool countOff : {true, false}) {
    const auto inPhase = [countOff](const Line& l) {
      return (l.role == "click") == countOff && (l.role == "click" || l.role == "take" || l.role == "note");
    };
    double songStart = 0.0;
    bool any = false;
    for (const Line& l : lines) {
      if (!inPhase(l)) continue;
      songStart = any ? std::min(songStart, l.started - l.song) : l.started - l.song;
      any = true;
    }
    for (Line& l : lines) {
      if (inPhase(l)) l.expected = songStart + l.song;
    }
  }
  for (Line& l : lines)
    if (l.role == "sung" && take != nullptr) l.expected = take->expected + l.song - take->song;
  size_t firstSound = 0;
  while (firstSound < w.left.size() && std::fabs(w.left[firstSound]) <= Silent) ++firstSound;
  // The first sound is the first click: a time on the clock is its place in the recording less this offset.
  const double offsetMs = firstSound * 1000.0 / w.rate - lines[0].at;
  const auto sampleAt = [&](double ms) { return (ms + offsetMs) * w.rate / 1000.0; };
  int failures = 0;
  double previousHz = 0.0;
  for (const Line& l : lines) {
    if (l.role == "click" || l.role == "take" || l.role == "note") {
      const double machine = std::max(l.waited - waitedBy(frames, l.expected), 0.0);
      const double late = l.started - l.expected - machine;
      if (late > LateStart) {
        std::printf("FAIL: the %s at %.0f ms started at %.0f ms, %.0f ms late of the program's own time (the machine "
                    "kept it waiting %.0f ms)\n", l.role.c_str(), l.expected, l.started, late, machine);
        ++failures;
      }
    }
    if (l.role == "click") {
      const double level = maximum(listen(w, sampleAt(l.at - 20), l.hz, 20, 5.0).levels);
      std::printf("click %.0f ms (started %.0f): level %.3f\n", l.expected, l.started, level);
      if (level < ClickLevel) {
        std::printf("FAIL: no click heard at %.0f ms\n", l.started);
        ++failures;
      }
    } else if (l.role == "note") {
      // The note sounds until the melody's next stop: one started late and followed on time is short.
      double end = l.at + Steady + SteadyFrom;
      for (const Line& stop : lines)
        if (stop.role == "stop" && stop.at > l.at) end = std::min(end, stop.at);
      const int32_t blocks = static_cast<int32_t>((end - l.at - SteadyFrom) / BlockMs);
      if (blocks < ShortestSteadyBlocks) {
        std::printf("note %8.3f Hz at %.0f ms (started %.0f): sounded %.0f ms\n", l.hz, l.expected, l.started,
                    end - l.at);
        if (l.started - l.expected <= LateStart) {
          std::printf("FAIL: the note at %.0f ms is cut short\n", l.started);
          ++failures;
        }
        previousHz = l.hz;
        continue;
      }
      const Heard steady = listen(w, sampleAt(l.at + SteadyFrom), l.hz, blocks);
      const double heard = frequencyOf(steady, l.hz, w.rate), cents = 1200 * std::log2(heard / l.hz);
      const double level = minimum(steady.levels);
      // Where the note is heard rising: the middle of the first window at half its level. The windows are 60 ms
      // long, so that the note before, a half step away or more, is not heard in them, and 2 ms apart. A
      // repeated pitch has no rise to find.
      double onset = l.at;
      if (l.hz != previousHz) {
        constexpr double Window = 60.0, Step = 2.0, Before = 100.0;
        const Heard rise = listen(w, sampleAt(l.at - Before - Window / 2), l.hz, 100, Window, Step);
        size_t b = 0;
        while (b < rise.levels.size() && rise.levels[b] < level / 2) ++b;
        onset = l.at - Before + Step * b;
      }
      std::printf("note %8.3f Hz at %.0f ms (started %.0f, mixed at %.0f, heard from %.0f): %+.3f cents, level %.3f\n",
                  l.hz, l.expected, l.started, l.at, onset, cents, level);
      if (level < ToneLevel || std::fabs(cents) > 1.0) {
        std::printf("FAIL: the note at %.0f ms is not at %.3f Hz\n", l.started, l.hz);
        ++failures;
      }
      if (std::fabs(onset - l.at) > HeardOnset) {
        std::printf("FAIL: the note mixed from %.0f ms is heard from %.0f ms\n", l.at, onset);
        ++failures;
      }
      previousHz = l.hz;
    } else if (l.role == "sung") {
      const double level = minimum(listen(w, sampleAt(l.at + 150), l.hz, 15).levels);
      std::printf("sung %8.3f Hz at %.0f ms: level %.3f\n", l.hz, l.expected, level);
      if (level < TakeLevel) {
        std::printf("FAIL: the take's note at %.0f ms is not heard at %.3f Hz\n", l.expected, l.hz);
        ++failures;
      }
    }
  }
  return failures == 0 ? 0 : 1;
}
