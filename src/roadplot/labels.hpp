// Labels of a drawing and their places: each label goes where it overlaps
// nothing placed or reserved before it, or is left out; so the important
// ones (placed first) never hide each other, points' numbers give way to
// them, and no two labels of a sheet overlap.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roadplot/layout.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {

enum class Anchor { start, middle, end };
// Its SVG text-anchor value.
const char* anchorName(Anchor anchor);

// The width of a line of UTF-8 text at a font size, estimated from the
// advance widths of DejaVu Sans (the sans-serif face of the common
// renderers; Arial's are narrower), bold a little wider.
double textWidth(std::string_view line, double size, bool bold = false);

// The room the glyphs of one line take: from the capitals' top to the
// descenders' foot, over the estimated width.
Box textBox(std::string_view line, svg::Point at, Anchor anchor, double size, bool bold = false);

// One or more lines of text; `at` is the anchor of the first line's baseline.
struct Label {
  std::vector<std::string> lines;
  svg::Point at;
  Anchor anchor = Anchor::start;
  double size = 2.5;  // font size, page units
  bool bold = false;
  Box box() const;    // the room it takes with a little clear space around
};

// Where a label may stand beside a marker at p, in order of preference:
// right, above right, below right, above, below, left, above left, below
// left, each `gap` clear of p.
std::vector<Label> placesAround(const std::vector<std::string>& lines, svg::Point p, double size, double gap);

// A label of centred lines whose middle is p.
Label centredLabel(const std::vector<std::string>& lines, svg::Point p, double size);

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
  // Room nothing may cover: markers, the north arrow, the scale bar, a
  // text set at a fixed place.
  void reserve(const Box& box) { taken_.push_back(box); }
  // A thin strip along the traced points: the road, its ticks, a profile line.
  void reserveTrace(const std::vector<svg::Point>& trace, double halfWidth);
  // The first candidate inside the bounds that covers nothing taken, now
  // taken itself; none when every candidate would cover something: that
  // label is left out.
  std::optional<Label> place(const std::vector<Label>& candidates);

 private:
  bool isFree(const Box& box) const;
  Box bounds_;
  std::vector<Box> taken_;
};

// Places each label's candidates in turn and appends what fits.
void placeInto(std::vector<Label>& placed, LabelBoard& board, const std::vector<Label>& candidates);

// Writes the labels in a group: a white halo under each, then the text, in
// the given colour and sans-serif.
void writeLabels(svg::Writer& writer, const std::vector<Label>& labels, const std::string& colour,
                 const std::string& groupClass);

}  // namespace roadplot
