// landxml list: what a LandXML file holds, alignment by alignment.
#include "landxml/commands.hpp"

#include "common/text/text_forms.hpp"
#include "landxml/baseline_plan.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/number_text.hpp"
#include "landxml/selection.hpp"

namespace landxml {
namespace {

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
  std::size_t others = countOf(alignment, ElementKind::chain) + countOf(alignment, ElementKind::irregularLine);
  if (others > 0) out << ", " << counted(others, "chain or irregular line", "chains or irregular lines");
  out << "\n  profiles       " << (alignment.profiles.empty() ? "none" : nameList(alignment.profiles)) << '\n';
}

}  // namespace

int runList(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE.xml");
  const std::string& fileName = arguments.names()[0];
  Design design = readDesign(XmlSource(fileName));
  streams.out << fileName << ": linear unit " << (design.linearUnit.empty() ? "not given" : design.linearUnit) << ", "
              << counted(design.alignments.size(), "alignment", "alignments") << '\n';
  for (const Alignment& alignment : design.alignments) listAlignment(alignment, streams.out);
  return cli::exitDone;
}

}  // namespace landxml
