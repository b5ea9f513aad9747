// stakeout: the command line, with its subcommands stake, check and station.
#pragma once

#include "common/cli/tool.hpp"

namespace stakeout {

const cli::Tool& stakeoutTool();

}  // namespace stakeout
