// Text files on Linux: a folder read as a file is named as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "common/console/text_file.hpp"

namespace {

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
