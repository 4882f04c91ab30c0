// The narration read from the topic scripts the program plays, so that every clip a topic cues is spoken from
// the bubble shown with it, whichever topics have their tables yet.
#include "tools/narration.h"

#include <algorithm>
#include <climits>
#include <map>

#include "intro/intro_clips.h"
#include "intro/topic_engine.h"
#include "shell/globals.h"
#include "tools/generation_failure.h"

namespace {
// A cue of the script with its frame and its place in the table (the order within a frame).
struct ScriptCue {
  int32_t frame;
  int32_t index;
};
// The frames a topic can run through before its narration is cut off.
constexpr int32_t FrameWalkLimit = 100000;

bool isExactCue(const TopicStep& step) { return step.gate.from == step.gate.to; }

bool stopsNarration(const TopicStep& step) {
  switch (step.kind) {
    case StepKind::Clip:
    case StepKind::Click:  // whatever else plays on the narration source ends the clip
    case StepKind::StopNarration:
    case StepKind::SineTone:
    case StepKind::NextTopic:
      return true;
    default:
      return false;
  }
}

// The frame from which a step no longer lets the narration sound: the frame it acts in, or the frame after the
// next-topic cue, which acts after its frame's drawing.
int32_t stopFrame(const TopicStep& step) { return step.kind == StepKind::NextTopic ? step.gate.from + 1 : step.gate.from; }

// The first stop after the cue of frame `frame` at table position `index`; the topic's end when none.
int32_t nextStop(const TopicScript& script, const ScriptCue& cue, int32_t topicEnd) {
  int32_t stop = topicEnd;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (!stopsNarration(step) || step.gate.from == INT32_MIN) continue;
    if (step.kind != StepKind::NextTopic && !isExactCue(step)) continue;
    const int32_t frame = stopFrame(step);
    const bool later = frame > cue.frame || (frame == cue.frame && i > cue.index);
    if (later) stop = std::min(stop, frame);
  }
  return stop;
}

// The frames shown from the cue's frame up to the stop, frames skipped by a jump not counted.
int32_t shownFrames(const TopicScript& script, int32_t from, int32_t stop) {
  int32_t shown = 0;
  int32_t frame = from;
  for (int32_t walked = 0; frame < stop && walked < FrameWalkLimit; ++walked) {
    ++shown;
    int32_t next = frame + 1;
    for (int32_t i = 0; i < script.count; ++i) {
      const TopicStep& step = script.steps[i];
      if (step.kind == StepKind::Jump && isExactCue(step) && step.gate.from == frame) next = step.n[0].a;
    }
    frame = next;
  }
  return shown;
}

// The bubble of the row the cue stands in: the one shown at the cue's frame, or the row's first.
std::string bubbleText(const TopicScript& script, int32_t rowMarker, int32_t frame) {
  const TopicStep* chosen = nullptr;
  for (int32_t i = rowMarker + 1; i < script.count && script.steps[i].kind != StepKind::Row; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind != StepKind::Bubble) continue;
    if (chosen == nullptr || (gateOpen(step.gate, frame) && !gateOpen(chosen->gate, frame))) chosen = &step;
  }
  if (chosen == nullptr) return {};
  std::string text;
  for (const char* line : chosen->text) {
    if (line == nullptr || line[0] == '\0') continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

// The lip-sync script a topic's teacher talks by; nullptr for the pictures of topic 1.
const LipSyncScript* lipSyncScriptOf(TeacherDrawer teacher) {
  switch (teacher) {
    case TeacherDrawer::Picture:
      return nullptr;
    case TeacherDrawer::ScriptOne:
      return &ScriptOne;
    case TeacherDrawer::ScriptTwo:
      return &ScriptTwo;
    default:
      failGeneration("planNarration", "unknown teacher drawer");
  }
}
}  // namespace

std::vector<NarrationLine> narrationOfScript(const TopicScript& script, int32_t topic, int32_t lastFrame) {
  std::vector<NarrationLine> lines;
  int32_t rowMarker = -1;
  for (int32_t i = 0; i < script.count; ++i) {
    const TopicStep& step = script.steps[i];
    if (step.kind == StepKind::Row) rowMarker = i;
    if (step.kind != StepKind::Clip || !isExactCue(step) || rowMarker < 0) continue;
    const int32_t clip = step.n[0].a;
    if (clip < FirstNarrationClip || clip > LastNarrationClip) continue;
    const ScriptCue cue = {step.gate.from, i};
    const int32_t stop = nextStop(script, cue, lastFrame + 1);
    lines.push_back({clip, topic, cue.frame, shownFrames(script, cue.frame, stop), 0, bubbleText(script, rowMarker, cue.frame)});
  }
  return lines;
}

std::vector<NarrationLine> planNarration() {
  std::map<int32_t, NarrationLine> byClip;
  for (int32_t topic = 1; topic <= TopicCount; ++topic) {
    const TopicInfo& info = topicOfState(topic + 1);
    const LipSyncScript* mouth = lipSyncScriptOf(info.teacher);
    for (NarrationLine& line : narrationOfScript(*IntroTopicScripts[topic], topic, info.lastFrame)) {
      if (mouth != nullptr) line.talkFrames = talkingFrames(*mouth, line.cueFrame, line.slotFrames);
      if (line.text.empty())
        failGeneration("planNarration", "clip " + std::to_string(line.clip) + " is cued in a row without a bubble");
      if (!byClip.emplace(line.clip, line).second)
        failGeneration("planNarration", "clip " + std::to_string(line.clip) + " is cued twice");
    }
  }
  std::vector<NarrationLine> lines;
  for (auto& [clip, line] : byClip) lines.push_back(std::move(line));
  return lines;
}

const NarrationLine* narrationLineOf(int32_t clip) {
  static const std::vector<NarrationLine> Plan = planNarration();
  for (const NarrationLine& line : Plan)
    if (line.clip == clip) return &line;
  return nullptr;
}

int32_t talkingFrames(const LipSyncScript& script, int32_t cueFrame, int32_t slotFrames) {
  if (script.count <= 0) return 0;
  const int32_t first = std::max(cueFrame, script.rows[0].first);
  const int32_t end = std::min(cueFrame + slotFrames, script.rows[script.count - 1].last + 1);
  int32_t talking = 0;
  for (int32_t frame = first; frame < end; ++frame) {
    const LipSyncRow& row = lipSyncRowOf(script, frame);
    for (int32_t i = 0; i < row.intervalCount; ++i)
      if (frame - row.first >= row.talk[i].start && frame - row.first < row.talk[i].end) talking = frame + 1 - cueFrame;
  }
  return talking;
}

double framesToSeconds(int32_t frames) { return static_cast<double>(frames) * BlockSamples / SampleRate; }

std::string spokenText(const std::string& text) {
  std::string spoken;
  for (char c : text) {
    const std::string piece = c == '#' ? " sharp " : std::string(1, c);
    for (char p : piece) {
      if (p == ' ' && (spoken.empty() || spoken.back() == ' ')) continue;
      spoken += p;
    }
  }
  while (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
  return spoken;
}
