#include "roadplot/labels.hpp"

#include <algorithm>
#include <cmath>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"

namespace roadplot {
namespace {

// An average character of the common sans-serif faces (DejaVu Sans, Arial)
// is about two thirds of its size wide; a little room is kept around each.
constexpr double characterWidth = 0.65;
constexpr double clearance = 0.12;
constexpr double lineSpacing = 1.2;
constexpr double ascent = 0.75;
constexpr double descent = 0.25;

double overlapArea(const Box& a, const Box& b) {
  const double w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
  const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0.0;
}

const char* anchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::start: return "start";
    case Anchor::middle: return "middle";
    case Anchor::end: return "end";
  }
  return "start";
}

void writeLabelText(svg::Writer& writer, const Label& label) {
  for (std::size_t i = 0; i < label.lines.size(); ++i) {
    const double y = label.at.y + static_cast<double>(i) * label.size * lineSpacing;
    writer.text("text", {{"x", label.at.x}, {"y", y}, {"font-size", label.size},
                         {"text-anchor", anchorName(label.anchor)}},
                label.lines[i]);
  }
}

}  // namespace

Box Label::box() const {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const double width = characterWidth * size * static_cast<double>(longest);
  const double height = size * (ascent + descent + lineSpacing * static_cast<double>(lines.size() - 1));
  const double left = anchor == Anchor::start ? at.x : anchor == Anchor::end ? at.x - width : at.x - width / 2;
  const double room = clearance * size;
  return {left - room, at.y - ascent * size - room, width + 2 * room, height + 2 * room};
}

std::vector<Label> placesAround(const std::vector<std::string>& lines, svg::Point p, double size, double gap) {
  const double room = clearance * size;  // the gap is kept by the label's room, not only by its letters
  const double diagonal = gap * 0.7 + room;
  gap += room;
  const double rows = static_cast<double>(lines.size() - 1) * size * lineSpacing;
  const double above = p.y - gap - descent * size - rows;  // first baseline of a label above p
  const double below = p.y + gap + ascent * size;          // first baseline of a label below p
  const double level = p.y + (ascent - descent) * size / 2 - rows / 2;
  return {
      {lines, {p.x + gap, level}, Anchor::start, size},
      {lines, {p.x + diagonal, above + gap - diagonal}, Anchor::start, size},
      {lines, {p.x + diagonal, below - gap + diagonal}, Anchor::start, size},
      {lines, {p.x, above}, Anchor::middle, size},
      {lines, {p.x, below}, Anchor::middle, size},
      {lines, {p.x - gap, level}, Anchor::end, size},
      {lines, {p.x - diagonal, above + gap - diagonal}, Anchor::end, size},
      {lines, {p.x - diagonal, below - gap + diagonal}, Anchor::end, size},
  };
}

Label labelToward(const std::string& text, svg::Point p, svg::Point d, double size) {
  Label label{{text}, p, Anchor::middle, size};
  if (d.x > 0.3) label.anchor = Anchor::start;
  if (d.x < -0.3) label.anchor = Anchor::end;
  if (d.y > 0.3) label.at.y += ascent * size;
  else if (d.y >= -0.3) label.at.y += (ascent - descent) * size / 2;
  else label.at.y -= descent * size;
  return label;
}

std::vector<svg::Point> traceLine(svg::Point a, svg::Point b, double step) {
  const int parts = std::max(1, static_cast<int>(std::ceil(math::lengthOf(b.x - a.x, b.y - a.y) / step)));
  std::vector<svg::Point> trace;
  for (int i = 0; i <= parts; ++i) {
    const double t = static_cast<double>(i) / parts;
    trace.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  return trace;
}

std::vector<svg::Point> traceQuad(svg::Point a, svg::Point control, svg::Point b, double step) {
  // The control polygon is never shorter than the curve.
  const double length = math::lengthOf(control.x - a.x, control.y - a.y) + math::lengthOf(b.x - control.x, b.y - control.y);
  const int parts = std::max(1, static_cast<int>(std::ceil(length / step)));
  std::vector<svg::Point> trace;
  for (int i = 0; i <= parts; ++i) {
    const double t = static_cast<double>(i) / parts, u = 1 - t;
    trace.push_back({u * u * a.x + 2 * t * u * control.x + t * t * b.x, u * u * a.y + 2 * t * u * control.y + t * t * b.y});
  }
  return trace;
}

std::vector<svg::Point> traceArc(svg::Point centre, svg::Point from, double sweep, double step) {
  const double r = math::lengthOf(from.x - centre.x, from.y - centre.y);
  const double start = math::atan2(from.y - centre.y, from.x - centre.x);
  const int parts = std::max(1, static_cast<int>(std::ceil(r * std::fabs(sweep) / step)));
  std::vector<svg::Point> trace;
  for (int i = 0; i <= parts; ++i) {
    const double angle = start + sweep * i / parts;
    trace.push_back({centre.x + r * math::cos(angle), centre.y + r * math::sin(angle)});
  }
  return trace;
}

void LabelBoard::reserveTrace(const std::vector<svg::Point>& trace, double halfWidth) {
  for (svg::Point p : trace) taken_.push_back({p.x - halfWidth, p.y - halfWidth, 2 * halfWidth, 2 * halfWidth});
}

double LabelBoard::covered(const Box& box, const std::vector<Box>& boxes) const {
  double area = 0.0;
  for (const Box& other : boxes) area += overlapArea(box, other);
  return area;
}

Label LabelBoard::placeImportant(const std::vector<Label>& candidates) {
  const Label* best = &candidates.front();
  double least = -1.0;
  for (const Label& candidate : candidates) {
    const Box box = candidate.box();
    double cost = covered(box, taken_) + (inside(box) ? 0.0 : 1e6);
    if (cost == 0.0) {
      best = &candidate;
      break;
    }
    if (least < 0 || cost < least) {
      least = cost;
      best = &candidate;
    }
  }
  taken_.push_back(best->box());
  return *best;
}

std::optional<Label> LabelBoard::placeMinor(const std::vector<Label>& candidates) {
  const Label* fallback = nullptr;
  for (const Label& candidate : candidates) {
    const Box box = candidate.box();
    if (!inside(box) || covered(box, taken_) > 0.0) continue;
    if (covered(box, minor_) == 0.0) {
      minor_.push_back(box);
      return candidate;
    }
    if (fallback == nullptr) fallback = &candidate;
  }
  if (fallback == nullptr) return std::nullopt;
  minor_.push_back(fallback->box());
  return *fallback;
}

void writeLabels(svg::Writer& writer, const std::vector<Label>& labels, const std::string& colour,
                 const std::string& groupClass) {
  writer.open("g", {{"class", groupClass}, {"font-family", "sans-serif"}});
  writer.open("g", {{"class", "halo"}, {"fill", "white"}, {"stroke", "white"}, {"stroke-width", 0.6},
                    {"stroke-linejoin", "round"}});
  for (const Label& label : labels) writeLabelText(writer, label);
  writer.close();
  writer.open("g", {{"fill", colour}});
  for (const Label& label : labels) writeLabelText(writer, label);
  writer.close();
  writer.close();
}

}  // namespace roadplot
