// The replay's options, their captions and the rules of its number fields.
#include "singing/replay_options.h"

#include <iterator>

#include "shell/ui/text_entry.h"

// Each table is indexed by its option's value, and the static_assert ties its size to the option's
// count.
const char* const CountOffTypeNames[CountOffTypeCount] = {
    "NoCountOff", "CountOffOn", "withFirstNote", "withRefNote", "withRandomNote",
};
static_assert(std::size(CountOffTypeNames) == CountOffTypeCount);

const char* const BeatClickModeNames[BeatClickModeCount] = {
    "noClicks", "beatClicks", "halfbeatClicks", "quarterbeatClicks", "RhythmClick", "RhythmClickVoice",
};
static_assert(std::size(BeatClickModeNames) == BeatClickModeCount);

const char* const ReferenceNoteModeNames[ReferenceNoteModeCount] = {
    "NoNote", "WholePart", "FirstNoteOnly", "referenceNote", "randomRefNote", "LastNoteOnly",
};
static_assert(std::size(ReferenceNoteModeNames) == ReferenceNoteModeCount);

const char* const NoteTextModeNames[NoteTextModeCount] = {
    "Lyrics", "PitchNotation", "Solfege", "Degrees", "(rel. Solfege)", "HalfStepChanges",
};
static_assert(std::size(NoteTextModeNames) == NoteTextModeCount);

int32_t ReferenceNoteMode = 0;
uint8_t RhythmKick = 0;
uint8_t BlindExercise = 0;
uint8_t WaitTilHit = 0;
uint8_t RewindOnFailedPart = 0;
int32_t CountOffClickMode = 0;
// This matches the fallback of the beat accuracy field rule.
int32_t BeatAccuracy = 12;
uint8_t PlayGuitarChords = 0;

namespace {
// Each rule holds its entry, lowest value, highest value, fallback and the text read for an empty
// field. Example: an emptied pitch sensitivity field reads "10", which lies within 1 to 500 and
// gives 10, whereas "600" gives the fallback 50.
constexpr ReplayFieldRule FieldRules[] = {
    {SongTempoEntry, 40, 200, 80, "80"},           // quarter notes per minute
    {TranspositionEntry, -12, 12, 0, "0"},         // half-steps
    {PitchSensitivityEntry, 1, 500, 50, "10"},     // cents; an emptied field asks for 10, not the default
    {BeatAccuracyEntry, -20, 20, 12, "12"},        // ms per onset point
};
static_assert(std::size(FieldRules) == 4);

// An optional sign and decimal digits within 32 bits.
bool readWholeNumber(std::string_view text, int32_t& value) {
  // A leading '-' is stripped and the value negated afterwards; a '+' directly after the '-' is
  // refused.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (negative && !text.empty() && text.front() == '+') return false;
  if (!parseFieldNumber(text, value)) return false;
  if (negative) value = -value;
  return true;
}
}  // namespace

// Entries without a rule give nullptr.
const ReplayFieldRule* replayFieldRuleOf(int32_t entry) {
  for (const ReplayFieldRule& rule : FieldRules) {
    if (rule.entry == entry) return &rule;
  }
  return nullptr;
}

ReplayFieldOutcome readReplayField(const ReplayFieldRule& rule, std::string_view caption) {
  const std::string_view text = caption.empty() ? std::string_view(rule.emptyText) : caption;
  int32_t value = 0;
  if (readWholeNumber(text, value) && value >= rule.lowest && value <= rule.highest) {
    // A valid value keeps the text as read, and the flag is false; anything else gives the
    // fallback, its digits as the new text, and true.
    return {value, std::string(text), false};
  }
  return {rule.fallback, std::to_string(rule.fallback), true};
}
