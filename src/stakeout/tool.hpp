// stakeout: the command line, with its subcommands stake, check and station.
#pragma once

#include "common/cli/tool.hpp"

namespace stakeout {

// The table of stakeout's subcommands and their help, for main.
const cli::Tool& tool();

}  // namespace stakeout
