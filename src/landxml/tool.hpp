// landxml: road designs in and out of LandXML; its subcommands list, import and export.
#pragma once

#include "common/cli/tool.hpp"

namespace landxml {

// The table of landxml's subcommands and their help, for main.
const cli::Tool& tool();

}  // namespace landxml
