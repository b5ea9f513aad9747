// LandXML texts and runs of the landxml tool for its tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "landxml/tool.hpp"

namespace landxml_test {

inline std::string fixture(const std::string& name) { return std::string(LANDXML_FIXTURES) + "/" + name; }

// A LandXML 1.2 file with one alignment named Road from station 1000, whose
// CoordGeom and other children are given.
inline std::string document(const std::string& coordGeom, const std::string& alignmentExtra = "",
                            const std::string& alignmentAttributes = R"(name="Road" staStart="1000")") {
  return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
         "<Units><Metric linearUnit=\"meter\"/></Units>\n<Alignments>\n<Alignment " +
         alignmentAttributes + ">\n<CoordGeom>\n" + coordGeom + "</CoordGeom>\n" + alignmentExtra +
         "</Alignment>\n</Alignments>\n</LandXML>\n";
}

inline std::string line(const std::string& start, const std::string& end) {
  return "<Line><Start>" + start + "</Start><End>" + end + "</End></Line>\n";
}

inline std::string arc(const std::string& attributes, const std::string& start, const std::string& center,
                       const std::string& end) {
  return "<Curve " + attributes + "><Start>" + start + "</Start><Center>" + center + "</Center><End>" + end +
         "</End></Curve>\n";
}

inline std::string profile(const std::string& entries, const std::string& name = "Design") {
  return "<Profile><ProfAlign name=\"" + name + "\">" + entries + "</ProfAlign></Profile>\n";
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool in this process, as its main would.
inline Outcome runLandxml(const std::vector<std::string>& words) {
  std::ostringstream out, err;
  int status = cli::runTool(landxml::tool(), words, {out, err, "landxml"});
  return {status, out.str(), err.str()};
}

}  // namespace landxml_test
