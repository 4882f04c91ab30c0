// The introduction's media: the loading schedule, the pack loaders and the release of the screen's media.
#include "intro/intro_media.h"

#include <algorithm>
#include <iterator>

#include "intro/grid_render_binding.h"
#include "intro/intro_ports.h"
#include "intro/intro_state.h"
#include "intro/intro_stops.h"
#include "intro/topic_engine.h"
#include "platform/memory.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/pack_contents.h"
#include "shell/ui/alert_box.h"

GLuint ZibboTextures[ZibboTextureCount] = {};
GLuint ZibboStills[ZibboStillCount] = {};
GLuint Images0Furniture[Images0FurnitureCount] = {};
GLuint Images50Textures[Images50PictureCount] = {};
uint8_t ZibboStillsLoaded = 0;
int32_t ZibboStillsTaken = 0;
int32_t IntroPanelPicturesTaken = 0;
uint8_t ZibboExtraPosesLoaded = 0;
uint8_t IntroTestPicturesLoaded = 0;
uint8_t IntroPanelPicturesLoaded = 0;
uint8_t IntroGridIconsLoaded = 0;
uint8_t Images50Loaded = 0;
std::string IntroClipNames[LastIntroClip + 1];
ALuint IntroClipBuffers[IntroClipBufferCount] = {};
uint8_t IntroClipBuffersMade = 0;
uint8_t Images0Open = 0;

namespace {
constexpr int32_t MusicSource = 4;
constexpr int32_t NarrationSource = 1;
// The sources released when the screen is left, in this order, with the stop of their detaching.
struct SourceRelease {
  int32_t entry;
  int32_t detachStop;
};
constexpr SourceRelease ReleasedSources[] = {
    {4, ReleaseDetachStop},
    {6, ReleaseDetachStop},
    {2, ReleaseDetachStop},
    {5, ReleaseDetachStop},
    {NarrationSource, ReleaseDetachNarrationStop},
};
static_assert(std::size(ReleasedSources) == 5);

constexpr LoadingRow LoadingSchedule[] = {
    {0, 0, LoadingStep::StartMusic, 0, 0},
    {1, 1, LoadingStep::LoadStills, 0, 0},
    {2, 2, LoadingStep::LoadExtraPoses, 0, 0},
    {3, 3, LoadingStep::OpenImages0, 0, 0},
    {4, 4, LoadingStep::ReadImages0, 0, 0},     // the 758 x 409 picture
    {5, 16, LoadingStep::Wait, 0, 0},
    {17, 46, LoadingStep::ReadImages0, 1, 0},   // the 30 pose pictures
    {47, 63, LoadingStep::ReadImages0, 31, 0},  // the 17 further pictures
    {64, 64, LoadingStep::CloseImages0, 0, 0},
    {65, 65, LoadingStep::MakeClipBuffers, 0, 0},
    {66, 66, LoadingStep::LoadClips, 1, 18},
    {67, 67, LoadingStep::LoadClips, 19, 37},
    {68, 68, LoadingStep::LoadClips, 38, 56},
    {69, 69, LoadingStep::LoadClips, 57, 81},
    {70, 70, LoadingStep::LoadClips, 82, 105},
    {71, 71, LoadingStep::LoadClips, 106, 130},
    {72, 72, LoadingStep::LoadClips, 131, 148},
    {73, 73, LoadingStep::LoadClips, 149, 167},
    {74, 74, LoadingStep::LoadClips, 168, 187},
    {75, 75, LoadingStep::LoadClips, 188, 235},
    {76, 76, LoadingStep::LoadClips, 236, 254},
    {77, 77, LoadingStep::LoadClips, 255, 269},
    {78, 78, LoadingStep::LoadClips, 270, 287},
    {79, 79, LoadingStep::LoadClips, 288, 288},  // the hum, RIFF/WAVE
    {80, 80, LoadingStep::EndLoading, 0, 0},
};
constexpr int32_t LoadingRowCount = 25;
static_assert(std::size(LoadingSchedule) == LoadingRowCount);

// The narration clips held ahead of their cues: the next ones of the topic, from its frame on.
constexpr int32_t ClipsAhead = 3;

constexpr char LoadingImagesHint[] = "Please wait - loading animation images";
constexpr char LoadingSoundsHint[] = "Please wait - loading animation sounds";

// --- what becomes of each picture of the packs: nothing draws the pictures of "Images0" but the teacher's,
// those of "Images50", nor those of "Images44" but its icons, and they are read past ---
PictureUse images0Use(int32_t entry) {
  const int32_t teacher = entry - Images0FirstTeacherPicture;
  return teacher >= 0 && teacher < Images0TeacherCount ? PictureUse::Mipmapped : PictureUse::Skipped;
}
PictureUse drawnMipmapped(int32_t /*entry*/) { return PictureUse::Mipmapped; }
// The panels are drawn one texel to a pixel, as the test draws its pictures.
PictureUse drawnAtItsOwnSize(int32_t /*entry*/) { return PictureUse::OwnSize; }
PictureUse drawnByNothing(int32_t /*entry*/) { return PictureUse::Skipped; }

void preparePack(const PackContents& pack, PictureUse (*useOf)(int32_t entry)) {
  IntroIo->preparePack(pack.name, ordersOfRuns(pack.runs, pack.runCount, useOf));
}


// Reads every picture of an open pack into the table entries its runs name.
void readRuns(const PackContents& pack, GLuint* table) {
  for (int32_t r = 0; r < pack.runCount; ++r) {
    const PackImageRun& run = pack.runs[r];
    for (int32_t i = 0; i < run.count; ++i) table[run.firstEntry + i] = IntroIo->readPicture(run.width, run.height);
  }
}

void loadPack(const PackContents& pack, PictureUse (*useOf)(int32_t entry), GLuint* table) {
  preparePack(pack, useOf);
  IntroIo->openPack(pack.name);
  readRuns(pack, table);
  IntroIo->closePack();
}



// Deletes the loaded textures of a table and zeroes them: a name never loaded, or already deleted,
// may belong to another picture by now.
void deleteTextures(GLuint* table, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (table[i] == 0) continue;
    IntroIo->deleteTexture(table[i]);
    table[i] = 0;
  }
}

// The entry of an "Images0" picture: ZibboTextures for the teacher's, Images0Furniture for the others.
GLuint& images0Entry(int32_t picture) {
  const int32_t teacher = picture - Images0FirstTeacherPicture;
  if (teacher >= 0 && teacher < Images0TeacherCount) return ZibboTextures[teacher];
  return Images0Furniture[picture == 0 ? 0 : picture - Images0TeacherCount];
}

// --- a pack handed to OpenGL a few pictures a frame, read beside the one open ---
struct PicturesAFrame {
  const PackContents* pack;
  PictureUse (*useOf)(int32_t entry);
  GLuint* table;   // the pack's entries, as its runs name them
  int32_t* taken;  // pictures handed over so far: 0 when none or all are
  uint8_t* loaded;
};
const PicturesAFrame Stills = {&Images1Contents, drawnMipmapped, ZibboStills, &ZibboStillsTaken, &ZibboStillsLoaded};
const PicturesAFrame Panels = {&Images54Contents, drawnAtItsOwnSize, IntroductionPictures.panelPictures,
                               &IntroPanelPicturesTaken, &IntroPanelPicturesLoaded};

// The run of the picture-th picture of a pack in pack order, and the table entry it fills.
const PackImageRun& runOf(const PackContents& pack, int32_t picture, int32_t& entry) {
  const PackImagePlace place = placeOfImage(pack.runs, pack.runCount, picture);
  if (place.run == nullptr) haltWithStop(picture, LoadingFrameStop);
  entry = place.entry;
  return *place.run;
}

// The next count pictures of the pack; returns how many it handed over.
int32_t takePictures(const PicturesAFrame& p, int32_t count) {
  if (*p.loaded) return 0;
  if (*p.taken == 0) preparePack(*p.pack, p.useOf);
  int32_t handed = 0;
  for (; handed < count && *p.taken < p.pack->imageCount; ++handed) {
    int32_t entry = 0;
    const PackImageRun& run = runOf(*p.pack, *p.taken, entry);
    p.table[entry] = IntroIo->readPictureOf(p.pack->name, run.width, run.height);
    *p.taken += 1;
  }
  if (*p.taken < p.pack->imageCount) return handed;
  IntroIo->closePackOf(p.pack->name);
  *p.taken = 0;
  *p.loaded = 1;
  return handed;
}

// Deletes what was handed over, all of the pack or a part, and lets the rest of the pack go.
void freeTakenPictures(const PicturesAFrame& p) {
  if (*p.taken > 0) IntroIo->closePackOf(p.pack->name);
  if (!*p.loaded && *p.taken == 0) return;
  int32_t entry = 0;
  for (int32_t picture = 0; picture < p.pack->imageCount; ++picture) {
    runOf(*p.pack, picture, entry);
    deleteTextures(p.table + entry, 1);
  }
  *p.taken = 0;
  *p.loaded = 0;
}

// The packs of the loading and of topic 1 are made ready from the first loading frame on, the ones read once
// per entry and those not loaded yet, in the order the frames take them: the extra poses, whole in frame 2,
// before the stills.
void prepareIntroPictures() {
  if (!ZibboExtraPosesLoaded) preparePack(Images14Contents, drawnMipmapped);
  if (!ZibboStillsLoaded) preparePack(Images1Contents, drawnMipmapped);
  preparePack(Images0Contents, images0Use);
  if (!IntroPanelPicturesLoaded) preparePack(Images54Contents, drawnAtItsOwnSize);
  if (!Images50Loaded) preparePack(Images50Contents, drawnByNothing);
}

// --- reset on screen entry: the clips last handed to the keeping, which hold for a topic's frames from..through
// (through is its next clip cue: from the frame after, that clip is behind) ---
struct KeptClipWindow {
  int32_t topic = 0;
  int32_t from = 0;
  int32_t through = -1;
};
KeptClipWindow KeptWindow;

// --- reset on screen entry: the loading music, decoded from frame 0 until a loading frame starts it ---
struct LoadingMusic {
  bool awaited = false;
};
LoadingMusic Music;

void startMusic() {
  IntroIo->stopSourceChecked(MusicSource, MusicStopSourceStop);
  IntroIo->detachBuffer(MusicSource, MusicDetachStop);
  IntroIo->decodeMusic(SoundsFolder + LoadingMusicFile);
  Music.awaited = true;
  IntroIo->startClipKeeping();
  KeptWindow = {};
  keepClipsAt(1, topicStartFrame(FirstTopicState));
}

// The music starts as its decoding ends: a loading frame looks before and after its step, and the frames
// follow each other back to back, so it starts within a few milliseconds of being ready.
void startMusicOnceDecoded() {
  if (Music.awaited && IntroIo->startMusic(MusicSource)) Music.awaited = false;
}

// The end of the loading, or the screen left: a decoding the loading did not start goes unplayed.
void dropAwaitedMusic() {
  if (!Music.awaited) return;
  IntroIo->emptyMusic();
  Music.awaited = false;
}

void makeClipBuffers() {
  setAlert("", LoadingImagesHint, LoadingSoundsHint);
  IntroIo->makeClipBuffers();
  IntroClipBuffersMade = 1;
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip) IntroClipNames[clip] = introClipPath(clip);
}
}  // namespace

std::string introClipPath(int32_t clip) { return SoundsFolder + IntroClipFiles[clip]; }

const LoadingRow& loadingRowOf(int32_t frame) {
  for (const LoadingRow& row : LoadingSchedule) {
    if (frame >= row.firstFrame && frame <= row.lastFrame) return row;
  }
  haltWithStop(frame, LoadingFrameStop);
}

std::vector<int32_t> clipsToKeep(int32_t topic, int32_t frame) {
  std::vector<int32_t> clips = {DingDongClip, MouseClickClip, WhiteNoiseClip};
  const std::vector<int32_t> ahead = clipCuesFrom(*IntroTopicScripts[topic], frame, ClipsAhead);
  clips.insert(clips.end(), ahead.begin(), ahead.end());
  // "<<" and ">>" start the topic before and the next one; "<<" in the first topic starts it again.
  for (int32_t t = topic - 1; t <= topic + 1; ++t) {
    if (t < 1 || t > TopicCount) continue;
    const std::vector<int32_t> first = clipCuesFrom(*IntroTopicScripts[t], topicStartFrame(t + 1), 1);
    clips.insert(clips.end(), first.begin(), first.end());
  }
  return clips;
}

void keepClipsAt(int32_t topic, int32_t frame) {
  const KeptClipWindow& w = KeptWindow;
  if (topic == w.topic && frame >= w.from && frame <= w.through) return;
  IntroIo->keepClips(clipsToKeep(topic, frame));
  KeptWindow = {topic, frame, nextClipCueFrame(*IntroTopicScripts[topic], frame)};
}

bool loadedByTheLoading(int32_t clip) {
  if (clip < FirstNarrationClip || clip > LastNarrationClip) return true;
  const std::vector<int32_t> kept = clipsToKeep(1, topicStartFrame(FirstTopicState));
  return std::find(kept.begin(), kept.end(), clip) != kept.end();
}

int32_t images0PictureOf(int32_t frame) {
  const LoadingRow& row = loadingRowOf(frame);
  if (row.step != LoadingStep::ReadImages0) haltWithStop(frame, LoadingFrameStop);
  return row.first + frame - row.firstFrame;
}

GLuint teacherTexture(TeacherSet set, int32_t slot) {
  switch (set) {
    case TeacherSet::Poses:
      return slot >= 0 && slot < ZibboTextureCount ? ZibboTextures[slot] : 0;
    case TeacherSet::Stills:
      return slot >= 0 && slot < ZibboStillCount ? ZibboStills[slot] : 0;
    default:
      return 0;
  }
}

namespace {
void runLoadingRow(int32_t frame, const LoadingRow& row) {
  switch (row.step) {
    case LoadingStep::StartMusic:
      prepareIntroPictures();
      startMusic();
      break;
    case LoadingStep::LoadStills:
      takePicturesAhead();
      break;
    case LoadingStep::LoadExtraPoses:
      loadZibboExtraPoses();
      break;
    case LoadingStep::OpenImages0:
      preparePack(Images0Contents, images0Use);
      IntroIo->openPack(Images0Contents.name);
      Images0Open = 1;
      break;
    case LoadingStep::ReadImages0: {
      const int32_t picture = images0PictureOf(frame);
      int32_t entry = 0;
      const PackImageRun& run = runOf(Images0Contents, picture, entry);
      images0Entry(picture) = IntroIo->readPicture(run.width, run.height);
      break;
    }
    case LoadingStep::Wait:
      break;
    case LoadingStep::CloseImages0:
      IntroIo->closePack();
      Images0Open = 0;
      break;
    case LoadingStep::MakeClipBuffers:
      makeClipBuffers();
      break;
    case LoadingStep::LoadClips:
      for (int32_t clip = row.first; clip <= row.last; ++clip) {
        if (loadedByTheLoading(clip)) IntroIo->loadClip(clip, IntroClipNames[clip]);
      }
      break;
    case LoadingStep::EndLoading:
      dropAwaitedMusic();
      IntroIo->stopSourceChecked(MusicSource, MusicEndStop);
      break;
    default:
      haltWithStop(frame, LoadingFrameStop);
  }
}
}  // namespace

void runLoadingStep(int32_t frame) {
  const LoadingRow& row = loadingRowOf(frame);
  if (row.step != LoadingStep::EndLoading) startMusicOnceDecoded();
  runLoadingRow(frame, row);
  // Frame 1's step begins the pictures taken ahead; every later frame goes on with them.
  if (frame > 0 && row.step != LoadingStep::LoadStills) takePicturesAhead();
  startMusicOnceDecoded();
}

void takePicturesAhead() {
  if (takePictures(Stills, StillsPerLoadingFrame) > 0) return;
  takePictures(Panels, PanelsPerLoadingFrame);
}

void loadZibboStills() { takePictures(Stills, ZibboStillCount); }

void loadZibboExtraPoses() {
  if (ZibboExtraPosesLoaded) return;
  loadPack(Images14Contents, drawnMipmapped, ZibboTextures);
  ZibboExtraPosesLoaded = 1;
}

void loadIntroTestPictures() {
  if (IntroTestPicturesLoaded) return;
  IntroIo->shareTestPictures(IntroductionPictures.testPictures);
  IntroTestPicturesLoaded = 1;
}

void loadIntroPanelPictures() { takePictures(Panels, PanelPictureCount); }

void loadIntroGridIcons() {
  if (IntroGridIconsLoaded) return;
  IntroIo->shareGridIcons(IntroductionPictures.gridIcons);
  IntroGridIconsLoaded = 1;
}

bool loadImages50Step(int32_t step) {
  constexpr int32_t OpenStep = 0;
  constexpr int32_t CloseStep = Images50PictureCount + 1;
  if (Images50Loaded) return true;
  if (step == OpenStep) {
    preparePack(Images50Contents, drawnByNothing);
    IntroIo->openPack(Images50Contents.name);
    return false;
  }
  if (step > OpenStep && step < CloseStep) {
    const int32_t picture = step - 1;
    const PackImageRun& run = picture < Images50LargeCount ? Images50Runs[0] : Images50Runs[1];
    Images50Textures[picture] = IntroIo->readPicture(run.width, run.height);
    return false;
  }
  if (step != CloseStep) haltWithStop(step, StepKindStop);
  IntroIo->closePack();
  Images50Loaded = 1;
  return true;
}

void freeZibboStills() { freeTakenPictures(Stills); }

void freeZibboExtraPoses() {
  if (!ZibboExtraPosesLoaded) return;
  deleteTextures(ZibboTextures + PoseSixBodySlot, ExtraPoseCount);
  ZibboExtraPosesLoaded = 0;
}

void freeImages50Textures() {
  if (!Images50Loaded) return;
  deleteTextures(Images50Textures, Images50PictureCount);
  Images50Loaded = 0;
}

// The pictures the topics read go with the screen too, and are read again at the next entry.
void freeTopicPictures() {
  freeTakenPictures(Panels);
  // The shared pictures stay with the lesson choice and the test, which keep them.
  std::fill(std::begin(IntroductionPictures.testPictures), std::end(IntroductionPictures.testPictures), 0u);
  std::fill(std::begin(IntroductionPictures.gridIcons), std::end(IntroductionPictures.gridIcons), 0u);
  IntroTestPicturesLoaded = IntroGridIconsLoaded = 0;
  freeImages50Textures();
}

void releaseTestUnitMedia() {
  Music.awaited = false;  // emptyMusic below drops its decoding
  KeptWindow = {};
  IntroIo->dropDecodedClips();
  freeZibboStills();
  freeZibboExtraPoses();
  freeTopicPictures();
  deleteTextures(ZibboTextures, Images0TeacherCount);
  deleteTextures(Images0Furniture, Images0FurnitureCount);
  if (Images0Open) {
    IntroIo->closePack();
    Images0Open = 0;
  }
  for (const SourceRelease& source : ReleasedSources) {
    IntroIo->stopSourceChecked(source.entry, ReleaseStopSourceStop);
    IntroIo->detachBuffer(source.entry, source.detachStop);
  }
  IntroIo->emptyMusic();
  if (IntroClipBuffersMade) {
    IntroIo->deleteClipBuffers();
    IntroClipBuffersMade = 0;
    std::fill(std::begin(IntroClipBuffers), std::end(IntroClipBuffers), 0u);
  }
  // The screen's media were most of the heap: the pages they freed go back to the system.
  platform::giveFreedMemoryBack();
}
