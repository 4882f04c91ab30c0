// The held pitch of a clip: difference-function windows near the expected period, their median.
#include "tools/pitch_measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/globals.h"

namespace {
constexpr size_t WindowSamples = 2048;
constexpr size_t HopSamples = 1024;
constexpr double SearchCents = 100.0;         // either side of the expected pitch
constexpr double SteadyDifference = 0.2;

struct Difference {
  double squared;  // sum of squared differences
  double energy;   // sum of both stretches' squares
};

Difference differenceAt(const Clip& clip, size_t start, size_t lag) {
  Difference d{0.0, 0.0};
  for (size_t i = start; i < start + WindowSamples; ++i) {
    const double a = clip[i], b = clip[i + lag];
    d.squared += (a - b) * (a - b);
    d.energy += a * a + b * b;
  }
  return d;
}

// The frequency of the window at start, or 0 when it has no steady period near the expected one.
double windowPitch(const Clip& clip, size_t start, double expectedFrequency) {
  const double period = SampleRate / expectedFrequency;
  const double reach = std::pow(2.0, SearchCents / 1200.0);
  const size_t low = static_cast<size_t>(std::max(2.0, std::floor(period / reach)));
  const size_t high = static_cast<size_t>(std::ceil(period * reach));
  if (start + WindowSamples + high + 1 > clip.size()) return 0.0;
  std::vector<double> d(high + 2, 0.0);
  size_t best = low;
  for (size_t lag = low - 1; lag <= high + 1; ++lag) {
    d[lag] = differenceAt(clip, start, lag).squared;
    if (lag >= low && lag <= high && d[lag] < d[best]) best = lag;
  }
  if (best == low || best == high) return 0.0;  // no minimum inside the search
  const Difference atBest = differenceAt(clip, start, best);
  if (atBest.energy <= 0.0 || atBest.squared >= SteadyDifference * atBest.energy) return 0.0;
  const double curve = d[best - 1] - 2.0 * d[best] + d[best + 1];
  const double offset = curve > 0.0 ? (d[best - 1] - d[best + 1]) / (2.0 * curve) : 0.0;
  return SampleRate / (static_cast<double>(best) + offset);
}
}  // namespace

double measureHeldPitch(const Clip& clip, double expectedFrequency, double fromSeconds, double toSeconds) {
  const size_t from = static_cast<size_t>(std::max(0, secondsToSamples(fromSeconds)));
  const size_t to = std::min(clip.size(), static_cast<size_t>(std::max(0, secondsToSamples(toSeconds))));
  std::vector<double> pitches;
  size_t windows = 0;
  for (size_t start = from; start + WindowSamples <= to; start += HopSamples, ++windows) {
    const double pitch = windowPitch(clip, start, expectedFrequency);
    if (pitch > 0.0) pitches.push_back(pitch);
  }
  if (pitches.empty() || pitches.size() * 2 < windows) return 0.0;
  // The mean of the middle half, in cents.
  std::sort(pitches.begin(), pitches.end());
  const size_t first = pitches.size() / 4, last = pitches.size() - pitches.size() / 4;
  double cents = 0.0;
  for (size_t i = first; i < last; ++i) cents += centsBetween(pitches[i], expectedFrequency);
  return expectedFrequency * std::pow(2.0, cents / static_cast<double>(last - first) / 1200.0);
}

double centsBetween(double frequency, double reference) { return 1200.0 * std::log2(frequency / reference); }
