// The voice notes and the voice sequencer: sound numbers, set-up records, and every sequence frame by frame
// against a recorder of the audio operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notation/voice_notes.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_names.h"

namespace {

// One audio operation as the voices asked for it.
struct AudioCall {
  std::string op;  // "stop", "place", "sine", "pair", "play"
  ALuint source;
  ALuint buffer;
  double value;    // the sine's frequency, the placed gain percent
  int32_t frame;
};
std::vector<AudioCall> Calls;
int32_t Frame = 0;

void recordStop(ALuint source) { Calls.push_back({"stop", source, 0, 0.0, Frame}); }
void recordPlace(ALuint source, ALuint buffer, int32_t gain, int32_t, int32_t distanceClass, SourcePosition&) {
  Calls.push_back({"place", source, buffer, static_cast<double>(gain * 10 + distanceClass), Frame});
}
int32_t recordSine(ALuint source, int32_t durationMs, ALuint buffer, double frequency) {
  Calls.push_back({"sine", source, buffer, frequency + durationMs * 1e-6, Frame});
  return 1;
}
int32_t recordPair(ALuint source, int32_t, int32_t, double first, double, int32_t, ALuint buffer) {
  Calls.push_back({"pair", source, buffer, first, Frame});
  return 1;
}
void recordPlay(ALuint source) { Calls.push_back({"play", source, 0, 0.0, Frame}); }

// Source names of the twelve sources and buffer names of the sounds, distinct so that calls show them.
constexpr ALuint SourceBase = 500;
constexpr ALuint ToneBufferBase = 900;
constexpr ALuint SoundBufferBase = 1000;

class VoiceSequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VoiceAudio = {recordStop, recordPlace, recordSine, recordPair, recordPlay};
    for (int32_t i = 0; i < SoundSourceCount; ++i) SoundSources[i] = SourceBase + i;
    for (int32_t i = 0; i < ToneBufferCount; ++i) ToneBuffers[i] = ToneBufferBase + i;
    for (int32_t i = 0; i < SoundNumberCount; ++i) SoundBuffers[i] = SoundBufferBase + i;
    for (VoiceNote& note : VoiceNotes) note = {};
    for (VoiceNote& note : QueuedVoiceNotes) note = {};
    for (int32_t v = 0; v < VoiceCount; ++v) VoicePreparedSound[v] = VoiceStartedSound[v] = 0;
    stopVoiceNotes();
    Calls.clear();
    Frame = 0;
  }

  // Steps the sequencer for a number of frames, numbering the calls by frame.
  void run(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      stepVoiceSequence();
      ++Frame;
    }
  }

  static std::vector<std::string> opsOf(int32_t frame) {
    std::vector<std::string> ops;
    for (const AudioCall& call : Calls) {
      if (call.frame == frame) ops.push_back(call.op + "@" + std::to_string(call.source - SourceBase));
    }
    return ops;
  }
  // The frames in which a source was started.
  static std::vector<int32_t> startFrames() {
    std::vector<int32_t> frames;
    for (const AudioCall& call : Calls) {
      if (call.op == "play") frames.push_back(call.frame);
    }
    return frames;
  }
};

// --- sound numbers -------------------------------------------------------------------------------------

TEST(VoiceSoundNumbers, RecordingsByKey) {
  struct Row {
    int32_t key;
    int32_t flute, sine, male, maleFlat;
  };
  const Row rows[] = {
      {3, 1, 111, 62, 62},       // C2
      {4, 2, 112, 63, 258},      // C#2: the first flat-named recording
      {27, 25, 135, 86, 86},     // C4
      {49, 47, 157, 108, 277},   // A#5: the last flat-named recording
      {51, 49, 159, 110, 110},   // C6
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fluteSoundOfKey(row.key), row.flute) << row.key;
    EXPECT_EQ(sineSoundOfKey(row.key), row.sine) << row.key;
    EXPECT_EQ(maleVoiceSoundOfKey(false, row.key), row.male) << row.key;
    EXPECT_EQ(maleVoiceSoundOfKey(true, row.key), row.maleFlat) << row.key;
  }
}

TEST(VoiceSoundNumbersDeathTest, KeysBeyondTheRecordingsHalt) {
  EXPECT_EXIT(fluteSoundOfKey(2), ::testing::ExitedWithCode(18001 % 250), "stopNumber=18001 errorHint=2");
  EXPECT_EXIT(sineSoundOfKey(52), ::testing::ExitedWithCode(18002 % 250), "stopNumber=18002");
  EXPECT_EXIT(maleVoiceSoundOfKey(true, 0), ::testing::ExitedWithCode(18003 % 250), "stopNumber=18003");
}

TEST(VoiceSoundNumbers, NoRealNoteIsSpelledFlat) {
  VoiceNote note = {};
  note.staffPosition = 40;
  EXPECT_FALSE(voiceSpelledFlat(note));
  note.flatPosition = 45;
  EXPECT_TRUE(voiceSpelledFlat(note));
}

// --- set-up records -------------------------------------------------------------------------------------

TEST_F(VoiceSequencerTest, ChordVoicesStandOnTheNoteAndTheSeventhChordAboveIt) {
  QueuedVoiceNotes[0].voice = 3;
  setChordVoiceNotes(27);
  const int32_t keys[VoiceCount] = {27, 31, 34, 37};
  for (int32_t v = 1; v <= VoiceCount; ++v) {
    const VoiceNote& note = voiceNote(v);
    EXPECT_EQ(note.voice, v);
    EXPECT_EQ(note.noteIndex, keys[v - 1]);
    EXPECT_EQ(note.x, VoiceNoteX);
    EXPECT_EQ(note.gain, 100);
    EXPECT_EQ(note.included, 0);
    EXPECT_EQ(note.frequency, 0.0);
  }
  EXPECT_EQ(voiceNote(1).staffPosition, 180);  // C4
  EXPECT_EQ(voiceNote(1).y, 180 + VoiceNoteYOffset);
  // C#4 is spelled as C with a sharp: the note stands on C's line.
  setChordVoiceNotes(28);
  EXPECT_EQ(voiceNote(1).staffPosition, 185);
  EXPECT_EQ(voiceNote(1).y, 180 + VoiceNoteYOffset);
  EXPECT_EQ(QueuedVoiceNotes[0].voice, 3);  // the queue is left alone
}

TEST_F(VoiceSequencerTest, SingleVoiceIsAFluteQueuedInSlotOne) {
  voiceNote(1).lengthMs = 1234;
  setSingleVoiceNote(36);
  EXPECT_EQ(voiceNote(1).soundKind, FluteVoice);
  EXPECT_EQ(voiceNote(1).included, 1);
  EXPECT_EQ(voiceNote(1).lengthMs, 1234);
  EXPECT_EQ(QueuedVoiceNotes[0].noteIndex, 36);
  EXPECT_EQ(QueuedVoiceNotes[0].included, 1);
}

// --- sequences frame by frame ----------------------------------------------------------------------------------

// The Pelmora Test's tone: voice 1 not included still sounds as a sine on source 8 and stops 40 frames later.
TEST_F(VoiceSequencerTest, TestToneSoundsVoiceOneForFortyFrames) {
  setChordVoiceNotes(27);
  setVoice1Tone(440.0, 2000);
  EXPECT_EQ(QueuedVoiceCount, 0);
  showAllVoiceNotes();
  startVoiceSequence(PlayVoice1, 0);
  run(42);
  const std::vector<std::string> first = {"stop@8", "sine@8", "place@8", "play@8"};
  EXPECT_EQ(opsOf(0), first);
  EXPECT_EQ(Calls[1].buffer, ToneBufferBase);
  EXPECT_DOUBLE_EQ(Calls[1].value, 440.0 + 2000 * 1e-6);
  EXPECT_EQ(Calls[2].value, 100 * 10 + 1);  // gain 100 %, distance class 1
  EXPECT_EQ(VoicePreparedSound[0], VoiceToneSoundBase + 1);
  for (int32_t f = 1; f < 40; ++f) EXPECT_TRUE(opsOf(f).empty()) << f;
  EXPECT_EQ(opsOf(40), std::vector<std::string>{"stop@8"});
  EXPECT_EQ(VoiceSequenceState, SequenceIdle);
  EXPECT_EQ(VoiceStartedSound[0], 0);
  EXPECT_EQ(voiceNote(1).shown, 0);
  EXPECT_EQ(voiceNote(1).sounding, 0);
}

TEST_F(VoiceSequencerTest, WhatVoiceOnePreparesByFrequencyAndKind) {
  struct Row {
    double frequency;
    int32_t soundKind;
    int32_t prepared;   // VoicePreparedSound of voice 1
    const char* synthesis;
  };
  const Row rows[] = {
      {440.0, SineRecordingVoice, 376, "sine"},
      {440.0, FluteVoice, 376, "sine"},
      {440.0, SilentVoice, SilenceSound, ""},  // a sine asked of a silent voice: the silence recording
      {0.0, FluteVoice, 25, ""},               // C4's flute recording
      {0.0, SineRecordingVoice, 135, ""},
      {0.0, MaleVoice, 86, ""},
      {TonePairAFrequency, SineRecordingVoice, 376, "pair"},
      {-3.0, SineRecordingVoice, 376, "pair"},
  };
  for (const Row& row : rows) {
    SetUp();
    setChordVoiceNotes(27);
    voiceNote(1).frequency = row.frequency;
    voiceNote(1).soundKind = row.soundKind;
    prepareVoiceSound(1, 1);
    EXPECT_EQ(VoicePreparedSound[0], row.prepared) << row.frequency << " " << row.soundKind;
    bool synthesised = false;
    for (const AudioCall& call : Calls) synthesised |= call.op == row.synthesis;
    EXPECT_EQ(synthesised, std::string(row.synthesis) != "") << row.frequency << " " << row.soundKind;
    if (row.prepared != 376) {
      EXPECT_EQ(Calls.back().buffer, SoundBufferBase + row.prepared);
    }
  }
}

TEST_F(VoiceSequencerTest, AnUnknownKindLoadsNothing) {
  setChordVoiceNotes(27);
  voiceNote(1).soundKind = 5;
  prepareVoiceSound(1, 1);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(voiceNote(1).sounding, 1);
  prepareVoiceSound(5, 1);  // no such voice: nothing
  EXPECT_TRUE(Calls.empty());
}

// Which frames start a sound, for sequences started from a set-up queue.
TEST_F(VoiceSequencerTest, SequencesStartTheirVoicesOnTheirFrames) {
  struct Row {
    const char* name;
    int32_t state;
    int32_t includedSlots;  // slots 1..n included
    std::vector<int32_t> starts;
    int32_t idleFrom;       // the first frame after which the sequencer is idle
  };
  const Row rows[] = {
      {"wait then voice 1", WaitThenVoice1, 0, {20}, 60},
      {"slot 3 alone after a wait", WaitThenSlot3Alone, 4, {20}, 60},
      {"chord of four", PlayChord, 4, {0, 0, 0, 0}, 80},
      {"arpeggio of two", ArpeggioSlot1, 2, {0, 40}, 80},
      {"arpeggio of none: four silent turns", ArpeggioSlot1, 0, {}, 160},
      {"arpeggio after a wait", WaitThenArpeggio, 1, {20}, 60},
  };
  for (const Row& row : rows) {
    SetUp();
    setChordVoiceNotes(27);
    for (int32_t v = 1; v <= VoiceCount; ++v) {
      voiceNote(v).soundKind = FluteVoice;
      QueuedVoiceNotes[v - 1] = voiceNote(v);
      QueuedVoiceNotes[v - 1].included = v <= row.includedSlots;
    }
    countQueuedVoices();
    startVoiceSequence(row.state, 0);
    run(row.idleFrom + 1);
    EXPECT_EQ(startFrames(), row.starts) << row.name;
    EXPECT_EQ(VoiceSequenceState, SequenceIdle) << row.name;
  }
}

TEST_F(VoiceSequencerTest, EmptyArpeggioLeavesItsLastCountdownBehind) {
  countQueuedVoices();
  startVoiceSequence(ArpeggioSlot1, 0);
  run(120);
  EXPECT_EQ(VoiceSequenceState, ArpeggioSlot4);
  run(1);
  EXPECT_EQ(VoiceSequenceState, SequenceIdle);
  EXPECT_EQ(VoiceSequenceCountdown, 40);  // idle: the countdown no longer falls
  run(5);
  EXPECT_EQ(VoiceSequenceCountdown, 40);
}

// The exercise options' flute note: it sounds 2 frames after the start, for 32 frames.
TEST_F(VoiceSequencerTest, TimedSequencesPlayAndRestByTheirStepLengths) {
  struct Row {
    int32_t length;
    std::vector<int32_t> starts;
    std::vector<int32_t> stops;  // frames with a stop of voice 1's source
  };
  const Row rows[] = {
      {0, {}, {}},
      {1, {2}, {34}},
      {2, {2, 38}, {34, 40}},
  };
  for (const Row& row : rows) {
    SetUp();
    setSingleVoiceNote(27);
    QueuedVoiceNotes[1] = voiceNote(1);
    startTimedVoiceSequence(TimedWait, 2, 32, 4, 2, 6, 0, 0, 0, 0, row.length);
    run(60);
    EXPECT_EQ(startFrames(), row.starts) << row.length;
    std::vector<int32_t> stops;
    for (const AudioCall& call : Calls) {
      if (call.op == "stop" && call.frame > 0 && (stops.empty() || stops.back() != call.frame)) {
        // a start's own stop comes before its play; count the stops of a sounding voice only
        bool startsHere = false;
        for (int32_t s : row.starts) startsHere |= s == call.frame;
        if (!startsHere) stops.push_back(call.frame);
      }
    }
    EXPECT_EQ(stops, row.stops) << row.length;
    EXPECT_EQ(VoiceSequenceState, SequenceIdle) << row.length;
  }
}

TEST_F(VoiceSequencerTest, ANegativeStepLengthStallsTheSequence) {
  startTimedVoiceSequence(TimedWait, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  run(1);
  EXPECT_EQ(VoiceSequenceState, TimedSlot1);
  EXPECT_EQ(VoiceSequenceCountdown, -1);
  run(50);
  EXPECT_EQ(VoiceSequenceState, TimedSlot1);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(VoiceSequencerTest, StopHidesAndSilencesOnlyStartedVoices) {
  setChordVoiceNotes(27);
  voiceNote(1).soundKind = FluteVoice;
  voiceNote(3).soundKind = FluteVoice;
  prepareVoiceSound(1, 1);
  prepareVoiceSound(3, 1);
  playVoiceSources(true, false, false, false);
  showAllVoiceNotes();
  NoteWobble.counter = 4;
  Calls.clear();
  stopVoiceNotes();
  EXPECT_EQ(opsOf(0), std::vector<std::string>{"stop@8"});  // voice 3 was prepared, never started
  for (const VoiceNote& note : VoiceNotes) {
    EXPECT_EQ(note.shown, 0);
    EXPECT_EQ(note.sounding, 0);
  }
  EXPECT_EQ(NoteWobble.counter, 0);
}

TEST_F(VoiceSequencerTest, QueuedVoicesStartOnlyWhenSounding) {
  setChordVoiceNotes(27);
  for (int32_t v = 1; v <= VoiceCount; ++v) QueuedVoiceNotes[v - 1] = voiceNote(v);
  voiceNote(2).soundKind = FluteVoice;
  prepareVoiceSound(2, 2);
  Calls.clear();
  startQueuedVoices(4);
  EXPECT_EQ(opsOf(0), std::vector<std::string>{"play@9"});
  EXPECT_EQ(VoiceStartedSound[1], VoicePreparedSound[1]);
  startQueuedVoices(0);
  startQueuedVoices(5);
  EXPECT_EQ(Calls.size(), 1u);
}

TEST(NoteWobble, CirclesOnePixelInTenFrames) {
  const int32_t expected[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  int32_t counter = 0;
  for (int32_t i = 0; i < 10; ++i) {
    advanceNoteWobble(counter);
    EXPECT_EQ(NoteWobble.dx, expected[i][0]) << i;
    EXPECT_EQ(NoteWobble.dy, expected[i][1]) << i;
  }
  EXPECT_EQ(counter, 0);  // 9 wrapped
  counter = 12;
  NoteWobble.dx = 7;
  advanceNoteWobble(counter);
  EXPECT_EQ(NoteWobble.dx, 7);  // no offset of its own
  EXPECT_EQ(counter, 13);
}

TEST(VoiceSequencerDeathTest, State35Halts) {
  startVoiceSequence(ForbiddenSequenceState, 0);
  EXPECT_EXIT(stepVoiceSequence(), ::testing::ExitedWithCode(18004 % 250), "stopNumber=18004");
}

}  // namespace
