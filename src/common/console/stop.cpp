#include "common/console/stop.hpp"

#include <cstring>

namespace console {

Stop fileFailure(const std::string& action, const std::string& name, int error) {
  return Stop{exitError, false, false, {action + " " + name + ": " + std::strerror(error)}};
}

}  // namespace console
