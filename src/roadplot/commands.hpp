// The command of roadplot (its table is tool.hpp).
#pragma once

#include "common/cli/tool.hpp"

namespace roadplot {

int runPlot(const cli::Arguments& arguments, const cli::Streams& streams);

}  // namespace roadplot
