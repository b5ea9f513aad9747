/*
 * Restores a session's run parameters through a destructor, so an export may change them freely
 * while the scope lives. The scope holds a reference to the session, which must outlive it.
 */
#include "routegen/exports/export_scope.hpp"

#include <utility>

#include "common/console/console.hpp"
#include "common/files/text_file.hpp"

namespace routegen {

ExportScope::ExportScope(Session& session)
    : session_(session), parameters_(session.parameters), profileInUse_(session.road.profile.inUse) {}

ExportScope::~ExportScope() {
  // Read before the saved parameters replace it: saved at 101 and now 140, it stays 140.
  const std::int32_t next = session_.parameters.nextPointNumber;
  session_.parameters = std::move(parameters_);
  session_.parameters.nextPointNumber = next;
  session_.road.profile.inUse = profileInUse_;
}

void ExportScope::placeOnBaseline() {
  // Changes the session's live parameters; the destructor undoes it.
  RunParameters& run = session_.parameters;
  run.horizontalOffset = 0.0;
  run.verticalConstant = 0.0;
  run.crossSlope = 0.0;
  run.slopeDistance = 0.0;
  run.superelevationSlope = false;
}

void writeShown(console::Console& screen, files::TextFileWriter& file, const std::string& line) {
  file.writeLine(line);
  screen.showLine(line);
}

std::string sectionLine(const std::string& code) { return code + std::string(50, '+'); }

}  // namespace routegen
