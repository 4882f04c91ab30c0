// The picture-pack reader: "KWMBRX" files of zlib-compressed RGBA images, read in 32 KiB blocks.
#pragma once

#include <cstdint>
#include <cstdio>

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
