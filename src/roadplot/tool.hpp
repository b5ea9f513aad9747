// roadplot: the command line, one command that draws the job as one SVG file.
#pragma once

#include "common/cli/tool.hpp"

namespace roadplot {

// The table of roadplot's subcommands and their help, for main.
const cli::Tool& tool();

}  // namespace roadplot
