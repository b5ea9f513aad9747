// A job's alignment, profile and points as a LandXML 1.2 document.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "landxml/design.hpp"
#include "landxml/profile_plan.hpp"

namespace landxml {

// A tangent (Start, End) or an arc (Start, Center, End, its turning
// direction, radius and length), in the order of the road.
struct OutputElement {
  bool arc = false;
  DesignPoint start, center, end;
  bool clockwise = true;
  double radius = 0.0;
  double length = 0.0;
};

struct OutputPoint {
  std::int32_t number = 0;
  std::string description;  // as the coordinate file holds it
  DesignPoint position;
};

struct OutputDocument {
  std::string date, time;           // "2026-01-01", "12:00:00"
  std::string unit = "meter";
  std::string name;                 // the alignment's
  double staStart = 0.0;
  double length = 0.0;
  std::vector<OutputElement> elements;
  std::optional<std::string> profileName;  // a ProfAlign of the entries, when there is a profile
  std::vector<PviEntry> profile;
  std::optional<std::vector<OutputPoint>> points;  // a CgPoints, when asked for
};

// The document, indented, numbers in exact digits.
std::string landXmlText(const OutputDocument& document);

// A coordinate-file text as XML character data: its bytes read as Latin-1,
// the control characters XML cannot hold written as "?".
std::string xmlCharacters(std::string_view bytes);

}  // namespace landxml
