/*
 * Turns a parsed LandXML tree into a Design and carries on past bad values instead of stopping at
 * them. readDesign takes the linear unit, then reads the alignments group by group, and last walks
 * the whole tree once more for content a job leaves behind. The readers of elements and profile
 * entries pass one fault string along; it keeps the first problem met, so the order in which
 * values are read decides which one is named. Finite numbers come from parseValue and points from
 * parsePoint, which give an empty optional when the text does not fit.
 */
#include "landxml/design_reader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace landxml {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t begin = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    // After trailing blanks the second loop finds nothing and begin equals i. Without this test "1
    // 2 " would yield a third, empty word and fail the callers' checks on the number of words.
    if (i > begin) found.push_back(text.substr(begin, i - begin));
  }
  return found;
}

// Keeps a long text from swamping the message: 40 characters are shown whole, 41 as the first 40
// and three dots.
std::string quoted(std::string_view text) {
  constexpr std::size_t shown = 40;
  std::string cut(text.substr(0, shown));
  return "\"" + cut + (text.size() > shown ? "...\"" : "\"");
}

// Reads a numeric attribute; a value that is there but not a number becomes
// the element's fault.
std::optional<double> numberAttribute(pugi::xml_node node, const char* name, std::string& fault) {
  pugi::xml_attribute attribute = node.attribute(name);
  // An absent attribute is not a fault here; the caller decides whether it was needed, as
  // readSpiral does for the length.
  if (!attribute) return std::nullopt;
  std::optional<double> value = parseValue(attribute.value());
  // An earlier fault is never overwritten. An attribute that is present but blank is a fault too,
  // since parseValue wants exactly one word.
  if (!value && fault.empty()) fault = std::string(name) + " " + quoted(attribute.value()) + " is not a number";
  return value;
}

// Follows the same rule as numberAttribute for the text of a child element: an absent child gives
// nothing and no fault, while text that parsePoint refuses gives nothing and a fault.
std::optional<DesignPoint> pointChild(pugi::xml_node node, const char* name, std::string& fault) {
  pugi::xml_node point = child(node, name);
  if (!point) return std::nullopt;
  std::optional<DesignPoint> value = parsePoint(point.text().get());
  if (!value && fault.empty()) {
    fault = std::string(name) + " " + quoted(point.text().get()) + " is not a northing and an easting";
  }
  return value;
}

Rotation rotationOf(pugi::xml_node node, std::string& fault) {
  // pugixml gives an empty string for an absent attribute, so that case falls past both
  // comparisons and is told apart from a wrong value below. The match is exact: "CW" is a fault.
  std::string_view rot = node.attribute("rot").value();
  if (rot == "cw") return Rotation::clockwise;
  if (rot == "ccw") return Rotation::counterClockwise;
  if (fault.empty()) fault = node.attribute("rot") ? "rot " + quoted(rot) + " is neither cw nor ccw" : "it has no rot";
  return Rotation::none;
}

// Maps an element's name to its kind, and elementName maps it back, so a new kind needs an entry
// in both. Names not in the table give nothing, and readGeometry passes over them without a fault.
std::optional<ElementKind> elementKind(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, ElementKind>, 5> kinds{{
      {"Line", ElementKind::line},
      {"Curve", ElementKind::arc},
      {"Spiral", ElementKind::spiral},
      {"Chain", ElementKind::chain},
      {"IrregularLine", ElementKind::irregularLine},
  }};
  for (const auto& [text, kind] : kinds) {
    if (text == name) return kind;
  }
  return std::nullopt;
}

// A spiral's radius: a number or INF (also signed, as some producers write
// it), kept positive.
std::optional<double> radiusAttribute(pugi::xml_node node, const char* name, std::string& fault) {
  // Splitting first lets INF have blanks around it. Other spellings such as "inf" go on to
  // numberAttribute, where parseValue refuses them as not finite.
  std::vector<std::string_view> parts = words(node.attribute(name).value());
  if (parts.size() == 1 && (parts[0] == "INF" || parts[0] == "-INF" || parts[0] == "+INF")) {
    return std::numeric_limits<double>::infinity();
  }
  std::optional<double> value = numberAttribute(node, name, fault);
  // The sign is dropped, so -250 becomes 250; the direction of turn is read from rot instead.
  if (value) return std::abs(*value);
  // The fault is still empty here only if the attribute is absent, because numberAttribute has
  // already named an unreadable one.
  if (fault.empty()) fault = std::string("it has no ") + name;
  return std::nullopt;
}

// Completes a spiral that readElement has begun. The length must have been read before the call,
// as the last check relies on it.
void readSpiral(pugi::xml_node node, DesignElement& element) {
  std::string& fault = element.fault;
  element.radiusStart = radiusAttribute(node, "radiusStart", fault);
  element.radiusEnd = radiusAttribute(node, "radiusEnd", fault);
  element.spiralType = node.attribute("spiType").value();
  element.rot = rotationOf(node, fault);
  if (fault.empty() && !element.length) fault = "it has no length";
}

// Reading goes on after a fault, so the element holds whatever could be read. The checks for a
// missing Start, Center or End come last, so that an unreadable point is named as unreadable and
// not as missing.
DesignElement readElement(const XmlSource& source, pugi::xml_node node, ElementKind kind) {
  DesignElement element;
  element.kind = kind;
  element.line = source.lineOf(node);
  std::string& fault = element.fault;
  element.length = numberAttribute(node, "length", fault);
  // A chain or irregular line keeps just its kind, line and length. Its points are not read, and
  // their absence is no fault.
  if (kind == ElementKind::chain || kind == ElementKind::irregularLine) return element;
  element.start = pointChild(node, "Start", fault);
  if (kind == ElementKind::arc) element.center = pointChild(node, "Center", fault);
  if (kind != ElementKind::line) element.pi = pointChild(node, "PI", fault);
  element.end = pointChild(node, "End", fault);
  if (kind == ElementKind::arc) {
    element.radius = numberAttribute(node, "radius", fault);
    element.rot = rotationOf(node, fault);
  }
  if (kind == ElementKind::spiral) readSpiral(node, element);
  // A Curve with a PI and radius="300" but neither Start nor End counts as complete. A Start that
  // is present but unreadable also leaves start empty; the fault it set survives the early return.
  bool byPiAlone = kind == ElementKind::arc && element.pi && element.radius && !element.start && !element.end;
  if (byPiAlone) return element;  // its ends follow from the lines beside it
  if (fault.empty() && !element.start) fault = "it has no Start";
  // Either a Center or a PI will do for an arc that has its ends. A missing radius is not made a
  // fault here.
  if (fault.empty() && kind == ElementKind::arc && !element.center && !element.pi) fault = "it has no Center and no PI";
  if (fault.empty() && !element.end) fault = "it has no End";
  return element;
}

std::optional<ProfileKind> profileKind(std::string_view name) {
  if (name == "PVI") return ProfileKind::pvi;
  if (name == "ParaCurve") return ProfileKind::paraCurve;
  if (name == "UnsymParaCurve") return ProfileKind::unsymParaCurve;
  if (name == "CircCurve") return ProfileKind::circCurve;
  return std::nullopt;
}

ProfileEntry readProfileEntry(const XmlSource& source, pugi::xml_node node, ProfileKind kind) {
  ProfileEntry entry;
  entry.kind = kind;
  entry.line = source.lineOf(node);
  std::vector<std::string_view> values = words(node.text().get());
  // The text must be exactly two words: "100 52.3" gives station 100 and elevation 52.3. With one
  // word or three both stay empty, and the check below turns that into a fault.
  if (values.size() == 2) {
    entry.station = parseValue(values[0]);
    entry.elevation = parseValue(values[1]);
  }
  if (!entry.station || !entry.elevation) {
    entry.fault = quoted(node.text().get()) + " is not a station and an elevation";
  }
  // An UnsymParaCurve gets neither a curve length nor a fault for lacking one; its kind is all
  // that marks it.
  if (kind == ProfileKind::paraCurve || kind == ProfileKind::circCurve) {
    entry.curveLength = numberAttribute(node, "length", entry.fault);
    if (!entry.curveLength && entry.fault.empty()) entry.fault = "it has no length";
  }
  // A missing radius stays empty without a fault, unlike a missing length.
  if (kind == ProfileKind::circCurve) entry.radius = numberAttribute(node, "radius", entry.fault);
  return entry;
}

DesignProfile readProfile(const XmlSource& source, pugi::xml_node node) {
  DesignProfile profile;
  profile.name = node.attribute("name").value();
  profile.line = source.lineOf(node);
  for (pugi::xml_node item : node.children()) {
    // Comments and stray text between elements are nodes in pugixml too, and are skipped.
    if (item.type() != pugi::node_element) continue;
    if (std::optional<ProfileKind> kind = profileKind(localName(item))) {
      profile.entries.push_back(readProfileEntry(source, item, *kind));
    }
  }
  return profile;
}

// Several CoordGeom elements are joined into one list in the order of the file.
void readGeometry(const XmlSource& source, pugi::xml_node node, Alignment& alignment) {
  for (pugi::xml_node geometry : children(node, "CoordGeom")) {
    for (pugi::xml_node item : geometry.children()) {
      if (item.type() != pugi::node_element) continue;
      if (std::optional<ElementKind> kind = elementKind(localName(item))) {
        alignment.elements.push_back(readElement(source, item, *kind));
      }
    }
  }
}

Alignment readAlignment(const XmlSource& source, pugi::xml_node node) {
  Alignment alignment;
  alignment.name = node.attribute("name").value();
  alignment.line = source.lineOf(node);
  // A missing staStart counts as 0 without a fault. An unreadable one also becomes 0 but sets the
  // fault, so the fault must be looked at before the station is relied on. An unreadable length
  // can land in the same string.
  alignment.staStart = numberAttribute(node, "staStart", alignment.fault).value_or(0.0);
  alignment.length = numberAttribute(node, "length", alignment.fault);
  readGeometry(source, node, alignment);
  for (pugi::xml_node profile : children(node, "Profile")) {
    for (pugi::xml_node design : children(profile, "ProfAlign")) alignment.profiles.push_back(readProfile(source, design));
  }
  for (pugi::xml_node equation : children(node, "StaEquation")) {
    // StationEquation has no fault of its own: an unreadable number is simply left empty, and the
    // message is dropped.
    std::string ignored;
    alignment.equations.push_back({source.lineOf(equation), numberAttribute(equation, "staInternal", ignored),
                                   numberAttribute(equation, "staBack", ignored),
                                   numberAttribute(equation, "staAhead", ignored)});
  }
  return alignment;
}

std::string linearUnitOf(pugi::xml_node root) {
  pugi::xml_node units = child(root, "Units");
  // Metric is tried first and wins if both are there. A unit element without linearUnit gives an
  // empty string, the same as no unit element.
  for (const char* system : {"Metric", "Imperial"}) {
    pugi::xml_node unit = child(units, system);
    if (unit) return unit.attribute("linearUnit").value();
  }
  return {};
}

// What a job leaves behind, by element, as a surveyor names it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> leftBehind{{
    {"CgPoints", "points (CgPoints)"},
    {"Surfaces", "surfaces (Surfaces)"},
    {"Superelevation", "superelevation (Superelevation)"},
    {"CrossSects", "cross sections (CrossSects)"},
    {"ProfSurf", "ground profiles (ProfSurf)"},
    {"Parcels", "parcels (Parcels)"},
    {"PlanFeatures", "plan features (PlanFeatures)"},
    {"PipeNetworks", "pipe networks (PipeNetworks)"},
    {"Roadways", "roadways (Roadways)"},
    {"Survey", "survey data (Survey)"},
    {"GradeModel", "grade models (GradeModel)"},
}};

// Walks the whole tree without recursion, however deep the file nests.
class LeftBehindWalker : public pugi::xml_tree_walker {
 public:
  // Only a reference is kept, so the vector must outlive the traversal.
  explicit LeftBehindWalker(std::vector<std::string>& found) : found_(found) {}
  bool for_each(pugi::xml_node& node) override {
    // Returning true carries the walk on; false would end the whole traversal, not just this
    // branch.
    if (node.type() != pugi::node_element) return true;
    for (const auto& [name, words] : leftBehind) {
      if (localName(node) != name) continue;
      bool seen = false;
      // Two Surfaces elements in different places give one entry, at the position of the first.
      // Inside this loop `words` is the table's text, not the function above.
      for (const std::string& already : found_) seen = seen || already == words;
      if (!seen) found_.emplace_back(words);
    }
    return true;
  }

 private:
  std::vector<std::string>& found_;
};

}  // namespace

std::optional<double> parseValue(std::string_view text) {
  std::vector<std::string_view> parts = words(text);
  if (parts.size() != 1) return std::nullopt;
  std::string_view number = parts[0];
  // std::from_chars takes no leading plus, so "+12.5" loses it here. "+-3" keeps its plus and is
  // therefore refused, instead of being read as -3.
  if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // All the characters must be used up, so "12.5m" is refused. 1e999 comes back as a range error,
  // and the finite test turns away "inf" and "nan", which from_chars accepts.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<DesignPoint> parsePoint(std::string_view text) {
  std::vector<std::string_view> parts = words(text);
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  std::optional<double> northing = parseValue(parts[0]);
  std::optional<double> easting = parseValue(parts[1]);
  if (!northing || !easting) return std::nullopt;
  DesignPoint point{*northing, *easting, std::nullopt};
  if (parts.size() == 3) {
    point.elevation = parseValue(parts[2]);
    // A bad third word refuses the whole point: "100 200 x" gives nothing, while "100 200" gives a
    // point without elevation.
    if (!point.elevation) return std::nullopt;
  }
  return point;
}

Design readDesign(const XmlSource& source) {
  Design design;
  pugi::xml_node root = source.root();
  design.linearUnit = linearUnitOf(root);
  for (pugi::xml_node group : children(root, "Alignments")) {
    for (pugi::xml_node node : children(group, "Alignment")) design.alignments.push_back(readAlignment(source, node));
  }
  // The walker appends straight to the design's own list, which starts out empty.
  LeftBehindWalker walker(design.notCarried);
  root.traverse(walker);
  return design;
}

const char* elementName(ElementKind kind) {
  switch (kind) {
    case ElementKind::line: return "Line";
    case ElementKind::arc: return "Curve";
    case ElementKind::spiral: return "Spiral";
    case ElementKind::chain: return "Chain";
    case ElementKind::irregularLine: return "IrregularLine";
  }
  // Reached only with a value outside the enumeration. The switch has no default, so a compiler
  // can warn when a new kind is not handled.
  return "element";
}

// The table holds metres per unit and the result is its reciprocal: "foot" gives 1 / 0.3048, about
// 3.2808, and "millimeter" gives 1000. Names must match in case as well.
double unitsPerMetre(const std::string& linearUnit) {
  static constexpr std::array<std::pair<std::string_view, double>, 8> metres{{
      {"millimeter", 0.001},
      {"centimeter", 0.01},
      {"meter", 1.0},
      {"kilometer", 1000.0},
      {"foot", 0.3048},
      {"USSurveyFoot", 1200.0 / 3937.0},
      {"inch", 0.0254},
      {"mile", 1609.344},
  }};
  for (const auto& [name, metre] : metres) {
    if (name == linearUnit) return 1 / metre;
  }
  return 1.0;
}

const char* profileEntryName(ProfileKind kind) {
  switch (kind) {
    case ProfileKind::pvi: return "PVI";
    case ProfileKind::paraCurve: return "ParaCurve";
    case ProfileKind::unsymParaCurve: return "UnsymParaCurve";
    case ProfileKind::circCurve: return "CircCurve";
  }
  return "entry";
}

}  // namespace landxml
