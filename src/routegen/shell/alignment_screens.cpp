#include "routegen/shell/alignment_screens.hpp"

#include <cstdlib>

#include "common/text/text_forms.hpp"

namespace routegen {
namespace {

// The screen lines of each fault, and whether the screen shows the bell.
struct Screen {
  bool bell;
  std::vector<std::string> lines;
};

Screen screenOf(const UnusedBaselinePoint& fault) {
  // The number with the leading blank of the standard number text.
  return {true, {"ERROR!", "", " " + text::wholeText(std::llabs(static_cast<long long>(fault.entry))) +
                                   " is an unused point."}};
}

Screen screenOf(const RadiiDoNotMatch& fault) {
  return {false, {"Radii do not match>", text::numberText(fault.pc) + "  " + text::numberText(fault.radiusPoint) +
                                             "  " + text::numberText(fault.pt)}};
}

Screen screenOf(const CurveWithoutPt& fault) {
  return {false, {"Curve with RP " + text::wholeText(fault.radiusPoint) + " has no PT."}};
}

Screen screenOf(const RadiusPointFirst&) { return {false, {"Baseline cannot begin with a radius point."}}; }

Screen screenOf(const AlignmentError& error) {
  return std::visit([](const auto& fault) { return screenOf(fault); }, error.fault);
}

}  // namespace

console::Stop alignmentStop(const AlignmentError& error) {
  Screen screen = screenOf(error);
  return console::Stop{console::exitError, true, screen.bell, std::move(screen.lines)};
}

std::string alignmentReason(const AlignmentError& error) {
  // The lines without their outer blanks, the empty ones left out, joined by
  // one blank.
  std::string reason;
  for (const std::string& line : screenOf(error).lines) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!reason.empty()) reason += ' ';
    reason += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return reason;
}

}  // namespace routegen
