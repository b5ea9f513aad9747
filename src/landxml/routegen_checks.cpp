/*
 * Runs PVI text through ROUTEGEN's own table loader and validator, turning a stop thrown by
 * validation into a plain reason string.
 */
#include "landxml/routegen_checks.hpp"

#include "common/cli/tool.hpp"
#include "common/console/stop.hpp"
#include "common/files/file_names.hpp"
#include "common/files/text_file.hpp"
#include "routegen/profile/profile_table.hpp"

namespace landxml {

// The header's 199 is a separate copy of ROUTEGEN's limit, so the build breaks if the two ever
// differ.
static_assert(maxPviEntries == routegen::maxEntries);

std::string profileRefusal(const std::string& pviText) {
  routegen::ProfileTable table;
  files::ItemReader items(pviText);
  routegen::loadEntryTable(items, table.row);
  try {
    routegen::validateProfile(table);
  } catch (console::Stop stop) {
    // The message without the screen's "ERROR" heading.
    if (!stop.lines.empty() && stop.lines.front() == "ERROR") stop.lines.erase(stop.lines.begin());
    return cli::failureFromStop({}, stop).reason;
  }
  return {};
}

bool passesFileNameCheck(const std::string& name) { return files::checkFileName(name).ok; }

}  // namespace landxml
