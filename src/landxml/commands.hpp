// The subcommands of landxml and the tool's table of them.
#pragma once

#include "common/cli/tool.hpp"

namespace landxml {

int runList(const cli::Arguments& arguments, const cli::Streams& streams);
int runImport(const cli::Arguments& arguments, const cli::Streams& streams);
int runExport(const cli::Arguments& arguments, const cli::Streams& streams);

const cli::Tool& landxmlTool();

}  // namespace landxml
