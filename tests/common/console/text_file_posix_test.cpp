// Text files on Linux: a folder read as a file is named as one; devices.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "common/console/text_file.hpp"

namespace {

std::vector<std::string> stopLines(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    return stop.lines;
  }
  ADD_FAILURE() << "no stop";
  return {};
}

TEST(TextFileWriter, FullDeviceEndsTheProgramNamingTheFile) {
  const std::vector<std::string> lines = stopLines([] {
    console::TextFileWriter writer("/dev/full");
    writer.writeLine("15=ROAD");
    writer.close();
  });
  EXPECT_EQ(lines, std::vector<std::string>{"Cannot write /dev/full: No space left on device"});
  // A large write fails while it is written, before the close.
  const std::vector<std::string> early = stopLines([] {
    console::TextFileWriter writer("/dev/full");
    writer.writeLine(std::string(100000, 'x'));
  });
  EXPECT_EQ(early, std::vector<std::string>{"Cannot write /dev/full: No space left on device"});
}

// A device is written in place, never replaced by a file.
TEST(TextFileWriter, ADeviceIsWrittenInPlace) {
  console::TextFileWriter writer("/dev/null");
  writer.writeLine("15=ROAD");
  writer.close();
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}


TEST(ReadWholeFile, AFolderEndsTheProgramWithItsReason) {
  try {
    console::readWholeFile("/tmp");
    ADD_FAILURE() << "no stop";
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    EXPECT_EQ(stop.lines, std::vector<std::string>{"Cannot read /tmp: Is a directory"});
  }
}

}  // namespace
