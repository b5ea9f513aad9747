// Labels of a drawing and their places: each label goes where it overlaps
// no label placed before it, so the important ones (placed first) never hide
// each other, and points' numbers give way to them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "roadplot/layout.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {

enum class Anchor { start, middle, end };

// One or more lines of text; `at` is the anchor of the first line's baseline.
struct Label {
  std::vector<std::string> lines;
  svg::Point at;
  Anchor anchor = Anchor::start;
  double size = 2.5;  // font size, page units
  Box box() const;    // the room it takes, estimated from the characters
};

// Where a label may stand beside a marker at p, in order of preference:
// right, above right, below right, above, below, left, above left, below
// left, each `gap` clear of p.
std::vector<Label> placesAround(const std::vector<std::string>& lines, svg::Point p, double size, double gap);

// A label beside the point p on the side the unit page direction d points to.
Label labelToward(const std::string& text, svg::Point p, svg::Point d, double size);

// Points along a line, a quadratic Bézier or a circular arc on the page, at
// most `step` apart, for keeping labels off them. An arc's sweep is in
// radians, positive clockwise on the page.
std::vector<svg::Point> traceLine(svg::Point a, svg::Point b, double step);
std::vector<svg::Point> traceQuad(svg::Point a, svg::Point control, svg::Point b, double step);
std::vector<svg::Point> traceArc(svg::Point centre, svg::Point from, double sweep, double step);

class LabelBoard {
 public:
  explicit LabelBoard(const Box& bounds) : bounds_(bounds) {}
  // Room nothing may cover: markers, the north arrow, the scale bar.
  void reserve(const Box& box) { taken_.push_back(box); }
  // A thin strip along the traced points: the road, its ticks, a profile line.
  void reserveTrace(const std::vector<svg::Point>& trace, double halfWidth);
  // An important label: the first candidate inside the bounds that covers
  // nothing taken, else the one that covers least. Never empty.
  Label placeImportant(const std::vector<Label>& candidates);
  // A minor label: the first candidate that covers nothing taken and no
  // other minor label, else the first that covers nothing taken; none
  // when every candidate would cover a taken place.
  std::optional<Label> placeMinor(const std::vector<Label>& candidates);

 private:
  bool inside(const Box& box) const { return bounds_.contains(box); }
  double covered(const Box& box, const std::vector<Box>& boxes) const;
  Box bounds_;
  std::vector<Box> taken_;
  std::vector<Box> minor_;
};

// Writes the labels in a group: a white halo under each, then the text, in
// the given colour and sans-serif.
void writeLabels(svg::Writer& writer, const std::vector<Label>& labels, const std::string& colour,
                 const std::string& groupClass);

}  // namespace roadplot
