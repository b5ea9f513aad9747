// A list of problems on standard error: the first ones, then how many more.
#pragma once

#include <string>
#include <vector>

#include "common/cli/tool.hpp"

namespace cogo {

inline constexpr std::size_t problemsShown = 20;

// Says the first problemsShown of the problems, then "and N more <what>" on
// the file when total is larger.
void sayProblems(const cli::Streams& streams, const std::vector<cli::Failure>& problems, long total,
                 const std::string& file, const std::string& what);

}  // namespace cogo
