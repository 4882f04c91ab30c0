// Seed clips of the Ogg fuzz target, encoded with libvorbisenc: mono and stereo, short and across several
// of the decoder's 32 KiB blocks.
//   make_ogg_seeds <folder>
#include <cstdio>
#include <string>

#include "ogg_fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  struct Seed {
    const char* name;
    int channels;
    long rate;
    long frames;
  };
  const Seed seeds[] = {
      {"mono-short", 1, 44100, 400},
      {"stereo-short", 2, 22050, 300},
      {"mono-blocks", 1, 44100, 40000},  // 80,000 bytes decoded: three blocks
  };
  for (const Seed& seed : seeds) {
    const std::vector<uint8_t> file = media_fixtures::oggFile(seed.channels, seed.rate, seed.frames);
    FILE* out = std::fopen((std::string(argv[1]) + "/" + seed.name).c_str(), "wb");
    if (out == nullptr) return 1;
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  return 0;
}
