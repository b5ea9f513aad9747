// landxml list: what a LandXML file holds, alignment by alignment.
#include "landxml/commands.hpp"

#include <optional>

#include "common/cli/tool.hpp"

#include "common/text/text_forms.hpp"
#include "landxml/baseline_plan.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/number_text.hpp"
#include "landxml/profile_plan.hpp"
#include "landxml/selection.hpp"

namespace landxml {
namespace {

// Zero takes the plural: "0 arcs", "1 arc", "2 arcs".
std::string counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::size_t countOf(const Alignment& alignment, ElementKind kind) {
  std::size_t count = 0;
  for (const DesignElement& element : alignment.elements) count += element.kind == kind ? 1 : 0;
  return count;
}

// The stated length, else the sum of the elements' own lengths.
double lengthOf(const Alignment& alignment) {
  // A stated length wins even where the elements add up to something else.
  if (alignment.length) return *alignment.length;
  double length = 0.0;
  for (const DesignElement& element : alignment.elements) length += elementLength(element);
  return length;
}

void listAlignment(const Alignment& alignment, std::ostream& out) {
  out << "\nAlignment \"" << alignment.name << "\"\n"
      << "  start station  " << text::stationText(alignment.staStart) << '\n'
      << "  length         " << fixedText(lengthOf(alignment), 4) << '\n'
      << "  elements       " << counted(countOf(alignment, ElementKind::line), "line", "lines") << ", "
      << counted(countOf(alignment, ElementKind::arc), "arc", "arcs") << ", "
      << counted(countOf(alignment, ElementKind::spiral), "spiral", "spirals");
  // Both kinds share one figure, named only when there are any. The elements line is therefore
  // left open above and ended by the line feed before "profiles".
  std::size_t others = countOf(alignment, ElementKind::chain) + countOf(alignment, ElementKind::irregularLine);
  if (others > 0) out << ", " << counted(others, "chain or irregular line", "chains or irregular lines");
  out << "\n  profiles       " << (alignment.profiles.empty() ? "none" : nameList(alignment.profiles)) << '\n';
}

std::string refusal(const cli::Failure& failure) {
  return "refused: " + (failure.line > 0 ? "line " + std::to_string(failure.line) + ": " : std::string()) +
         failure.reason;
}

// What the import will make of the alignment and of each design profile, as
// it will say it: its baselines, spirals and skipped elements, or its refusal.
void listImport(const Alignment& alignment, const Design& design, const std::string& fileName, std::ostream& out) {
  double units = unitsPerMetre(design.linearUnit);
  std::optional<BaselinePlan> plan;
  // A refusal is printed and goes no further, so the profiles and the alignments after this one
  // are still listed. The plan then stays empty, which the code below tests.
  try {
    plan = planBaseline(alignment, 1, fileName, units);
  } catch (const cli::Failure& failure) {
    out << "  import         " << refusal(failure) << '\n';
  }
  if (plan) {
    out << "  import         " << counted(plan->baselines.size(), "baseline", "baselines") << ", "
        << counted(plan->points.size(), "point", "points") << '\n';
    for (std::size_t k = 0; k < plan->baselines.size(); ++k) {
      const Baseline& baseline = plan->baselines[k];
      // First and last are both part of the baseline, hence the + 1: first 3 and last 7 make 5
      // entries.
      out << "    baseline " << k + 1 << ": " << counted(baseline.last - baseline.first + 1, "entry", "entries")
          << ", start station " << exactText(baseline.startStation) << ", stations "
          << text::stationText(baseline.startStation) << " to " << text::stationText(baseline.endStation) << '\n';
    }
    for (const std::string& note : plan->notes) out << "    " << note << '\n';
  }
  for (const DesignProfile& profile : alignment.profiles) {
    out << "  profile        \"" << profile.name << "\": ";
    try {
      // With a plan the profile is judged against the road, so its ends may be closed and its
      // stations moved onto the equations. Without one neither step runs, and the tolerances are
      // taken as if the units were metres.
      ProfilePlan pvi = plan ? planProfile(profile, fileName, profileReach(*plan, units)) : planProfile(profile, fileName);
      // The profile's name and colon are already out, so either this count or the refusal below
      // completes the line. Planning ends before the count is written, so the two never mix.
      out << counted(pvi.entries.size(), "PVI entry", "PVI entries") << '\n';
      for (const std::string& note : pvi.notes) out << "    " << note << '\n';
    } catch (const cli::Failure& failure) {
      out << refusal(failure) << '\n';
    }
  }
}

}  // namespace

// Must check the number of names before taking the first one. The design is read before anything
// is printed, and a failure there goes on to the caller. Refusals found while listing are part of
// the report: the command still returns exitDone.
int runList(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE.xml");
  const std::string& fileName = arguments.names()[0];
  Design design = readDesign(XmlSource(fileName));
  streams.out << fileName << ": linear unit " << (design.linearUnit.empty() ? "not given" : design.linearUnit) << ", "
              << counted(design.alignments.size(), "alignment", "alignments") << '\n';
  for (const Alignment& alignment : design.alignments) {
    listAlignment(alignment, streams.out);
    listImport(alignment, design, fileName, streams.out);
  }
  return cli::exitDone;
}

}  // namespace landxml
