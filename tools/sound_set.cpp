// The sound files: the plan read from the program's own name tables, and the making of each clip.
#include "tools/sound_set.h"

#include <iterator>

#include "shell/globals.h"
#include "shell/media/sound_names.h"
#include "test/test_media.h"
#include "tools/generation_failure.h"
#include "tools/instrument_renderer.h"
#include "tools/instrument_tuning.h"
#include "tools/intro_sounds.h"
#include "tools/ogg_writer.h"
#include "tools/speech.h"
#include "tools/tunes.h"
#include "tools/wav_writer.h"
#include "users/screens/loading_songs.h"

namespace {
// --- the sound bank's families (the numbering of the sound bank) --------------------------------
constexpr int32_t LowestNoteIndex = 3;      // C2, the first note of the note runs
// The click run holds the clips first, then the counts, then the syllables, and feedback follows.
// The static_asserts tie these counts to the bank's numbering.
constexpr int32_t ClickCount = 6;           // the six clicks come first in the click run
constexpr int32_t SpokenCountCount = 16;    // then the counts 1..16
constexpr int32_t SyllableCount = 6;        // then the six syllables
constexpr int32_t FeedbackCount = 6;
constexpr int32_t FlatNamesPerOctave = 5;   // Des, Es, Ges, As, Bes
// These are the half steps above C of the five flats, in their order within an octave.
constexpr int32_t FlatHalfSteps[FlatNamesPerOctave] = {1, 3, 6, 8, 10};
constexpr int32_t HalfStepsPerOctave = 12;
static_assert(FirstClickSound + ClickCount + SpokenCountCount + SyllableCount == FirstFeedbackSound);
static_assert(FirstFeedbackSound + FeedbackCount == FirstUnusedSound);

// --- how the clips sound --------------------------------------------------------------------
constexpr double NoteHoldSeconds = 1.8;     // instrument notes: key held ..
// The clip runs past the key's hold so that the release is heard.
constexpr double NoteSeconds = 2.6;         // .. and the release rendered
constexpr double ChordHoldSeconds = 2.4;
constexpr double ChordSeconds = 3.2;
// The note clips of every voice and the chords share one loudness (root mean square of the sounding part,
// -16 dBFS), so that low and high notes, the voices and the chords under them sound alike; the piano
// chords' strikes then peak near 0.9.
constexpr double NoteLoudness = 0.16;
// Passed with NoteLoudness to normaliseLoudness for every instrument note, sine note and chord
// clip.
constexpr double NotePeakCeiling = 0.98;
constexpr int32_t NoteVelocity = 100;
constexpr double InstrumentPeak = 0.7;      // the chime
constexpr double SongPeak = 0.8;
// trimTail receives this together with the hold time of each instrument note and chord.
constexpr double TailThreshold = 0.0005;    // an instrument's ring-out below this is cut
constexpr double SineNoteSeconds = 2.0;
constexpr double SineAmplitude = 0.7;       // before the note clips' levelling
constexpr double SineFadeInSeconds = 0.01;  // no click at the start
constexpr double SineFadeOutSeconds = 0.06;
constexpr double FallFromFrequency = 880.0;  // A5 ..
constexpr double FallToFrequency = 220.0;    // .. down to A3
constexpr double FallSeconds = 1.2;
constexpr double SilenceSeconds = 0.1;
constexpr double NoiseSeconds = 2.0;
constexpr double NoiseAmplitude = 0.25;
// A fixed seed passed to whiteNoise for the test's noise clip.
constexpr uint32_t NoiseSeed = 20061231;
constexpr double NoiseFadeSeconds = 0.2;
constexpr double SpeechPeak = 0.8;
// The click is scaled down before the spoken word is mixed over it.
constexpr double SpokenClickGain = 0.5;     // the click under a spoken count
constexpr double SpeechFadeInSeconds = 0.005;  // the end fades as the synthesiser's clips do

struct ClickShape {
  double frequency;
  double amplitude;
};
// Beat, "e", "and", "a", "trip", "let": the beat loudest and highest, the in-between steps softer.
constexpr ClickShape ClickShapes[ClickCount] = {
    {1760.0, 0.9}, {1320.0, 0.45}, {1568.0, 0.6}, {1320.0, 0.45}, {1175.0, 0.5}, {1175.0, 0.5},
};
// Every click is this long, with this decay, and differs only by its ClickShapes row.
constexpr double ClickSeconds = 0.06;
constexpr double ClickDecaySeconds = 0.01;

// Indexed by the count minus one, since counts run from 1.
constexpr const char* CountWords[SpokenCountCount] = {
    "one", "two", "three", "four", "five", "six", "seven", "eight",
    "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
};
// What the syllables say, in the order of their sound numbers; the click under each is its own.
constexpr const char* SyllableWords[SyllableCount] = {"count", "ee", "and", "uh", "trip", "let"};
// Indexed by the feedback value 0..5.
constexpr const char* FeedbackWords[FeedbackCount] = {"Hmmm", "Okay", "Good", "Very good", "Excellent",
                                                      "Fantastic"};

// The loading songs by the initialisation screen's song number: trumpet, guitar, piano, organ, violin;
// the two that cannot play chords get the piano beside them.
constexpr SongArrangement LoadingSongArrangements[] = {
    {Trumpet, AcousticGrandPiano},
    {NylonGuitar, NylonGuitar},
    {AcousticGrandPiano, AcousticGrandPiano},
    {ChurchOrgan, ChurchOrgan},
    {Violin, AcousticGrandPiano},
};
// Ensures there is a row for every song number the initialisation screen uses.
static_assert(std::size(LoadingSongArrangements) == LoadingSongCount);

// The Pelmora Test's own two clips, and what they are.
struct ExtraSound {
  const char* fileName;
  SoundKind kind;
  int32_t value;
};
// Appended after the loading songs by planSoundFiles, with fixed kinds and value 0.
constexpr ExtraSound TestClips[] = {
    {TestClipFiles[0], SoundKind::Chime, 0},
    {TestClipFiles[1], SoundKind::Noise, 0},
};

// Families are tested in bank order, and each range ends where the next family's first number
// begins. For example, number FirstMaleSound + 2 becomes a MaleNote with note index 3 + 2 = 5.
SoundFilePlan planOfBankSound(int32_t number) {
  const std::string name = SoundFileNames[number];
  if (number < FirstMaleSound) return {name, SoundKind::FluteNote, LowestNoteIndex + number - FirstFluteSound};
  if (number < FirstSineSound) return {name, SoundKind::MaleNote, LowestNoteIndex + number - FirstMaleSound};
  if (number < FirstChordSound) return {name, SoundKind::SineNote, LowestNoteIndex + number - FirstSineSound};
  if (number < FirstClickSound) return {name, SoundKind::Chord, number - FirstChordSound};
  const int32_t click = number - FirstClickSound;
  if (click < ClickCount) return {name, SoundKind::Click, click};
  // Counts start at 1. For example, click offset ClickCount + 0 gives the count 1.
  if (click < ClickCount + SpokenCountCount) return {name, SoundKind::SpokenCount, click - ClickCount + 1};
  if (number < FirstFeedbackSound) return {name, SoundKind::SpokenSyllable, click - ClickCount - SpokenCountCount};
  if (number < FirstUnusedSound) return {name, SoundKind::TeacherFeedback, number - FirstFeedbackSound};
  // The flat male notes fill only the flats, five per octave. For example, step 7 lies in octave 7
  // / 5 = 1, flat 7 % 5 = 2 (6 half steps), so its note index is 3 + 12 + 6 = 21.
  if (number >= FirstFlatMaleSound && number < FallingSineSound) {
    const int32_t step = number - FirstFlatMaleSound;
    const int32_t noteIndex = LowestNoteIndex + HalfStepsPerOctave * (step / FlatNamesPerOctave) +
                              FlatHalfSteps[step % FlatNamesPerOctave];
    return {name, SoundKind::MaleNote, noteIndex};
  }
  if (number == FallingSineSound) return {name, SoundKind::FallingSine, 0};
  if (number == SilenceSound) return {name, SoundKind::Silence, 0};
  // Reached by a named sound number that lies outside every family range, for example between
  // FirstUnusedSound and FirstFlatMaleSound.
  failGeneration("planSoundFiles", "a sound number without a family: " + std::to_string(number));
}

// The MIDI key is the note index plus MidiKeyOfNoteIndexZero. Loudness is levelled over the held
// part, the quiet ring-out is trimmed, and only then does the fade fall on the trimmed end.
Clip instrumentNote(InstrumentRenderer& renderer, int32_t program, int32_t noteIndex) {
  const KeyStroke stroke = {program, noteIndex + MidiKeyOfNoteIndexZero, NoteVelocity};
  Clip clip = renderTunedNote(renderer, stroke, NoteHoldSeconds, NoteSeconds).clip;
  normaliseLoudness(clip, NoteLoudness, NoteHoldSeconds, NotePeakCeiling);
  trimTail(clip, TailThreshold, NoteHoldSeconds);
  applyFades(clip, 0.0, SineFadeOutSeconds);
  return clip;
}

Clip chordClip(InstrumentRenderer& renderer, int32_t codeOffset) {
  // The offset is root * ChordTypeCount + type. For example, offset 2 * ChordTypeCount + 1 gives
  // root 2 and type 1.
  const int32_t root = codeOffset / ChordTypeCount;
  const int32_t type = codeOffset % ChordTypeCount;
  // type is always in range by the modulo, so only the root needs a check.
  if (root >= ChordRootCount) failGeneration("makeSoundClip", "a chord beyond B");
  std::vector<NoteEvent> events = chordEvents(root, type, ChordHoldSeconds);
  for (NoteEvent& event : events)
    event.detuneCents = keyDetune(renderer, {AcousticGrandPiano, event.key, event.velocity});
  // The chord is played on the melody channel with the piano.
  Clip clip = renderPerformance(renderer, {{MelodyChannel, AcousticGrandPiano}}, events, ChordSeconds);
  normaliseLoudness(clip, NoteLoudness, ChordHoldSeconds, NotePeakCeiling);
  trimTail(clip, TailThreshold, ChordHoldSeconds);
  applyFades(clip, 0.0, SineFadeOutSeconds);
  return clip;
}

Clip clickClip(int32_t click) {
  // The index is checked before it reaches ClickShapes.
  if (click < 0 || click >= ClickCount) failGeneration("makeSoundClip", "no such click");
  return clickSound(ClickShapes[click].frequency, ClickSeconds, ClickShapes[click].amplitude, ClickDecaySeconds);
}

// The speech is levelled and faded in on its own. It is then mixed at sample 0, so it starts with
// the softened click, and the mix is levelled again because the sum can exceed the speech's peak.
Clip spokenOverClick(const char* text, int32_t click) {
  Clip spoken = speakText(text, SpeakerVoice::Counter);
  normalisePeak(spoken, SpeechPeak);
  applyFades(spoken, SpeechFadeInSeconds, 0.0);
  Clip clip = clickClip(click);
  for (float& sample : clip) sample *= static_cast<float>(SpokenClickGain);
  mixInto(clip, spoken, 0, 1.0);
  normalisePeak(clip, SpeechPeak);
  return clip;
}

Clip loadingSongClip(InstrumentRenderer& renderer, int32_t arrangement) {
  // Checks the index against the table's row count before choosing the arrangement.
  if (arrangement < 0 || arrangement >= static_cast<int32_t>(std::size(LoadingSongArrangements)))
    failGeneration("makeSoundClip", "no such loading song");
  const SongArrangement& chosen = LoadingSongArrangements[arrangement];
  Clip clip = renderPerformance(renderer,
                                {{MelodyChannel, chosen.melodyProgram}, {AccompanimentChannel, chosen.accompanimentProgram}},
                                loadingSongEvents(), loadingSongSeconds());
  // Levelled to SongPeak, then faded out over NoiseFadeSeconds.
  normalisePeak(clip, SongPeak);
  applyFades(clip, 0.0, NoiseFadeSeconds);
  return clip;
}
}  // namespace

// Bank sounds come first by number, then the loading songs, then the test's two clips, with the
// introduction's sounds appended last.
std::vector<SoundFilePlan> planSoundFiles() {
  std::vector<SoundFilePlan> plans;
  for (int32_t number = FirstSoundNumber; number <= LastSoundNumber; ++number) {
    // A number with an empty name has no file and no plan.
    if (SoundFileNames[number][0] == '\0') continue;
    plans.push_back(planOfBankSound(number));
  }
  for (int32_t song = 0; song < LoadingSongCount; ++song)
    plans.push_back({loadingSongName(song), SoundKind::LoadingSong, song});
  for (const ExtraSound& clip : TestClips) plans.push_back({clip.fileName, clip.kind, clip.value});
  appendIntroductionSounds(plans);
  return plans;
}

// Every kind maps to one source. The default catches values outside the enumerators.
SoundSource sourceOfSound(SoundKind kind) {
  switch (kind) {
    case SoundKind::FluteNote:
    case SoundKind::MaleNote:
    case SoundKind::Chord:
    case SoundKind::LoadingSong:
    case SoundKind::Chime:
    case SoundKind::IntroductionSong:
      return SoundSource::Instruments;
    case SoundKind::SpokenCount:
    case SoundKind::SpokenSyllable:
    case SoundKind::TeacherFeedback:
    case SoundKind::Narration:
      return SoundSource::Speech;
    case SoundKind::SineNote:
    case SoundKind::Click:
    case SoundKind::FallingSine:
    case SoundKind::Silence:
    case SoundKind::Noise:
    case SoundKind::IntroductionClip:
      return SoundSource::Arithmetic;
    default:
      failGeneration("sourceOfSound", "unknown sound kind");
  }
}

Clip makeSoundClip(const SoundFilePlan& plan, InstrumentRenderer* renderer) {
  // Checked once for every instrument kind, so the *renderer dereferences below are reached only
  // with a renderer.
  if (sourceOfSound(plan.kind) == SoundSource::Instruments && renderer == nullptr)
    failGeneration("makeSoundClip", "an instrument clip without a renderer: " + plan.fileName);
  switch (plan.kind) {
    case SoundKind::FluteNote:
      return instrumentNote(*renderer, Flute, plan.value);
    case SoundKind::MaleNote:
      return instrumentNote(*renderer, VoiceOohs, plan.value);
    case SoundKind::SineNote: {
      Clip clip = sineTone(noteIndexFrequency(plan.value), SineNoteSeconds, SineAmplitude);
      // Unlike the instrument notes, the sine note fades before levelling, so its loudness is
      // measured on the faded clip.
      applyFades(clip, SineFadeInSeconds, SineFadeOutSeconds);
      normaliseLoudness(clip, NoteLoudness, SineNoteSeconds, NotePeakCeiling);
      return clip;
    }
    case SoundKind::Chord:
      return chordClip(*renderer, plan.value);
    case SoundKind::Click:
      return clickClip(plan.value);
    case SoundKind::SpokenCount:
      if (plan.value < 1 || plan.value > SpokenCountCount) failGeneration("makeSoundClip", "no such count");
      // Every count is spoken over click 0, the beat.
      return spokenOverClick(CountWords[plan.value - 1], 0);
    case SoundKind::SpokenSyllable:
      if (plan.value < 0 || plan.value >= SyllableCount) failGeneration("makeSoundClip", "no such syllable");
      // Each syllable lies over the click with its own index, for example "and" over click 2.
      return spokenOverClick(SyllableWords[plan.value], plan.value);
    case SoundKind::TeacherFeedback: {
      if (plan.value < 0 || plan.value >= FeedbackCount) failGeneration("makeSoundClip", "no such feedback");
      Clip clip = speakText(FeedbackWords[plan.value], SpeakerVoice::Teacher);
      normalisePeak(clip, SpeechPeak);
      applyFades(clip, SpeechFadeInSeconds, 0.0);
      return clip;
    }
    case SoundKind::FallingSine: {
      // The glide is not loudness-levelled and keeps SineAmplitude.
      Clip clip = sineGlide(FallFromFrequency, FallToFrequency, FallSeconds, SineAmplitude);
      applyFades(clip, SineFadeInSeconds, SineFadeOutSeconds);
      return clip;
    }
    case SoundKind::Silence:
      return silence(SilenceSeconds);
    case SoundKind::LoadingSong:
      return loadingSongClip(*renderer, plan.value);
    case SoundKind::Chime: {
      Clip clip = renderPerformance(*renderer, {{MelodyChannel, TubularBells}}, chimeEvents(), ChimeSeconds);
      normalisePeak(clip, InstrumentPeak);
      applyFades(clip, 0.0, SineFadeOutSeconds);
      return clip;
    }
    case SoundKind::Noise: {
      Clip clip = whiteNoise(NoiseSeconds, NoiseAmplitude, NoiseSeed);
      applyFades(clip, NoiseFadeSeconds, NoiseFadeSeconds);
      return clip;
    }
    case SoundKind::IntroductionSong:
      return introductionSongClip(*renderer);
    case SoundKind::IntroductionClip:
      return introductionClip(plan.value);
    case SoundKind::Narration: {
      Clip clip = narrationClip(plan.value);
      normalisePeak(clip, SpeechPeak);
      // The narration clip stays at SpeechRate, as clipRateOf reports, so its fades are timed at
      // that rate.
      applyFades(clip, SpeechFadeInSeconds, 0.0, SpeechRate);
      return clip;
    }
    default:
      failGeneration("makeSoundClip", "unknown sound kind");
  }
}

// Only the narration keeps the speech synthesiser's rate; every other kind uses SampleRate.
int32_t clipRateOf(SoundKind kind) { return kind == SoundKind::Narration ? SpeechRate : SampleRate; }

std::vector<uint8_t> encodeSoundFile(const std::string& fileName, const Clip& clip, int32_t sampleRate) {
  // The suffix test is case-sensitive. For example, "tick.OGG" matches neither branch and fails.
  auto endsWith = [&](const char* suffix) {
    const std::string tail = suffix;
    return fileName.size() >= tail.size() && fileName.compare(fileName.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith(".ogg")) return encodeOgg(clip, sampleRate);
  // The float clip is converted to 16-bit PCM before it goes into the WAVE file.
  if (endsWith(".wav")) return encodeWav(toPcm16(clip), sampleRate);
  failGeneration("encodeSoundFile", "neither Ogg nor WAV: " + fileName);
}
