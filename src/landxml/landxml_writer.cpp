/*
 * Builds the document as a pugixml tree in memory and saves it as indented UTF-8 text. landXmlText
 * makes the root and passes it to helpers that append their own subtrees, so the order of the
 * calls is the order of the elements in the output. Measured values go through exactText, so that
 * reading them back gives the same doubles. Point descriptions are converted from Latin-1 on the
 * way in, while the names, unit, date and time enter the tree as they are.
 */
#include "landxml/landxml_writer.hpp"

#include <sstream>

#include <pugixml.hpp>

#include "landxml/number_text.hpp"

namespace landxml {
namespace {

// The match is exact, and any other text, the empty one included, counts as imperial. A further
// metric unit must be added here or it is written under Imperial.
bool isMetric(const std::string& unit) {
  return unit == "meter" || unit == "millimeter" || unit == "centimeter" || unit == "kilometer";
}

// "northing easting [elevation]".
std::string pointText(const DesignPoint& point) {
  std::string text = exactText(point.northing) + ' ' + exactText(point.easting);
  // Tests whether an elevation is present, not its value, so an elevation of 0 is still written.
  if (point.elevation) text += ' ' + exactText(*point.elevation);
  return text;
}

void addPoint(pugi::xml_node parent, const char* name, const DesignPoint& point) {
  // pugixml copies the text into the tree, so the temporary string may end with this statement.
  // The other c_str() calls here rely on the same.
  parent.append_child(name).text().set(pointText(point).c_str());
}

void addUnits(pugi::xml_node root, const std::string& unit) {
  bool metric = isMetric(unit);
  pugi::xml_node units = root.append_child("Units").append_child(metric ? "Metric" : "Imperial");
  // The linear unit is written as given, but the other units follow from metric or not alone:
  // "millimeter" still gets squareMeter and cubicMeter.
  units.append_attribute("linearUnit") = unit.c_str();
  units.append_attribute("areaUnit") = metric ? "squareMeter" : "squareFoot";
  units.append_attribute("volumeUnit") = metric ? "cubicMeter" : "cubicFeet";
  // The schema requires both, though a road design has no use for them.
  units.append_attribute("temperatureUnit") = metric ? "celsius" : "fahrenheit";
  units.append_attribute("pressureUnit") = metric ? "milliBars" : "inHG";
}

void addElement(pugi::xml_node geometry, const OutputElement& element) {
  // For a tangent the center, radius and turning direction are not read. The length is written as
  // the element holds it, not worked out from the points.
  if (!element.arc) {
    pugi::xml_node line = geometry.append_child("Line");
    line.append_attribute("length") = exactText(element.length).c_str();
    addPoint(line, "Start", element.start);
    addPoint(line, "End", element.end);
    return;
  }
  pugi::xml_node curve = geometry.append_child("Curve");
  curve.append_attribute("crvType") = "arc";
  curve.append_attribute("rot") = element.clockwise ? "cw" : "ccw";
  curve.append_attribute("radius") = exactText(element.radius).c_str();
  curve.append_attribute("length") = exactText(element.length).c_str();
  addPoint(curve, "Start", element.start);
  addPoint(curve, "Center", element.center);
  addPoint(curve, "End", element.end);
}

// Needs profileName to be set, since it is dereferenced unchecked; addAlignment tests it before
// the call.
void addProfile(pugi::xml_node alignment, const OutputDocument& document) {
  pugi::xml_node profile = alignment.append_child("Profile");
  pugi::xml_node design = profile.append_child("ProfAlign");
  design.append_attribute("name") = document.profileName->c_str();
  for (const PviEntry& entry : document.profile) {
    // A curve length of exactly 0 marks a plain grade break. The entry 1000, 50.5 with length 120
    // becomes a ParaCurve with length="120" and the text "1000 50.5"; with length 0 it is a PVI
    // with the same text and no length.
    pugi::xml_node node = design.append_child(entry.curveLength == 0 ? "PVI" : "ParaCurve");
    if (entry.curveLength != 0) node.append_attribute("length") = exactText(entry.curveLength).c_str();
    node.text().set((exactText(entry.station) + ' ' + exactText(entry.elevation)).c_str());
  }
}

void addAlignment(pugi::xml_node root, const OutputDocument& document) {
  pugi::xml_node alignment = root.append_child("Alignments").append_child("Alignment");
  alignment.append_attribute("name") = document.name.c_str();
  alignment.append_attribute("staStart") = exactText(document.staStart).c_str();
  alignment.append_attribute("length") = exactText(document.length).c_str();
  pugi::xml_node geometry = alignment.append_child("CoordGeom");
  for (const OutputElement& element : document.elements) addElement(geometry, element);
  // The name decides, not the entries: entries without a name are left out, and a name without
  // entries gives an empty ProfAlign.
  if (document.profileName) addProfile(alignment, document);
}

void addPoints(pugi::xml_node root, const std::vector<OutputPoint>& points) {
  pugi::xml_node group = root.append_child("CgPoints");
  for (const OutputPoint& point : points) {
    pugi::xml_node node = group.append_child("CgPoint");
    node.append_attribute("name") = std::to_string(point.number).c_str();
    node.append_attribute("desc") = xmlCharacters(point.description).c_str();
    node.text().set(pointText(point.position).c_str());
  }
}

}  // namespace

std::string landXmlText(const OutputDocument& document) {
  pugi::xml_document xml;
  // Appended first because XML allows the declaration only at the very start. Having it in the
  // tree also keeps save from adding one of its own.
  pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = xml.append_child("LandXML");
  root.append_attribute("xmlns") = "http://www.landxml.org/schema/LandXML-1.2";
  root.append_attribute("version") = "1.2";
  root.append_attribute("date") = document.date.c_str();
  root.append_attribute("time") = document.time.c_str();
  addUnits(root, document.unit);
  pugi::xml_node application = root.append_child("Application");
  application.append_attribute("name") = "landxml";
  application.append_attribute("desc") = "ROUTEGEN job export";
  application.append_attribute("version") = "1.0";
  // An empty list of points still writes an empty CgPoints; the group is left out when the list is
  // absent.
  if (document.points) addPoints(root, *document.points);
  addAlignment(root, document);
  std::ostringstream out;
  // The encoding must agree with the one declared above.
  xml.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string xmlCharacters(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    // Tab is the one control character below 0x20 kept; line feed and carriage return become "?"
    // too, so a description stays on one line.
    if (c < 0x20 && c != '\t') {
      text += '?';
    } else if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      // Latin-1 codes equal the Unicode code points, so two UTF-8 bytes hold any of the upper
      // half: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace landxml
