// Reads roadplot's drawings back for the tests: the document through pugixml,
// path data of absolute M, L, A, Q and Z commands, and the centre and middle
// of an SVG arc worked out from its end points and flags as renderers do.
#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "roadplot/labels.hpp"

namespace roadplot_testing {

struct Page {
  double x = 0.0;
  double y = 0.0;
};

inline double distance(Page a, Page b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct PathCommand {
  char letter = 'M';
  std::vector<double> values;
  Page end() const { return {values[values.size() - 2], values.back()}; }
};

inline std::vector<PathCommand> parsePath(const std::string& data) {
  std::vector<PathCommand> commands;
  std::istringstream in(data);
  std::string word;
  while (in >> word) {
    if (std::isalpha(static_cast<unsigned char>(word[0]))) {
      commands.push_back({word[0], {}});
    } else {
      commands.back().values.push_back(std::stod(word));
    }
  }
  return commands;
}

// One segment of a path: where it starts and its command.
struct Segment {
  Page from;
  PathCommand command;
};

inline std::vector<Segment> segmentsOf(const std::string& data) {
  std::vector<Segment> segments;
  Page at;
  for (const PathCommand& c : parsePath(data)) {
    if (c.letter != 'M' && c.letter != 'Z') segments.push_back({at, c});
    if (c.letter != 'Z') at = c.end();
  }
  return segments;
}

// An arc "A r r 0 large sweep x y" from `from`: its centre and the point
// halfway along it, by the end-point to centre conversion of SVG.
struct ArcShape {
  Page centre;
  Page middle;
  double sweepAngle = 0.0;  // radians, positive clockwise on the page
};

inline ArcShape arcShape(const Segment& arc) {
  const std::vector<double>& v = arc.command.values;
  const double r = v[0];
  const bool large = v[3] != 0, sweep = v[4] != 0;
  const Page a = arc.from, b{v[5], v[6]};
  const Page half{(a.x - b.x) / 2, (a.y - b.y) / 2};
  const double h2 = half.x * half.x + half.y * half.y;
  const double k = std::sqrt(std::max(0.0, r * r / h2 - 1)) * (large == sweep ? -1 : 1);
  const Page centre{(a.x + b.x) / 2 + k * half.y, (a.y + b.y) / 2 - k * half.x};
  const double start = std::atan2(a.y - centre.y, a.x - centre.x);
  double turn = std::atan2(b.y - centre.y, b.x - centre.x) - start;
  const double pi = 3.141592653589793;
  if (sweep && turn < 0) turn += 2 * pi;
  if (!sweep && turn > 0) turn -= 2 * pi;
  const double mid = start + turn / 2;
  return {centre, {centre.x + r * std::cos(mid), centre.y + r * std::sin(mid)}, turn};
}

inline pugi::xml_document parseSvg(const std::string& text) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_string(text.c_str());
  EXPECT_TRUE(result) << result.description() << " at " << result.offset;
  return document;
}

inline std::vector<pugi::xml_node> nodes(const pugi::xml_document& document, const std::string& xpath) {
  std::vector<pugi::xml_node> found;
  for (const pugi::xpath_node& n : document.select_nodes(xpath.c_str())) found.push_back(n.node());
  return found;
}

inline double attribute(const pugi::xml_node& node, const char* name) { return node.attribute(name).as_double(); }

inline Page circleCentre(const pugi::xml_node& circle) { return {attribute(circle, "cx"), attribute(circle, "cy")}; }

inline Page lineMiddle(const pugi::xml_node& line) {
  return {(attribute(line, "x1") + attribute(line, "x2")) / 2, (attribute(line, "y1") + attribute(line, "y2")) / 2};
}

// A presentation attribute where the element or the nearest group around
// it sets it.
inline std::string inherited(pugi::xml_node node, const char* name) {
  for (; node; node = node.parent()) {
    if (pugi::xml_attribute a = node.attribute(name)) return a.value();
  }
  return "";
}

// The room the glyphs of a text element of the drawing take on the page, by
// the drawing's own estimate of its characters; a text turned by
// "rotate(-90 x y)" about its anchor takes that room turned.
struct TextRoom {
  std::string text;
  roadplot::Box box;
};

inline TextRoom textRoom(const pugi::xml_node& t) {
  const std::string anchor = inherited(t, "text-anchor");
  const roadplot::Anchor a = anchor == "end"      ? roadplot::Anchor::end
                             : anchor == "middle" ? roadplot::Anchor::middle
                                                  : roadplot::Anchor::start;
  const double x = attribute(t, "x"), y = attribute(t, "y");
  const double size = std::stod(inherited(t, "font-size"));
  roadplot::Box box = roadplot::textBox(t.child_value(), {x, y}, a, size, inherited(t, "font-weight") == "bold");
  const std::string transform = t.attribute("transform").value();
  if (!transform.empty()) {
    double angle = 0, cx = 0, cy = 0;
    EXPECT_EQ(std::sscanf(transform.c_str(), "rotate(%lf %lf %lf)", &angle, &cx, &cy), 3) << transform;
    EXPECT_EQ(angle, -90) << transform;
    // (x + dx, y + dy) turns to (cx + (y + dy - cy), cy - (x + dx - cx)).
    box = {cx + (box.top - cy), cy - (box.right() - cx), box.height, box.width};
  }
  return {t.child_value(), box};
}

// Every text of the drawing that is seen (a label's white halo under it is
// the same text again, and not counted).
inline std::vector<TextRoom> textRooms(const pugi::xml_document& document) {
  std::vector<TextRoom> rooms;
  for (const pugi::xml_node& t : nodes(document, "//text[not(ancestor::g[@class='halo'])]")) rooms.push_back(textRoom(t));
  return rooms;
}

// No two texts of the drawing overlap; the count of texts.
inline std::size_t expectNoTextOverlaps(const pugi::xml_document& document) {
  const std::vector<TextRoom> rooms = textRooms(document);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    for (std::size_t j = i + 1; j < rooms.size(); ++j) {
      EXPECT_FALSE(rooms[i].box.overlaps(rooms[j].box)) << "\"" << rooms[i].text << "\" and \"" << rooms[j].text << "\"";
    }
  }
  return rooms.size();
}

}  // namespace roadplot_testing
