// The subcommands of landxml (their table is tool.hpp).
#pragma once

#include "common/cli/tool.hpp"

namespace landxml {

int runList(const cli::Arguments& arguments, const cli::Streams& streams);
int runImport(const cli::Arguments& arguments, const cli::Streams& streams);
int runExport(const cli::Arguments& arguments, const cli::Streams& streams);

}  // namespace landxml
