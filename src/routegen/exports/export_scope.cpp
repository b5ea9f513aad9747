#include "routegen/exports/export_scope.hpp"

#include <utility>

#include "common/console/text_file.hpp"

namespace routegen {

ExportScope::ExportScope(ProgramState& state)
    : state_(state),
      parameters_(state.parameters),
      profileInUse_(state.profile.inUse),
      switches_(state.exports) {}

ExportScope::~ExportScope() {
  const std::int32_t next = state_.parameters.nextPointNumber;
  state_.parameters = std::move(parameters_);
  state_.parameters.nextPointNumber = next;
  state_.profile.inUse = profileInUse_;
  state_.exports = switches_;
}

void ExportScope::placeOnBaseline() {
  RunParameters& run = state_.parameters;
  run.horizontalOffset = 0.0;
  run.verticalConstant = 0.0;
  run.crossSlope = 0.0;
  run.slopeDistance = 0.0;
  run.superelevationSlope = false;
}

OutputInstalled::OutputInstalled(ProgramState& state, PointOutput& output)
    : state_(state), previous_(state.exports.output) {
  state_.exports.output = &output;
}

OutputInstalled::~OutputInstalled() { state_.exports.output = previous_; }

void writeShown(ProgramState& state, console::TextFileWriter& file, const std::string& line) {
  file.writeLine(line);
  state.console.showLine(line);
}

std::string sectionLine(const std::string& code) { return code + std::string(50, '+'); }

}  // namespace routegen
