// The lines of the fatal stop (status 1) that an action ends with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/stop.hpp"

namespace testing_support {

inline std::vector<std::string> stopLines(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    return stop.lines;
  }
  ADD_FAILURE() << "no stop";
  return {};
}

}  // namespace testing_support
