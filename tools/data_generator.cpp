// The generator's plan, in two stages on one pool of threads:
//   1. make every clip (instrument clips on a few renderers of their own, speech on one thread, the rest
//      anywhere), draw and compress every picture, write the lessons;
//   2. assemble and write the packs, encode and write the sounds.
// Every job writes only its own slot, so the bytes do not depend on the machine's thread count.
#include "tools/data_generator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include "tools/folder_layout.h"
#include "tools/generation_failure.h"
#include "tools/instrument_renderer.h"
#include "tools/lesson_files.h"
#include "tools/picture_kit.h"
#include "tools/picture_packs.h"
#include "tools/sound_set.h"
#include "tools/speech.h"
#include "tools/task_pool.h"

namespace {
// Each renderer loads the SoundFont once (about half a second); a few of them share the instrument clips.
constexpr int32_t InstrumentRendererCount = 4;

struct SoundJob {
  SoundFilePlan plan;
  Clip clip;
};

struct PackJob {
  PackPlan plan;
  std::vector<PackedImage> images;  // in pack order
};

std::string withSlash(const std::string& folder) {
  return (!folder.empty() && folder.back() == '/') ? folder : folder + "/";
}

// Takes the next instrument clip still to make, until none is left.
void renderInstrumentClips(std::vector<SoundJob*>& jobs, std::atomic<size_t>& next) {
  InstrumentRenderer renderer;
  openInstrumentRenderer(renderer);
  for (size_t index = next++; index < jobs.size(); index = next++)
    jobs[index]->clip = makeSoundClip(jobs[index]->plan, &renderer);
  closeInstrumentRenderer(renderer);
}

void speakClips(std::vector<SoundJob>& sounds) {
  openSpeech();
  for (SoundJob& job : sounds)
    if (sourceOfSound(job.plan.kind) == SoundSource::Speech) job.clip = makeSoundClip(job.plan, nullptr);
}
}  // namespace

void generateDataFolder(const std::string& dataFolder, int32_t threadCount) {
  if (dataFolder.empty()) failGeneration("generateDataFolder", "no data folder given");
  const int32_t threads = threadCount > 0 ? threadCount : availableThreads();
  const std::string root = withSlash(dataFolder);
  const DataFolderLayout layout = programFolderLayout();
  createFolder(root + layout.resourceFolder);
  createFolder(root + layout.soundsFolder);
  createFolder(root + layout.imagesFolder);

  std::vector<SoundJob> sounds;
  for (const SoundFilePlan& plan : planSoundFiles()) sounds.push_back({plan, {}});
  std::vector<SoundJob*> instrumentJobs;
  for (SoundJob& job : sounds)
    if (sourceOfSound(job.plan.kind) == SoundSource::Instruments) instrumentJobs.push_back(&job);
  std::vector<PackJob> packs;
  for (const PackPlan& plan : planPicturePacks()) packs.push_back({plan, std::vector<PackedImage>(plan.pictures.size())});
  openPictureFonts();  // before the drawing threads start: they share the fonts

  // Stage 1, the longest jobs first.
  std::atomic<size_t> nextInstrumentJob{0};
  std::vector<std::function<void()>> stage1;
  for (int32_t r = 0; r < std::min(InstrumentRendererCount, threads); ++r)
    stage1.push_back([&]() { renderInstrumentClips(instrumentJobs, nextInstrumentJob); });
  stage1.push_back([&]() { speakClips(sounds); });
  // The largest pictures take longest: they go first.
  struct PictureJob {
    PackJob* pack;
    size_t index;
    int64_t pixels;
  };
  std::vector<PictureJob> pictures;
  for (PackJob& pack : packs)
    for (size_t i = 0; i < pack.plan.pictures.size(); ++i)
      pictures.push_back({&pack, i, static_cast<int64_t>(pack.plan.pictures[i].width) * pack.plan.pictures[i].height});
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const PictureJob& a, const PictureJob& b) { return a.pixels > b.pixels; });
  for (const PictureJob& picture : pictures)
    stage1.push_back([picture]() {
      picture.pack->images[picture.index] = drawAndPackPicture(picture.pack->plan.pictures[picture.index]);
    });
  for (SoundJob& job : sounds)
    if (sourceOfSound(job.plan.kind) == SoundSource::Arithmetic)
      stage1.push_back([&job]() { job.clip = makeSoundClip(job.plan, nullptr); });
  stage1.push_back([&]() { writeLessonFolders(root); });
  runTasks(stage1, threads);

  // Stage 2.
  std::vector<std::function<void()>> stage2;
  for (const SoundJob& job : sounds)
    stage2.push_back([&, &job = job]() {
      writeFileBytes(root + layout.soundsFolder + job.plan.fileName, encodeSoundFile(job.plan.fileName, job.clip));
    });
  for (const PackJob& pack : packs)
    stage2.push_back([&, &pack = pack]() {
      writeFileBytes(root + layout.imagesFolder + pack.plan.name, assembleImagePack(pack.images));
    });
  runTasks(stage2, threads);
}
