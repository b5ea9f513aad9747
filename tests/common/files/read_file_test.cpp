/*
 * Reads a large file back whole, then checks that an absent file and a folder each fail with their
 * own name and reason.
 */
#include "common/files/read_file.hpp"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/files/staged_file.hpp"

namespace {

TEST(ReadWholeFile, GivesEveryByteOrTheSystemsReason) {
  const std::string name = ::testing::TempDir() + "read_file_test.bin";
  std::string bytes(200000, '\0');
  // Seven is odd, so each run of 256 bytes holds every byte value, with zero, CR and LF among
  // them.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::ofstream(name, std::ios::binary) << bytes;
  EXPECT_EQ(files::readWholeFile(name), bytes);

  for (auto [path, reason] : {std::pair{name + ".absent", "No such file or directory"},
                              std::pair{::testing::TempDir(), "Is a directory"}}) {
    try {
      files::readWholeFile(path);
      ADD_FAILURE() << path;
    } catch (const files::FileError& error) {
      EXPECT_EQ(error.name, path);
      EXPECT_EQ(error.reason, reason);
    }
  }
}

}  // namespace
