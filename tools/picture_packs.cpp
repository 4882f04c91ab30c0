// Pack plans from the program's own pack tables, pictures from the drawers.
#include "tools/picture_packs.h"

#include <iterator>

#include "shell/media/pack_contents.h"
#include "test/note_pictures.h"
#include "test/test_media.h"
#include "tools/generation_failure.h"
#include "tools/pictures.h"
#include "tools/pictures_intro.h"

namespace {
// Binds one of the program's pack tables to the family whose drawer makes its pictures.
struct PackFamily {
  const PackContents* contents;
  PictureFamily family;
};
// Which drawer serves which of the packs the program reads at start-up.
constexpr PackFamily StartupPackFamilies[] = {
    {&Images8Contents, PictureFamily::FigureFrame},
    {&Images9Contents, PictureFamily::AlertPicture},
    {&Images6Contents, PictureFamily::SingerPicture},
    {&Images7Contents, PictureFamily::NotationPicture},
};
// Only the counts are compared. A pack added to StartupPacks without a binding here stops the
// build, but the bindings' order is not checked.
static_assert(std::size(StartupPackFamilies) == std::size(StartupPacks));

// The note pictures of the exercise options, by the loader's own counts and sizes: the unpicked notes,
// the picked notes and the spares (all square), then the options page's large picture.
PackPlan planOfNotePicturePack() {
  PackPlan plan;
  plan.name = NotePicturePackName;
  // For example, with a NotePictureCount of 12 and a SparePictureCount of 4, entries 0 to 27 are
  // squares and the large picture takes entry 28.
  const int32_t squares = 2 * NotePictureCount + SparePictureCount;
  for (int32_t entry = 0; entry < squares; ++entry)
    plan.pictures.push_back({NotePictureSize, NotePictureSize, PictureFamily::NotePicture, entry});
  plan.pictures.push_back({OptionsPagePictureSize, OptionsPagePictureSize, PictureFamily::NotePicture, squares});
  return plan;
}

// The packs that the Pelmora Test and the lesson choice load themselves: square pictures in runs.
struct LocalPack {
  const char* name;
  PictureFamily family;
  const SquarePackRun* runs;
  size_t runCount;
};
constexpr LocalPack LocalPacks[] = {
    {TestPicturePack, PictureFamily::TestPicture, TestPictureRuns, std::size(TestPictureRuns)},
    {GridIconPack, PictureFamily::GridIcon, GridIconRuns, std::size(GridIconRuns)},
};

// Entries come from each run's firstEntry, so runs may point anywhere in the family's table. For
// example, a run of 3 from entry 10 followed by a run of 2 from entry 0 gives 10, 11, 12, 0, 1.
// The total must equal the table's imageCount.
PackPlan planOfStartupPack(const PackFamily& binding) {
  PackPlan plan;
  plan.name = binding.contents->name;
  for (int32_t r = 0; r < binding.contents->runCount; ++r) {
    const PackImageRun& run = binding.contents->runs[r];
    for (int32_t i = 0; i < run.count; ++i)
      plan.pictures.push_back({run.width, run.height, binding.family, run.firstEntry + i});
  }
  if (static_cast<int32_t>(plan.pictures.size()) != binding.contents->imageCount)
    failGeneration("planPicturePacks", "the runs of " + plan.name + " do not add up");
  return plan;
}

PackPlan planOfLocalPack(const LocalPack& pack) {
  PackPlan plan;
  plan.name = pack.name;
  // Local packs number their entries straight through all runs, whatever each run's size. The
  // drawer has to read the entries in that same order.
  int32_t entry = 0;
  for (size_t r = 0; r < pack.runCount; ++r)
    for (int32_t i = 0; i < pack.runs[r].count; ++i)
      plan.pictures.push_back({pack.runs[r].size, pack.runs[r].size, pack.family, entry++});
  return plan;
}
}  // namespace

// Packs come out in this order: the start-up packs in their table order, the note picture pack,
// the local packs, and then the introduction packs appended at the end.
std::vector<PackPlan> planPicturePacks() {
  std::vector<PackPlan> packs;
  for (const PackFamily& binding : StartupPackFamilies) packs.push_back(planOfStartupPack(binding));
  packs.push_back(planOfNotePicturePack());
  for (const LocalPack& pack : LocalPacks) packs.push_back(planOfLocalPack(pack));
  appendIntroductionPacks(packs);
  return packs;
}

// The entry and size pass unchanged to the family's drawer.
RgbaImage drawPackPicture(const PackPicture& picture) {
  switch (picture.family) {
    case PictureFamily::FigureFrame:
      return drawFigureFrame(picture.entry, picture.width, picture.height);
    case PictureFamily::AlertPicture:
      return drawAlertPicture(picture.entry, picture.width, picture.height);
    case PictureFamily::SingerPicture:
      return drawSingerPicture(picture.entry, picture.width, picture.height);
    case PictureFamily::NotationPicture:
      return drawNotationPicture(picture.entry, picture.width, picture.height);
    case PictureFamily::TestPicture:
      return drawTestPicture(picture.entry, picture.width, picture.height);
    case PictureFamily::GridIcon:
      return drawGridIconPicture(picture.entry, picture.width, picture.height);
    case PictureFamily::NotePicture:
      return drawNotePicture(picture.entry, picture.width, picture.height);
    case PictureFamily::Introduction:
      return drawIntroductionPicture(picture.entry, picture.width, picture.height);
    default:
      failGeneration("drawPackPicture", "unknown picture family");
  }
}

// Only the size field and stream are kept; the drawn image is dropped once it is packed.
PackedImage drawAndPackPicture(const PackPicture& picture) { return packImage(drawPackPicture(picture)); }
