// The failed read or write (files::FileError) that an action ends with, as
// the one line ROUTEGEN and GEOSEND show for it: "ACTION NAME: REASON".
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/files/staged_file.hpp"

namespace testing_support {

inline std::string fileFailureLine(const std::function<void()>& action) {
  try {
    action();
  } catch (const files::FileError& error) {
    return error.action + " " + error.name + ": " + error.reason;
  }
  ADD_FAILURE() << "no file failure";
  return {};
}

}  // namespace testing_support
