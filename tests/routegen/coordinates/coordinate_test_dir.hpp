// A scratch folder for one test's coordinate files, removed afterwards.
#pragma once

#include <string>

#include "support/run_program.hpp"

namespace coordinates_testing {

class ScratchFolder {
 public:
  std::string file(const std::string& name) const { return folder_.file(name); }

 private:
  testing_support::TempFolder folder_;
};

}  // namespace coordinates_testing
