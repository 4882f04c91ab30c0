// A second run of the generator writes the same bytes as the build's generated data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/tools_fixtures.h"
#include "tools/data_generator.h"

namespace {

TEST(Generator, ASecondRunWritesTheSameBytes) {
  const std::filesystem::path reference = PELMORA_GENERATED_DATA_FOLDER;
  tools_fixtures::TempFolder again("determinism");
  generateDataFolder(again.folder(), 0);
  int32_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(reference)) {
    // Only what the generator wrote: rigs of other tests may have linked things into the reference.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), reference);
    const std::filesystem::path twin = std::filesystem::path(again.folder()) / relative;
    SCOPED_TRACE(relative.string());
    ASSERT_TRUE(std::filesystem::exists(twin));
    ++files;
    EXPECT_TRUE(tools_fixtures::readBytes(entry.path().string()) == tools_fixtures::readBytes(twin.string()));
  }
  // And nothing more than the reference holds.
  int32_t twins = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(again.folder()))
    twins += entry.is_regular_file();
  EXPECT_EQ(twins, files);
  EXPECT_GT(files, 290);
}

}  // namespace
