// A pack's pictures made ready on worker threads ahead of the frames that take them: a few workers serve every
// batch in the order they were started; one reads a pack with a reader of its own, and every worker inflates
// pictures and builds their mipmap levels (or keeps level 0 alone for a picture drawn only at its own size), so
// that the frame that takes a picture only hands its levels to OpenGL. A fault of the pack stays with the picture where it was found: the program halts with it when a
// frame takes that picture (or, for a fault of the opening, the first one), as the program's reader would have
// there.
//
// Besides the clips' decoders these are the program's only threads besides the GLUT thread: they read files,
// inflate and filter, and touch nothing else of the program's.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/media/image_pack.h"
#include "shell/media/mipmap_levels.h"
#include "shell/media/pack_contents.h"
#include "shell/media/picture_bounds.h"

inline constexpr int32_t PictureWorkerCapacity = 3;  // the workers' threads; the frames keep cores of their own
inline constexpr int32_t PictureBatchStop = 4281;    // a frame takes a picture its batch does not hold

// What becomes of one picture of a pack.
enum class PictureUse : int32_t {
  Skipped = 0,    // read past: nothing draws it
  OwnSize = 1,    // drawn only at its own size: level 0 alone, as loadPackedPicture builds it
  Mipmapped = 2,  // every level, as loadPackedTexture builds it
};

struct PictureOrder {
  int32_t width;
  int32_t height;
  PictureUse use;
};

// One picture on its way: its stream until it is built, then its levels and opaque texels.
struct PreparedPicture {
  std::vector<uint8_t> stream;
  MipmapChain chain;
  TexelRect opaque = {0, 0, 0, 0};
  int32_t stopNumber = 0;  // the inflate's fault
  bool streamRead = false;
  bool built = false;
};

// One pack's batch, owned by its loader; the workers' lock guards everything but its path and orders, which
// only the loader writes. A batch still being worked on when it is dropped or destroyed is waited for.
struct PictureBatch {
  std::string path;
  std::vector<PictureOrder> orders;
  std::vector<PreparedPicture> pictures;
  PackFault fault;
  bool readingStarted = false;
  bool readingDone = false;
  int32_t nextBuild = 0;  // the next picture a worker builds
  int32_t nextTake = 0;   // the next picture a frame takes
  int32_t busy = 0;       // workers reading or building for it now
  ~PictureBatch();
};

// Starts making the pictures of the pack at path ready, in pack order; a batch still working is dropped first.
void startPictureBatch(PictureBatch& batch, const std::string& path, const std::vector<PictureOrder>& orders);
// Whether a batch has been started and not dropped.
bool pictureBatchStarted(const PictureBatch& batch);
// Waits until the batch's reader has opened its pack; a fault of the opening ends the program, as the
// program's reader would have at the opening.
void awaitPackOpened(PictureBatch& batch);
// The next picture of the batch, in pack order: its levels (none for a skipped one); waits while it is made.
// A fault of the pack at this picture ends the program.
PreparedPicture takeNextPrepared(PictureBatch& batch);
// The same as a clamped texture that stays bound (0 for a skipped one).
GLuint takeNextPicture(PictureBatch& batch);
// Whether the batch's next picture can be taken without waiting, and without a fault to halt on: a frame
// with time to spare takes it then, and leaves a fault to the frame that needs the picture.
bool nextPictureReady(const PictureBatch& batch);
// Stops the workers after their current picture and frees every picture not taken.
void dropPictureBatch(PictureBatch& batch);
// Every picture of the batch not taken yet as takeNextPicture gives it, into its table entry (entries 0.. in
// pack order, count of them, as many as the batch holds); the batch is dropped after.
void takeAllPictures(PictureBatch& batch, GLuint* table, int32_t count);

// The orders of a pack's runs, each picture with the use given for its run's first table entry by useOf.
std::vector<PictureOrder> ordersOfRuns(const PackImageRun* runs, int32_t runCount,
                                       const std::function<PictureUse(int32_t entry)>& useOf);

// Pure: the workers' threads for a process that may run on that many CPUs: all but the GLUT thread's, one to
// PictureWorkerCapacity.
int32_t pictureWorkerThreads(int32_t cpus);
