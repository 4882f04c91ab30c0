// The topic engine: what every topic's script is read with (the format is topic_script.h: numbers, gates,
// ranges, variables), the table of the 22 topics with the script each one plays, and the start of a topic.
// The topic player (topic_player.h) performs the steps.
#pragma once

#include <cstdint>
#include <vector>

#include "intro/intro_state.h"
#include "intro/topic_script.h"

// Which drawer the topic's teacher steps use.
enum class TeacherDrawer : int32_t {
  Picture = 0,    // drawZibboPicture: topic 1
  ScriptOne = 1,  // lip-sync script one: topics 2..14
  ScriptTwo = 2,  // lip-sync script two: topics 15..22
};

// Topic t (1..22) is state t + 1. Its frames run from its start frame (the clock startNextTopic sets) to
// its last frame, after which its next-topic cue has moved on.
struct TopicInfo {
  int32_t topic;
  TeacherDrawer teacher;
  bool welcomeFrame;  // topic 1's frame: the separator, the wide navigation and the alert box
  int32_t firstFrame;
  int32_t lastFrame;
};
// Pure: the topic of state 2..23.
const TopicInfo& topicOfState(int32_t state);
// Pure: the clock value at which startNextTopic enters state 2..23, its topic's first frame (script one's
// frames for states 3..15, script two's for states 16..23).
int32_t topicStartFrame(int32_t state);

// --- kept for the program's life: the script of each topic 1..22 (index 0 unused); the in-process runs may
// point an entry at a script of their own ----------------------------------------------------------------------
extern const TopicScript* IntroTopicScripts[TopicCount + 1];

// --- pure ------------------------------------------------------------------------------------------------------
// nearest(x): x rounded to the nearest integer, halves to even, in extended precision.
int32_t nearest(long double x);
// A number at frame f of a range that starts at rangeFirst (a variable's number reads the variable).
int32_t numberAt(const Num& number, int32_t frame, int32_t rangeFirst);
// Whether a gate lets its step act at frame f.
bool gateOpen(const Gate& gate, int32_t frame);
// The index of the row marker whose range holds frame, the ranges tried in increasing order; -1 for none.
int32_t rangeOf(const TopicScript& script, int32_t frame);
// Row markers first, ranges ascending and apart, cues inside their range; a script that is not halts 7250.
void checkTopicScript(const TopicScript& script);

// Pure: the clips of the script's clip cues at frame or later, in the order of their frames (a frame's in table
// order), at most count.
std::vector<int32_t> clipCuesFrom(const TopicScript& script, int32_t frame, int32_t count);
// Pure: the frame of the script's first clip cue at frame or later; INT32_MAX when there is none.
int32_t nextClipCueFrame(const TopicScript& script, int32_t frame);

// Whether a script assigns a variable anywhere (a set, a copy or a decrement), whatever its gate.
bool scriptWrites(const TopicScript& script, IntroVariable variable);

// A script's variable, named by a constant number (IntroVariable): its value, and its assignment (a flag keeps
// the low byte). Another kind of number or one outside the list halts.
int32_t readScriptVariable(const Num& variable);
void writeScriptVariable(const Num& variable, int32_t value);

// The start of topic 1..22, however it is entered: the values a topic counts on at its start are set, and
// the demonstrated exercise's flags (the distance test, the add-distance exercise) are cleared for a topic
// whose script never sets them, so that a topic entered with "<<" shows what it shows on the way forward.
void enterTopic(int32_t topic);
