// The generator's plan, in two stages on one pool of threads:
//   1. make every clip (instrument clips on renderers of their own, speech in worker processes forked
//      before the pool starts, the rest anywhere), draw and compress every picture, write the lessons;
//   2. assemble and write the packs, encode and write the sounds;
// all into a work folder beside the data folder, which is stamped and then moved into place
// (folder_placement.h).
// Every job writes only its own slot, so the bytes do not depend on the machine's thread count.
#include "tools/data_generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "notation/lesson_loading.h"
#include "tools/folder_layout.h"
#include "tools/folder_placement.h"
#include "tools/generation_failure.h"
#include "tools/instrument_renderer.h"
#include "tools/intro_sounds.h"
#include "tools/lesson_files.h"
#include "tools/picture_kit.h"
#include "tools/picture_packs.h"
#include "tools/progress_report.h"
#include "tools/sound_set.h"
#include "tools/speech_workers.h"
#include "tools/work_folder.h"
#include "tools/task_pool.h"

namespace {
// Renderers share the SoundFont's samples; one thread is left for the speech.
constexpr int32_t LeastInstrumentRenderers = 1;
// What made the folder, as its stamp's first line.
constexpr const char* StampHeading = "pelmora-data ";

struct SoundJob {
  SoundFilePlan plan;
  Clip clip;
};

struct PackJob {
  PackPlan plan;
  std::vector<PackedImage> images;  // in pack order
};

struct PictureJob {
  PackJob* pack;
  size_t index;
  int64_t pixels;
};

struct Contents {
  std::vector<SoundJob> sounds;
  std::vector<PackJob> packs;
};

// --- the contents -------------------------------------------------------------------------------
Contents planContents() {
  Contents contents;
  for (const SoundFilePlan& plan : planSoundFiles()) contents.sounds.push_back({plan, {}});
  for (const PackPlan& plan : planPicturePacks())
    contents.packs.push_back({plan, std::vector<PackedImage>(plan.pictures.size())});
  return contents;
}

// Takes the next instrument clip still to make, until none is left.
void renderInstrumentClips(std::vector<SoundJob*>& jobs, std::atomic<size_t>& next) {
  InstrumentRenderer renderer;
  openInstrumentRenderer(renderer);
  for (size_t index = next++; index < jobs.size(); index = next++) {
    jobs[index]->clip = makeSoundClip(jobs[index]->plan, &renderer);
    finishJob();
  }
  closeInstrumentRenderer(renderer);
}

// The speech clips, the longest texts first: the narration before the single words.
std::vector<SoundJob*> speechJobsLongestFirst(std::vector<SoundJob>& sounds) {
  std::vector<SoundJob*> jobs;
  for (SoundJob& job : sounds)
    if (sourceOfSound(job.plan.kind) == SoundSource::Speech) jobs.push_back(&job);
  std::stable_sort(jobs.begin(), jobs.end(), [](const SoundJob* a, const SoundJob* b) {
    return (a->plan.kind == SoundKind::Narration) > (b->plan.kind == SoundKind::Narration);
  });
  return jobs;
}

// Narration clips that still outlast their slot at the fastest rate, for the one who runs the generator.
void reportLongNarration(const std::vector<SoundJob>& sounds) {
  std::string clips;
  for (const SoundJob& job : sounds)
    if (job.plan.kind == SoundKind::Narration && !narrationFitsSlot(job.plan.value, job.clip)) {
      clips += ' ';
      clips += std::to_string(job.plan.value);
    }
  if (!clips.empty()) reportLine("narration clips longer than their slot:" + clips);
}

// The largest pictures take longest: they go first.
std::vector<PictureJob> picturesLargestFirst(std::vector<PackJob>& packs) {
  std::vector<PictureJob> pictures;
  for (PackJob& pack : packs)
    for (size_t i = 0; i < pack.plan.pictures.size(); ++i)
      pictures.push_back({&pack, i, static_cast<int64_t>(pack.plan.pictures[i].width) * pack.plan.pictures[i].height});
  std::stable_sort(pictures.begin(), pictures.end(),
                   [](const PictureJob& a, const PictureJob& b) { return a.pixels > b.pixels; });
  return pictures;
}

void makeClipsPicturesAndLessons(Contents& contents, const std::string& root, int32_t threads) {
  std::vector<SoundJob*> instrumentJobs;
  for (SoundJob& job : contents.sounds)
    if (sourceOfSound(job.plan.kind) == SoundSource::Instruments) instrumentJobs.push_back(&job);
  const std::vector<PictureJob> pictures = picturesLargestFirst(contents.packs);
  startStage("1/2 sounds, pictures and lessons", static_cast<int64_t>(contents.sounds.size() + pictures.size() + 1));
  // The speech workers are forked while this is the only thread; each speech task waits for one of them.
  const std::vector<SoundJob*> speechJobs = speechJobsLongestFirst(contents.sounds);
  SpeechWorkers speakers;
  startSpeechWorkers(speakers, std::min<int32_t>(threads, static_cast<int32_t>(speechJobs.size())),
                     [&](size_t job) { return makeSoundClip(speechJobs[job]->plan, nullptr); });
  openPictureFonts();  // before the drawing threads start: they share the fonts

  // The longest jobs first.
  std::atomic<size_t> nextInstrumentJob{0};
  std::vector<std::function<void()>> tasks;
  const int32_t renderers = std::max(LeastInstrumentRenderers, threads - 1);
  for (int32_t r = 0; r < renderers; ++r)
    tasks.push_back([&]() { renderInstrumentClips(instrumentJobs, nextInstrumentJob); });
  for (size_t job = 0; job < speechJobs.size(); ++job)
    tasks.push_back([&, job]() {
      speechJobs[job]->clip = speakOnWorker(speakers, job);
      finishJob();
    });
  for (const PictureJob& picture : pictures)
    tasks.push_back([picture]() {
      picture.pack->images[picture.index] = drawAndPackPicture(picture.pack->plan.pictures[picture.index]);
      finishJob();
    });
  for (SoundJob& job : contents.sounds)
    if (sourceOfSound(job.plan.kind) == SoundSource::Arithmetic)
      tasks.push_back([&job]() {
        job.clip = makeSoundClip(job.plan, nullptr);
        finishJob();
      });
  tasks.push_back([&]() {
    writeLessonFolders(root);
    finishJob();
  });
  runTasks(tasks, threads);
  stopSpeechWorkers(speakers);
  finishStage();
  reportLongNarration(contents.sounds);
}

void writePacksAndSounds(const Contents& contents, const std::string& root, const DataFolderLayout& layout,
                         int32_t threads) {
  startStage("2/2 packs and sound files", static_cast<int64_t>(contents.sounds.size() + contents.packs.size()));
  std::vector<std::function<void()>> tasks;
  for (const SoundJob& job : contents.sounds)
    tasks.push_back([&]() {
      writeFileBytes(root + layout.soundsFolder + job.plan.fileName, encodeSoundFile(job.plan.fileName, job.clip, clipRateOf(job.plan.kind)));
      finishJob();
    });
  for (const PackJob& pack : contents.packs)
    tasks.push_back([&]() {
      writeFileBytes(root + layout.imagesFolder + pack.plan.name, assembleImagePack(pack.images));
      finishJob();
    });
  runTasks(tasks, threads);
  finishStage();
}

// The stamp's heading: what made the folder.
std::string stampHeading() { return StampHeading + std::to_string(DataGeneratorVersion); }

// What the generator makes directly below the data folder: the users' folder, kept, and the rest, replaced.
FolderEntries dataFolderEntries(const DataFolderLayout& layout) {
  FolderEntries entries;
  entries.room = GeneratedFolderBytes;
  entries.files = GeneratedFolderEntries;
  entries.kept = resourceFolderName(layout);
  entries.written = {folderEntryName(layout.soundsFolder), folderEntryName(layout.imagesFolder)};
  for (const int32_t lesson : GeneratedLessons) entries.written.push_back(folderEntryName(lessonFolderName(lesson)));
  return entries;
}
}  // namespace

void generateDataFolder(const std::string& dataFolder, int32_t threadCount) {
  const auto started = std::chrono::steady_clock::now();
  const int32_t threads = threadCount > 0 ? threadCount : availableThreads();
  const DataFolderLayout layout = programFolderLayout();
  writeFolderInPlace(dataFolder, stampHeading(), dataFolderEntries(layout), [&](const std::string& root) {
    // Once the folder is found fit: a refusal is the only line.
    reportLine("pelmora-data (generator version " + std::to_string(DataGeneratorVersion) + "): making " + dataFolder +
               " on " + std::to_string(threads) + " threads");
    createFolder(root + layout.resourceFolder);
    // The users' files hold the admin password's hash and their statistics: their folder is the owner's.
    std::error_code fault;
    std::filesystem::permissions(root + layout.resourceFolder, std::filesystem::perms::owner_all, fault);
    if (fault) failGeneration("cannot make " + root + layout.resourceFolder + " the owner's alone: " + fault.message());
    createFolder(root + layout.soundsFolder);
    createFolder(root + layout.imagesFolder);
    Contents contents = planContents();
    makeClipsPicturesAndLessons(contents, root, threads);
    writePacksAndSounds(contents, root, layout, threads);
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::ostringstream done;
  done.setf(std::ios::fixed);
  done.precision(1);
  done << "the data folder is complete (" << seconds << " s)";
  reportLine(done.str());
}

bool isDataFolderComplete(const std::string& dataFolder, std::string& reason) {
  return isFolderComplete(dataFolder, stampHeading(), reason);
}

FolderOwner ownerOfDataFolder(const std::string& dataFolder, std::string& why) {
  return ownerOfFolder(dataFolder, dataFolderEntries(programFolderLayout()), why);
}

void removeDataFolderLeftovers(const std::string& dataFolder) {
  removeLeftoversOfFinishedRuns(dataFolder, dataFolderEntries(programFolderLayout()));
}
