// cogo: points in and out of a coordinate file, as CSV; its subcommands info, list, export and import.
#pragma once

#include "common/cli/tool.hpp"

namespace cogo {

// The table of cogo's subcommands and their help, for main.
const cli::Tool& tool();

}  // namespace cogo
