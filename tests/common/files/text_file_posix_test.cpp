// Text files on Linux: a folder read as a file is named as one; devices.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "common/files/read_file.hpp"
#include "common/files/text_file.hpp"
#include "support/file_failure.hpp"

namespace {

using testing_support::fileFailureLine;

TEST(TextFileWriter, FullDeviceFailsNamingTheFile) {
  const std::string lines = fileFailureLine([] {
    files::TextFileWriter writer("/dev/full");
    writer.writeLine("15=ROAD");
    writer.close();
  });
  EXPECT_EQ(lines, "Cannot write /dev/full: No space left on device");
  // A large write fails while it is written, before the close.
  const std::string early = fileFailureLine([] {
    files::TextFileWriter writer("/dev/full");
    writer.writeLine(std::string(100000, 'x'));
  });
  EXPECT_EQ(early, "Cannot write /dev/full: No space left on device");
}

// A device is written in place, never replaced by a file.
TEST(TextFileWriter, ADeviceIsWrittenInPlace) {
  files::TextFileWriter writer("/dev/null");
  writer.writeLine("15=ROAD");
  writer.close();
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}


TEST(ReadWholeFile, AFolderFailsWithItsReason) {
  EXPECT_EQ(fileFailureLine([] { files::readWholeFile("/tmp"); }), "Cannot read /tmp: Is a directory");
}

}  // namespace
