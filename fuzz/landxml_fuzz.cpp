// Fuzz target: a LandXML design as the import reads it. The input is parsed,
// every alignment is made into a baseline and every design profile into a
// PVI file, and each is listed; a refusal (cli::Failure) is a normal outcome,
// anything else that escapes, or a crash, is a finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/cli/tool.hpp"
#include "landxml/baseline_plan.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/job_texts.hpp"
#include "landxml/profile_plan.hpp"

namespace {

void planEverything(const landxml::Design& design) {
  for (const landxml::Alignment& alignment : design.alignments) {
    try {
      landxml::BaselinePlan plan = landxml::planBaseline(alignment, 1, "fuzz.xml");
      (void)landxml::sequenceFile("FUZZ", plan);
      (void)landxml::pointTable(plan.points);
    } catch (const cli::Failure&) {
    }
    for (const landxml::DesignProfile& profile : alignment.profiles) {
      try {
        (void)landxml::pviText(landxml::planProfile(profile, "fuzz.xml").entries);
      } catch (const cli::Failure&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    landxml::XmlSource source("fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    planEverything(landxml::readDesign(source));
  } catch (const cli::Failure&) {
  }
  return 0;
}
