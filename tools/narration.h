// The teacher's narration as the introduction's topic scripts cue it: for every narration clip, the text of the
// speech bubble in the row that cues it, the time it has before the narration source is stopped again and the
// time the teacher's mouth talks in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "intro/lip_sync.h"
#include "intro/topic_script.h"

struct NarrationLine {
  int32_t clip;        // 4..287
  int32_t topic;       // 1..22
  int32_t cueFrame;    // on the script clock
  int32_t slotFrames;  // frames shown from the cue until the narration is stopped: the next clip, a stop, a
                       // sine tone or the topic's end
  int32_t talkFrames;  // frames from the cue to the end of the mouth's last talking frame within the slot; 0 in
                       // a topic whose teacher has no lip-sync script
  std::string text;    // the bubble's lines as they stand, joined by blanks; empty when the row has no bubble
};

// Pure: the narration clips a topic's script cues, in the order of their cues (talkFrames 0); the topic ends
// after lastFrame unless its next-topic cue comes first.
std::vector<NarrationLine> narrationOfScript(const TopicScript& script, int32_t topic, int32_t lastFrame);
// The narration of every topic of the lesson, by clip number; a clip cued twice, or cued in a row without a
// bubble, fails the generation.
std::vector<NarrationLine> planNarration();
// The line of a clip that planNarration found; nullptr for a clip no script cues yet.
const NarrationLine* narrationLineOf(int32_t clip);

// Pure: the frames from cueFrame to the end of the script's last talking frame among the slotFrames frames
// that follow it on the clock; 0 when the mouth does not talk there. Frames outside the script do not talk.
int32_t talkingFrames(const LipSyncScript& script, int32_t cueFrame, int32_t slotFrames);
// Pure: the seconds of a number of frames (2048 samples at 44,100 Hz each).
double framesToSeconds(int32_t frames);
// Pure: a bubble's text as the synthesiser is to say it: runs of blanks as one, "#" read as "sharp".
std::string spokenText(const std::string& text);
