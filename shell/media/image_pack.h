// The picture-pack reader: "KWMBRX" files of zlib-compressed RGBA images, read in 32 KiB blocks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// --- the file format (binding on every pack writer) -------------------------------------------
inline constexpr char PackMagic[] = "KWMBRX";        // the first six bytes
inline constexpr int32_t PackMagicBytes = 6;
inline constexpr int32_t PackBlockBytes = 32768;     // reading unit; a pack is a whole number of blocks
inline constexpr int32_t PackSizeFieldBytes = 8;     // decimal digits and blanks: width x height + stream length
inline constexpr int32_t PackPixelBytes = 4;         // RGBA, 8 bits each, rows without gaps, first row on top
inline constexpr int32_t PackStreamCapacity = 8000001;  // bytes of one compressed image
inline constexpr int32_t PackPixelCapacity = 7999999;   // bytes one image may inflate to
inline constexpr int32_t PackNameCapacity = 255;     // characters of a pack's full path

// --- the one open pack, kept across frames between openImagePack and closeImagePack ----------
extern FILE* PackFile;
extern uint8_t PackBlock[PackBlockBytes];         // the block read last
extern int32_t PackBlockPos;                      // next byte of PackBlock; 0 asks for a new block first
extern uint8_t PackStreamBuffer[PackStreamCapacity];
extern uint8_t PackPixelBuffer[PackPixelCapacity];

// Opens the pack at path (resolved through the platform layer), reads its first block and checks the magic.
void openImagePack(const char* path);
// Reads the next image of the open pack, of width x height pixels, inflated into PackPixelBuffer.
void readPackedImage(int32_t width, int32_t height);
// Passes over the next image of the open pack without inflating it: for a picture that nothing draws.
void skipPackedImage(int32_t width, int32_t height);
// Closes the open pack; nothing happens when none is open.
void closeImagePack();

// --- a pack read by a reader of its own, off the frame ------------------------------------------
// A fault that such a reader found: the stop number and error hint the program's reader halts with there, and
// the picture at which it was found (-1 for a fault of the opening).
struct PackFault {
  int32_t stopNumber = 0;  // 0: none
  int32_t errorHint = 0;
  int32_t picture = -1;
  std::string reason;  // the system's text, where the fault has one
};

// One picture of such a reading: its size, and whether its stream is kept (else it is read past).
struct PackPictureOrder {
  int32_t width;
  int32_t height;
  bool keep;
};

// Reads the streams of the pictures of the pack at path in order, with a reader of its own that touches none
// of the open pack's variables and halts nothing: any thread may call it. streamRead is told each picture
// whose stream is in streams (empty for one read past); the reading ends at a fault, which it returns.
PackFault readPackStreams(const std::string& path, const std::vector<PackPictureOrder>& pictures,
                          std::vector<std::vector<uint8_t>>& streams,
                          const std::function<void(int32_t picture)>& streamRead);
// Inflates the stream of a width x height picture into pixels (width x height x 4 bytes); 0, or the stop
// number of the fault (hint 0). Any thread may call it.
int32_t inflatePackStream(const std::vector<uint8_t>& stream, int32_t width, int32_t height, uint8_t* pixels);
// Ends the program with a fault that such a reader found in the pack at path, naming it as the program's
// reader does.
[[noreturn]] void haltOnPackFault(const PackFault& fault, const std::string& path);
