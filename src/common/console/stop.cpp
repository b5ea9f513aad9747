/*
 * Turns file failures into one-line stops with status 1, which neither clear the screen nor sound
 * the bell.
 */
#include "common/console/stop.hpp"

#include <cstring>

#include "common/files/staged_file.hpp"

namespace console {

Stop fileFailure(const std::string& action, const std::string& name, int error) {
  return Stop{exitError, false, false, {action + " " + name + ": " + std::strerror(error)}};
}

Stop fileStop(const files::FileError& failure) {
  // An empty action is dropped together with its blank.
  const std::string what = failure.action.empty() ? failure.name : failure.action + " " + failure.name;
  return Stop{exitError, false, false, {what + ": " + failure.reason}};
}

}  // namespace console
