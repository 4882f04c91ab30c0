// Shared helpers of the generator's tests: a temporary folder, whole-file reads, and how a listener
// would judge a note's pitch and loudness (measured apart from the generator's own measures).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tools_fixtures {

// A folder of its own below PELMORA_TEST_TMP (or the system's temporary folder), removed at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    const char* root = std::getenv("PELMORA_TEST_TMP");
    path_ = std::filesystem::path(root != nullptr ? root : std::filesystem::temp_directory_path().string()) /
            ("tools-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline constexpr double FixtureSampleRate = 44100.0;
// An ear-training program's notes must be in tune; what a listener would still call in tune.
inline constexpr double AllowedNoteCents = 3.0;

// The pitch of a held note between two times as YIN finds it (de Cheveigné and Kawahara 2002): on
// windows of 2048 samples side by side, the first lag whose cumulative-mean normalised difference falls below 0.15,
// taken to its minimum and refined by a parabola; an octave too high is not looked for. The note's pitch
// is the mean of the middle half of the windows' pitches, where a vibrato dwells. 0 when fewer than half
// of the windows find one.
inline double yinWindowPitch(const std::vector<float>& samples, size_t start, double expected) {
  constexpr size_t Window = 2048;
  constexpr double Threshold = 0.15;
  const size_t maxLag = static_cast<size_t>(FixtureSampleRate / expected * 1.6);
  const size_t minLag = static_cast<size_t>(FixtureSampleRate / (expected * 1.6));
  if (start + Window + maxLag + 1 > samples.size()) return 0.0;
  std::vector<double> d(maxLag + 2, -1.0);
  auto difference = [&](size_t lag) {
    if (d[lag] < 0.0) {
      double sum = 0.0;
      for (size_t i = start; i < start + Window; ++i) {
        const double delta = static_cast<double>(samples[i]) - samples[i + lag];
        sum += delta * delta;
      }
      d[lag] = sum;
    }
    return d[lag];
  };
  double running = 0.0;
  for (size_t lag = 1; lag <= maxLag; ++lag) {
    running += difference(lag);
    if (lag < minLag || difference(lag) * static_cast<double>(lag) >= Threshold * running) continue;
    while (lag < maxLag && difference(lag + 1) < difference(lag)) ++lag;
    const double curve = difference(lag - 1) - 2.0 * difference(lag) + difference(lag + 1);
    const double offset = curve > 0.0 ? (difference(lag - 1) - difference(lag + 1)) / (2.0 * curve) : 0.0;
    return FixtureSampleRate / (static_cast<double>(lag) + offset);
  }
  return 0.0;
}

inline double heldPitch(const std::vector<float>& samples, double expected, double fromSeconds, double toSeconds) {
  std::vector<double> pitches;
  size_t windows = 0;
  for (size_t start = static_cast<size_t>(fromSeconds * FixtureSampleRate);
       start + 2048 <= static_cast<size_t>(toSeconds * FixtureSampleRate); start += 2048, ++windows) {
    const double pitch = yinWindowPitch(samples, start, expected);
    if (pitch > 0.0) pitches.push_back(pitch);
  }
  if (pitches.empty() || pitches.size() * 2 < windows) return 0.0;
  std::sort(pitches.begin(), pitches.end());
  double logSum = 0.0;
  const size_t first = pitches.size() / 4, last = pitches.size() - pitches.size() / 4;
  for (size_t i = first; i < last; ++i) logSum += std::log(pitches[i]);
  return std::exp(logSum / static_cast<double>(last - first));
}

inline double cents(double frequency, double reference) { return 1200.0 * std::log2(frequency / reference); }

// The loudness of a clip as the root mean square of its loudest second, in dB of full scale.
inline double loudestSecondDecibels(const std::vector<float>& samples) {
  const size_t second = static_cast<size_t>(FixtureSampleRate);
  const size_t step = second / 10;
  double loudest = 0.0;
  for (size_t start = 0; start == 0 || start + second <= samples.size(); start += step) {
    const size_t end = std::min(samples.size(), start + second);
    double sum = 0.0;
    for (size_t i = start; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    loudest = std::max(loudest, sum / static_cast<double>(second));
  }
  return 10.0 * std::log10(loudest);
}

}  // namespace tools_fixtures
