// roadplot: the command line, one command that draws the job as one SVG file.
#pragma once

#include "common/cli/tool.hpp"

namespace roadplot {

const cli::Tool& plotTool();

}  // namespace roadplot
