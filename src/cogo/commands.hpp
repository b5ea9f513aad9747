// The subcommands of cogo and the tool that holds them.
#pragma once

#include "common/cli/tool.hpp"

namespace cogo {

int runInfo(const cli::Arguments& arguments, const cli::Streams& streams);
int runList(const cli::Arguments& arguments, const cli::Streams& streams);
int runExport(const cli::Arguments& arguments, const cli::Streams& streams);
int runImport(const cli::Arguments& arguments, const cli::Streams& streams);

// cogo: points in and out of the coordinate file.
const cli::Tool& cogoTool();

}  // namespace cogo
