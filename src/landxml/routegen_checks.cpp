#include "landxml/routegen_checks.hpp"

#include "common/files/file_names.hpp"
#include "common/files/text_file.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/shell/job_screens.hpp"

namespace landxml {

static_assert(maxPviEntries == routegen::maxEntries);

std::string profileRefusal(const std::string& pviText) {
  routegen::ProfileTable table;
  files::ItemReader items(pviText);
  routegen::loadEntryTable(items, table.row);
  try {
    routegen::validateProfile(table);
  } catch (const routegen::ProfileError& error) {
    return routegen::profileErrorText(error);
  }
  return {};
}

bool passesFileNameCheck(const std::string& name) { return files::checkFileName(name).ok; }

}  // namespace landxml
