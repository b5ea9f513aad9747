// The subcommands of stakeout, and what they share.
#pragma once

#include <string>

#include "common/cli/tool.hpp"
#include "stakeout/opened_job.hpp"

namespace stakeout {

int runStake(const cli::Arguments& arguments, const cli::Streams& streams);
int runCheck(const cli::Arguments& arguments, const cli::Streams& streams);
int runStation(const cli::Arguments& arguments, const cli::Streams& streams);

// A CSV file to be written, refused before the job is read: its name must
// end in .csv (so that a slip never puts it over one of the job's files),
// its folder must exist, and it must not be a folder.
void checkCsvOutput(const std::string& name, const std::string& option);

// The superelevation file's warnings, when a vertical offset takes its
// cross slope from it.
void sayWarnings(const cli::Streams& streams, const OpenedJob& job, const std::string& vertical);

}  // namespace stakeout
