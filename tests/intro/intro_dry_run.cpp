// The dry run's recorders and its driver.
#include "tests/intro/intro_dry_run.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>

#include "intro/demo_state.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_media.h"
#include "intro/intro_paint.h"
#include "intro/intro_ports.h"
#include "intro/intro_screen.h"
#include "intro/topic_navigation.h"
#include "intro/topic_scripts.h"
#include "notation/voice_notes.h"
#include "shell/dispatcher.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/toolkit_state.h"
#include "shell/ui/widgets.h"
#include "test/test_state.h"
#include "users/store/user_data.h"

namespace dry_run {
namespace {
// The frame being recorded: frame() resets it, and draw and cue append to it.
Frame Current;
// The time the fake timer port returns, in milliseconds; frame() advances it before each display.
int32_t FakeNow = 0;
// Texture ids start at 1, so the 0 that takePicture returns for a skipped picture never names a
// texture.
GLuint NextTexture = 1;
// Ids handed out and not yet deleted; mediaCounts reports how many are left.
std::set<GLuint> AliveTextures;
MediaCounts Counts = {};
// Clip buffer ids count up from 1000 across makeClipBuffers calls; start does not reset them.
ALuint NextClipBuffer = 1000;

// The fake clock's step per frame equals the timer interval start sets, both 46 ms.
constexpr int32_t FakeFramePeriodMs = 46;
constexpr int32_t CaughtUpInterval = 46;
// Index 0 is empty because topics count from 1; stop copies entries 1 to TopicCount back into
// IntroTopicScripts, so scripts a test replaced are restored.
const TopicScript* const RealScripts[] = {
    nullptr,        &Topic1Script,  &Topic2Script,  &Topic3Script,  &Topic4Script,  &Topic5Script,
    &Topic6Script,  &Topic7Script,  &Topic8Script,  &Topic9Script,  &Topic10Script, &Topic11Script,
    &Topic12Script, &Topic13Script, &Topic14Script, &Topic15Script, &Topic16Script, &Topic17Script,
    &Topic18Script, &Topic19Script, &Topic20Script, &Topic21Script, &Topic22Script,
};

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf truncates anything past 511 characters and still ends the text.
std::string format(const char* pattern, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

// Appends a number as printf's "%g" (or "%.<precision>g") writes it. to_chars gives the same text many times
// faster: the recorder writes every point of every frame, and printf's numbers were most of a walk's time.
void appendNumber(std::string& line, double value, int precision = 6) {
  char text[32];  // "%g" of any double: at most 6 digits, a sign, a point and an exponent
  // to_chars writes no terminator; the returned ptr marks where the written text ends.
  line.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr);
}

// Painter calls go to draws and port or voice calls to cues; Frame::has and Frame::cued search one
// list each, and Frame::count searches both.
void draw(std::string line) { Current.draws.push_back(std::move(line)); }
void cue(std::string line) { Current.cues.push_back(std::move(line)); }

// --- the painter ---
const char* textKindName(IntroTextKind kind) {
  switch (kind) {
    case IntroTextKind::Plain: return "text";
    case IntroTextKind::OnTop: return "bubble-text";
    case IntroTextKind::Large: return "large";
    // LargeAtDepth records the same as Large, so the recording does not tell them apart.
    case IntroTextKind::LargeAtDepth: return "large";
  }
  // Reached only for values outside the listed kinds.
  return "text";
}
const char* shapeName(IntroShapeKind kind) {
  switch (kind) {
    case IntroShapeKind::FilledQuad: return "quad";
    case IntroShapeKind::FilledTriangle: return "triangle";
    case IntroShapeKind::LineStrip: return "strip";
    case IntroShapeKind::LineLoop: return "loop";
    case IntroShapeKind::Lines: return "lines";
    case IntroShapeKind::BlendedQuad: return "blended-quad";
  }
  return "shape";
}
const char* setName(TeacherSet set) {
  switch (set) {
    case TeacherSet::None: return "none";
    case TeacherSet::Poses: return "poses";
    case TeacherSet::Stills: return "stills";
  }
  return "none";
}

// Every recorded frame's drawing lies between "begin" and "swap".
void beginFrame() { draw("begin"); }
void endFrame() { draw("swap"); }
// These calls change nothing the recording compares, so they leave no line.
void texturingOff() {}
void colour(Colour c) {
  std::string line = "colour";
  // Three significant digits keep float noise out: 0.4f, widened to double, is written as "0.4".
  for (float part : {c.r, c.g, c.b, c.a}) {
    line += ' ';
    appendNumber(line, part, 3);
  }
  draw(std::move(line));
}
void lineWidth(float) {}
// The last argument is ignored; a line reads like "text 10 20 'Hi'".
void text(IntroTextKind kind, std::string_view line, double x, double y, int32_t) {
  std::string drawn = textKindName(kind);
  drawn += ' ';
  appendNumber(drawn, x);
  drawn += ' ';
  appendNumber(drawn, y);
  drawn += " '";
  drawn += line;
  drawn += '\'';
  draw(std::move(drawn));
}
// The depth comes first, then each point as x,y.
void shape(IntroShapeKind kind, const IntroPoint* points, int32_t count, float depth) {
  std::string line = shapeName(kind);
  line += ' ';
  appendNumber(line, depth);
  for (int32_t i = 0; i < count; ++i) {
    line += ' ';
    appendNumber(line, points[i].x);
    line += ',';
    appendNumber(line, points[i].y);
  }
  draw(std::move(line));
}
void ellipse(int32_t x, int32_t y, int32_t n, double rx, double ry, int32_t width) {
  std::string line = format("ellipse %d %d %d ", x, y, n);
  appendNumber(line, rx);
  line += ' ';
  appendNumber(line, ry);
  line += format(" %d", width);
  draw(std::move(line));
}
void arrow(int32_t code, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, int32_t depth) {
  draw(format("arrow %d %d %d %d %d %d %d", code, x0, y0, x1, y1, width, depth));
}
void widget(Widget& w) { draw(format("widget '%s' %d %d", w.caption.chars, w.state, w.value)); }
// A closed list leaves no line, so only frames with the list open show its row count.
void choiceList() {
  if (ChoiceList.open) draw(format("list %d rows", ChoiceList.count));
}
void alertBoxNarrow(int32_t picture, std::string_view headline) {
  // %.*s bounds the headline by its size, because a string_view need not end in a terminator.
  draw(format("alert-narrow %d '%.*s'", picture, static_cast<int>(headline.size()), headline.data()));
}
void alertBox(int32_t picture, std::string_view headline) {
  draw(format("alert %d '%.*s'", picture, static_cast<int>(headline.size()), headline.data()));
}
void alertBoxSized(int32_t picture, std::string_view headline, int32_t edge) {
  draw(format("alert-sized %d '%.*s' %d", picture, static_cast<int>(headline.size()), headline.data(), edge));
}
void figureFrame(int32_t n) { draw(format("figure %d", n)); }
void separatorLine() { draw("separator"); }
void teacher(int32_t x, int32_t y, const TeacherLayers& l) {
  // The body and mouth layers are each written as set:slot.
  draw(format("teacher %d %d %s:%d %s:%d", x, y, setName(l.body.set), l.body.slot, setName(l.mouth.set), l.mouth.slot));
}
void gridArea(int32_t a, int32_t shift, int32_t fill, int32_t outline, int32_t wobble) {
  // The sensitivity each area was drawn at is appended after "at".
  draw(format("area %d %d %d %d %d at %d", a, shift, fill, outline, wobble, DemoGridSensitivity));
}
void distancePoint(int32_t p, int32_t fill, int32_t outline, int32_t icon, int32_t wobble) {
  draw(format("point %d %d %d %d %d", p, fill, outline, icon, wobble));
}
void distanceBarScale() { draw("bar-scale"); }
void areaStatisticBar(int32_t s, int32_t a, int32_t n, int32_t t, int32_t above, int32_t below) {
  draw(format("statistic-bar %d %d %d %d %d %d", s, a, n, t, above, below));
}
// The uint8_t argument is not recorded.
void statisticPage(int32_t mode, uint8_t, int32_t frames) { draw(format("statistic-page %d %d", mode, frames)); }
void gridBackdrop(int32_t x, int32_t y, int32_t kind) { draw(format("backdrop %d %d %d", x, y, kind)); }
void gridIcon(int32_t x, int32_t y, int32_t kind) { draw(format("grid-icon %d %d %d", x, y, kind)); }
void smallIcon(int32_t x, int32_t y) { draw(format("small-icon %d %d", x, y)); }
void panelPicture(int32_t x, int32_t y) { draw(format("panel-picture %d %d", x, y)); }
void panelPictureKind(int32_t x, int32_t y, int32_t kind) { draw(format("panel-picture %d %d %d", x, y, kind)); }
void octaveOptionsPicture(int32_t x, int32_t y) { draw(format("options-picture %d %d", x, y)); }
void notesToDoBox() { draw("notes-to-do"); }
void allowedErrorsBox() { draw("allowed-errors"); }
void phaseTimeBar(int32_t kind, int32_t frames) { draw(format("phase-bar %d %d", kind, frames)); }
void answerTimeBar(int32_t kind, int32_t frames) { draw(format("answer-bar %d %d", kind, frames)); }
void timeoutOverlay() { draw("timeout-overlay"); }

// The initializer is positional, so its order must follow IntroPainter's members.
const IntroPainter RecordingPainter = {
    beginFrame, endFrame, texturingOff, colour, lineWidth, text, shape, ellipse, arrow,
    widget, choiceList, alertBoxNarrow, alertBox, alertBoxSized, figureFrame, separatorLine,
    teacher,
    gridArea, distancePoint, distanceBarScale, areaStatisticBar, statisticPage, gridBackdrop, gridIcon, smallIcon,
    panelPicture, panelPictureKind, octaveOptionsPicture, notesToDoBox, allowedErrorsBox, phaseTimeBar,
    answerTimeBar, timeoutOverlay,
};

// --- the ports ---
// The clips kept and loaded now: a clip cue must find its clip among them.
std::set<int32_t> KeptClips;
// Clips loaded by loadClip; playClip counts a clip found neither here nor among the kept ones.
std::set<int32_t> LoadedClips;
// The packs made ready, each with the orders of its pictures, and the one open with its next picture.
std::map<std::string, std::vector<PictureOrder>> PreparedPacks;
// The orders of the open pack and the index of its next picture.
std::vector<PictureOrder> OpenPack;
size_t NextPicture = 0;
// emplace leaves an existing entry of the same name unchanged, so a second prepare before opening
// keeps the first orders.
void preparePack(const std::string& name, const std::vector<PictureOrder>& orders) { PreparedPacks.emplace(name, orders); }
// Opening takes the orders out of PreparedPacks: an unprepared pack, or one opened again without a
// new prepare, reads with no orders, and each picture then counts as read.
void openPack(const std::string& name) {
  cue("pack " + name);
  OpenPack = PreparedPacks.count(name) != 0 ? PreparedPacks[name] : std::vector<PictureOrder>{};
  PreparedPacks.erase(name);
  NextPicture = 0;
}
// The next picture of a pack by its orders: a texture, or 0 for one read past.
GLuint takePicture(const std::vector<PictureOrder>& orders, size_t& next, int32_t width, int32_t height) {
  cue(format("picture %dx%d", width, height));
  const bool skipped = next < orders.size() && orders[next].use == PictureUse::Skipped;
  ++next;
  if (skipped) return 0;
  Counts.picturesRead += 1;
  const GLuint texture = NextTexture++;
  AliveTextures.insert(texture);
  return texture;
}
GLuint readPicture(int32_t width, int32_t height) { return takePicture(OpenPack, NextPicture, width, height); }
void closePack() { cue("close pack"); }
// A pack read beside the open one: its orders and next picture by name.
std::map<std::string, size_t> PacksReadBeside;
// The cue is recorded only on the first read of a name; operator[] then starts that name's index
// at 0.
GLuint readPictureOf(const std::string& name, int32_t width, int32_t height) {
  if (PacksReadBeside.count(name) == 0) cue("pack beside " + name);
  static const std::vector<PictureOrder> Unprepared;
  // Unlike openPack, this leaves the prepared orders in place until closePackOf.
  const auto prepared = PreparedPacks.find(name);
  return takePicture(prepared != PreparedPacks.end() ? prepared->second : Unprepared, PacksReadBeside[name], width,
                     height);
}
// Closing forgets both the index and the orders, so a later read starts at picture 0 with no
// orders.
void closePackOf(const std::string& name) {
  cue("close pack " + name);
  PacksReadBeside.erase(name);
  PreparedPacks.erase(name);
}
// The shared pictures are the lesson choice's and the test's: named, never counted as the screen's.
constexpr GLuint SharedTexture = 900000;
void shareTestPictures(GLuint* pictures) {
  cue("shared test pictures");
  std::fill(pictures, pictures + TestPictureCount, SharedTexture);
}
void shareGridIcons(GLuint* icons) {
  cue("shared grid icons");
  std::fill(icons, icons + GridIconCount, SharedTexture);
}
// Every delete is counted; ids not alive, whether never handed out, already deleted or shared, are
// counted again as deletedNotAlive.
void deleteTexture(GLuint texture) {
  Counts.texturesDeleted += 1;
  if (AliveTextures.erase(texture) == 0) Counts.deletedNotAlive += 1;
}
void stopSource(int32_t entry) { cue(format("stop %d", entry)); }
void stopSourceChecked(int32_t entry, int32_t) { cue(format("stop %d", entry)); }
void detachBuffer(int32_t entry, int32_t) { cue(format("detach %d", entry)); }
// A clip played while neither kept nor loaded is counted in clipsPlayedUnkept.
void playClip(int32_t entry, int32_t clip) {
  cue(format("clip %d on %d", clip, entry));
  if (KeptClips.count(clip) == 0 && LoadedClips.count(clip) == 0) Counts.clipsPlayedUnkept += 1;
}
// The music's decoding ends at the poll of startMusic that MusicPollsToDecode sets.
int32_t MusicPollsToDecode = 2;
// The polls of startMusic left before the decoding ends.
int32_t MusicPollsLeft = -1;  // -1: no decoding under way
void decodeMusic(const std::string&) {
  cue("music decode");
  MusicPollsLeft = MusicPollsToDecode;
}
// With the default 2, the first poll moves 2 to 1 and returns false, and the second reaches 0 and
// starts. Without a decoding, -1 drops to -2, so the music starts at once after the warning cue.
bool startMusic(int32_t entry) {
  if (MusicPollsLeft < 0) cue("music start without its decoding");
  if (--MusicPollsLeft > 0) return false;
  MusicPollsLeft = -1;
  cue(format("music start %d", entry));
  return true;
}
void emptyMusic() {
  // The cue tells whether a decoding was still under way.
  cue(MusicPollsLeft >= 0 ? "music emptied, its decoding dropped" : "music emptied");
  MusicPollsLeft = -1;
}
// clipBufferSets goes up here and down in deleteClipBuffers, so a count above zero means sets made
// and not deleted.
void makeClipBuffers() {
  cue("clip buffers");
  for (ALuint& buffer : IntroClipBuffers) buffer = NextClipBuffer++;
  Counts.clipBufferSets += 1;
}
void loadClip(int32_t clip, const std::string&) {
  cue(format("load clip %d", clip));
  Counts.clipsLoaded += 1;
  LoadedClips.insert(clip);
}
void startClipKeeping() { cue("clips kept ahead"); }
// The new list replaces the kept set entirely.
void keepClips(const std::vector<int32_t>& clips) {
  KeptClips = std::set<int32_t>(clips.begin(), clips.end());
  Counts.clipSetsKept += 1;
}
// Both sets are emptied, so any clip played after this counts as unkept until it is kept or loaded
// again.
void dropDecodedClips() {
  cue("decoded clips dropped");
  KeptClips.clear();
  LoadedClips.clear();
}
void deleteClipBuffers() {
  cue("clip buffers deleted");
  Counts.clipBufferSets -= 1;
}
void stopCapture() {}

// Positional like the painter: the order must follow IntroPorts' members.
const IntroPorts RecordingPorts = {
    preparePack, openPack, readPicture, closePack, readPictureOf, closePackOf, deleteTexture, shareTestPictures, shareGridIcons, stopSource, stopSourceChecked, detachBuffer, playClip,
    decodeMusic, startMusic, emptyMusic, startClipKeeping, keepClips, makeClipBuffers, loadClip, deleteClipBuffers, dropDecodedClips,
    stopCapture,
};

// --- the voices ---
void voiceStop(ALuint) {}
void voicePlace(ALuint, ALuint, int32_t, int32_t, int32_t, SourcePosition&) {}
// The frequency is written with two decimals and the duration in milliseconds; returning 1 lets
// the caller go on.
int32_t voiceSine(ALuint, int32_t durationMs, ALuint, double frequency) {
  cue(format("sine %.2f %d", frequency, durationMs));
  return 1;
}
// Two-tone playback returns 1 but records nothing.
int32_t voiceTwoTones(ALuint, int32_t, int32_t, double, double, int32_t, ALuint) { return 1; }
void voicePlay(ALuint) {}
const VoicePorts RecordingVoices = {voiceStop, voicePlace, voiceSine, voiceTwoTones, voicePlay};
// The voice and timer ports that start replaced, put back by stop.
VoicePorts SavedVoices = {};
FrameTimerPorts SavedTimer = {};

int32_t fakeNow() { return FakeNow; }

// The click lands at the widget's centre, with y taken from the window height, because the mouse's
// y runs opposite to the widget's.
void clickAt(const Widget& button, int32_t buttonState) {
  const int32_t x = (button.x0 + button.x1) / 2;
  const int32_t y = WindowSize.height - (button.y0 + button.y1) / 2;
  routeMouse(IntroductionRoutines, LeftButton, buttonState, x, y);
}

// The program's media as a fresh start has them: nothing loaded.
void forgetMedia() {
  for (GLuint& t : ZibboTextures) t = 0;
  for (GLuint& t : ZibboStills) t = 0;
  for (GLuint& t : Images0Furniture) t = 0;
  for (GLuint& t : Images50Textures) t = 0;
  IntroductionPictures = {};
  ZibboStillsLoaded = ZibboExtraPosesLoaded = IntroTestPicturesLoaded = IntroPanelPicturesLoaded = 0;
  ZibboStillsTaken = IntroPanelPicturesTaken = 0;
  IntroGridIconsLoaded = Images50Loaded = IntroClipBuffersMade = Images0Open = 0;
  PreparedPacks.clear();
  PacksReadBeside.clear();
}
}  // namespace

// Searches the draws only; cued searches the cues only.
bool Frame::has(std::string_view prefix) const {
  for (const std::string& d : draws)
    if (std::string_view(d).starts_with(prefix)) return true;
  return false;
}

bool Frame::cued(std::string_view prefix) const {
  for (const std::string& c : cues)
    if (std::string_view(c).starts_with(prefix)) return true;
  return false;
}

int32_t Frame::count(std::string_view prefix) const {
  int32_t n = 0;
  for (const std::string& d : draws) n += std::string_view(d).starts_with(prefix) ? 1 : 0;
  for (const std::string& c : cues) n += std::string_view(c).starts_with(prefix) ? 1 : 0;
  return n;
}

// Each start needs its stop before the next start, because start saves whatever voice and timer
// ports are in place at the time.
void start() {
  forgetMedia();
  IntroPaint = &RecordingPainter;
  IntroIo = &RecordingPorts;
  SavedVoices = VoiceAudio;
  VoiceAudio = RecordingVoices;
  SavedTimer = TimerPorts;
  TimerPorts.now = fakeNow;
  FakeNow = 0;
  NextTexture = 1;
  MusicPollsToDecode = 2;
  MusicPollsLeft = -1;
  AliveTextures.clear();
  Counts = {};
  // The interval matches the fake clock's 46 ms step.
  TimerInterval = CaughtUpInterval;
  WindowSize = {InitialWindowWidth, InitialWindowHeight};
  SoundsFolder = "sounds/";
  ImagesFolder = "images.prod/";
  initVoiceNotes();
  createIntroductionWidgets();
  IntroductionVariables.PendingAction = 0;
  IntroductionVariables.DeferredAction = 0;
  IntroFrameClock = {0, 0};
  setAlert("", "", "");
  CurrentLesson = 1;
  ScreenNumber = IntroductionScreen;
}

// The window's painter and ports are restored by name, not from saved values.
void stop() {
  IntroPaint = &WindowPainter;
  IntroIo = &WindowPorts;
  VoiceAudio = SavedVoices;
  TimerPorts = SavedTimer;
  for (int32_t t = 1; t <= TopicCount; ++t) IntroTopicScripts[t] = RealScripts[t];
}

Frame frame() {
  // The lesson state and clock value are taken before the frame is displayed, and the fake clock
  // moves 46 ms first, so the first frame sees 46.
  Current = {lessonprogress, IntroFrameClock.value, {}, {}};
  FakeNow += FakeFramePeriodMs;
  displayIntroduction();
  return Current;
}

// done() is checked after each frame is recorded, so the frame that meets it is included; at most
// limit frames are run.
std::vector<Frame> runUntil(const std::function<bool()>& done, int32_t limit) {
  std::vector<Frame> frames;
  for (int32_t i = 0; i < limit; ++i) {
    frames.push_back(frame());
    if (done()) break;
  }
  return frames;
}

// Loading ends when lessonprogress reaches the first topic's state, or after 200 frames.
std::vector<Frame> runLoading() {
  return runUntil([] { return lessonprogress == FirstTopicState; }, 200);
}

// Topic n runs in lesson state n + 1; playing stops once that state changes or the screen leaves
// the introduction.
std::vector<Frame> playTopic(int32_t topic, int32_t limit) {
  IntroTopic = topic;
  startNextTopic(1);
  const int32_t state = topic + 1;
  return runUntil([state] { return lessonprogress != state || ScreenNumber != IntroductionScreen; }, limit);
}

// Down and up land at the same centre point.
void clickButton(const Widget& button) {
  clickAt(button, ButtonDown);
  clickAt(button, ButtonUp);
}

// Key code 13 is Return.
void pressReturn() { routeKey(IntroductionRoutines, 13, 0, 0); }

// Affects later decodeMusic calls only; start sets it back to 2.
void decodeMusicIn(int32_t polls) { MusicPollsToDecode = polls; }

std::set<int32_t> keptClips() { return KeptClips; }

// texturesAlive is counted at the time of the call, not kept in Counts.
MediaCounts mediaCounts() {
  MediaCounts counts = Counts;
  counts.texturesAlive = static_cast<int32_t>(AliveTextures.size());
  return counts;
}

}  // namespace dry_run
