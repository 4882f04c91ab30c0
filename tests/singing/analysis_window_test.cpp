// The analysis window: its smoothing at the edges and its measures of the raw samples.
#include <gtest/gtest.h>

#include <vector>

#include "singing/analysis_window.h"
#include "singing/recording.h"

namespace {

using Source = std::vector<int16_t>;

// Sources reach past the window, so the sample after its end exists.
Source filled(int16_t value) { return Source(WindowSourceSamples, value); }
Source withSample(int32_t at, int16_t value) {
  Source s = filled(0);
  s[at] = value;
  return s;
}
Source sineAround(int32_t centre) {
  Source s(WindowSourceSamples);
  // Repeats centre, centre+3000, centre, centre-3000 with a period of four samples.
  for (int32_t i = 0; i < WindowSourceSamples; ++i) s[i] = static_cast<int16_t>(centre + (i % 4 == 1 ? 3000 : i % 4 == 3 ? -3000 : 0));
  return s;
}

TEST(AnalysisWindow, MeasuresByTable) {
  struct Case {
    const char* name;
    Source samples;
    int32_t peak, peakPosition, dcOffset;
    double loudness;
  };
  Source twoMaxima = withSample(100, 1100);
  twoMaxima[300] = 1100;
  Source fullScale = filled(0);
  fullScale[10] = 32767;
  fullScale[20] = -32768;
  fullScale[30] = -32768;
  // Loudness sums the absolute raw samples over the window; peakPosition is the first sample of
  // largest absolute value, so -32768 at 20 beats 32767 at 10. One 1100 among zeros gives peak 550
  // and dcOffset -550.
  const Case cases[] = {
      {"silence", filled(0), 0, 0, 0, 0.0},
      {"all 1234", filled(1234), 0, 0, -1234, 4096.0 * 1234},
      {"all -32768", filled(-32768), 32767, 0, 0, 4096.0 * 32768},
      {"one sample inside", withSample(100, 1100), 550, 100, -550, 1100.0},
      {"one sample first", withSample(0, 1100), 550, 0, -550, 1100.0},
      {"two equal maxima", twoMaxima, 550, 100, -550, 2200.0},
      {"full scale", fullScale, 32767, 20, 0, 32767.0 + 2 * 32768.0},
      {"swing around -6000", sineAround(-6000), 3000, 3, 6000, 2048 * 6000.0 + 1024 * 9000.0 + 1024 * 3000.0},
      {"swing around +6000", sineAround(6000), 3000, 1, -6000, 2048 * 6000.0 + 1024 * 9000.0 + 1024 * 3000.0},
  };
  for (const Case& c : cases) {
    int16_t window[AnalysisWindowSamples];
    const WindowMeasures m = measureWindowSamples(c.samples.data(), window);
    EXPECT_EQ(m.peak, c.peak) << c.name;
    EXPECT_EQ(m.peakPosition, c.peakPosition) << c.name;
    EXPECT_EQ(m.dcOffset, c.dcOffset) << c.name;
    EXPECT_DOUBLE_EQ(m.loudness, c.loudness) << c.name;
  }
}

TEST(AnalysisWindow, SmoothingStandsInTheEdgeSamples) {
  int16_t window[AnalysisWindowSamples];
  // One sample inside: the eleven entries around it, truncated toward zero.
  Source inside = withSample(100, 1100);
  measureWindowSamples(inside.data(), window);
  // Entries 95 to 105 each take 1100/11 = 100: each entry averages the eleven samples centred on
  // it.
  for (int32_t i = 90; i <= 110; ++i) EXPECT_EQ(window[i], i >= 95 && i <= 105 ? 100 : 0) << i;
  // At the first sample it stands in for every missing left neighbour.
  Source first = withSample(0, 1100);
  measureWindowSamples(first.data(), window);
  // Entry 0 averages six copies of the first sample and five zeros: 6600/11 = 600.
  const int16_t head[] = {600, 500, 400, 300, 200, 100, 0};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(window[i], head[i]) << i;
  // The sample after the window stands in for everything past it.
  Source after = withSample(AnalysisWindowSamples, 1100);
  measureWindowSamples(after.data(), window);
  // The last entry counts that sample five times, 5500/11 = 500; entry 4090 reaches only to 4095.
  EXPECT_EQ(window[4095], 500);
  EXPECT_EQ(window[4090], 0);
  // Negative sums truncate toward zero.
  Source negative = withSample(200, -16);
  measureWindowSamples(negative.data(), window);
  // -16/11 truncates to -1, and -5/11 below to 0.
  EXPECT_EQ(window[200], -1);
  Source small = withSample(200, -5);
  measureWindowSamples(small.data(), window);
  EXPECT_EQ(window[200], 0);
  // Equal samples average to themselves.
  Source flat = filled(-777);
  measureWindowSamples(flat.data(), window);
  for (const int16_t v : window) ASSERT_EQ(v, -777);
}

TEST(AnalysisWindow, ReadsTheRecordingAtItsPosition) {
  const int32_t position = 2048 * 7;
  // measureAnalysisWindow reads RecordingBuffer from position and fills the global AnalysisWindow;
  // the sample is reset afterwards so the shared buffer is left as found.
  RecordingBuffer[position + 100] = 1100;
  const WindowMeasures m = measureAnalysisWindow(position);
  RecordingBuffer[position + 100] = 0;
  EXPECT_EQ(m.peak, 550);
  EXPECT_EQ(m.peakPosition, 100);
  EXPECT_EQ(AnalysisWindow[100], 100);
}

}  // namespace
