/*
 * Estimates the room that text takes, proposes places for labels and keeps those that cover
 * nothing already taken. Callers first reserve fixed boxes and traced lines on a LabelBoard, then
 * offer each label's candidates through placeInto, and at the end write the placed labels with
 * writeLabels. The board remembers what is taken, so the order of calls decides which label wins a
 * contested place. Page y grows downward throughout, and sizes are multiples of the font size.
 */
#include "roadplot/labels.hpp"

#include <algorithm>
#include <cmath>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"

namespace roadplot {
namespace {

// Advance widths of DejaVu Sans in thousandths of the font size, from " " to
// "~"; a character beyond them counts as wide as the face's widest.
constexpr int asciiWidths[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,  //  !"#$%&'()*+,-./
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,  // 0-9 :;<=>?
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,  // @A-O
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,   // P-Z [\]^_
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,   // `a-o
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};       // p-z {|}~
constexpr int wideWidth = 1000;
constexpr double boldWidening = 1.12;
// A little room is kept around each label.
constexpr double clearance = 0.12;
// Distance from one baseline to the next. With the ascent and descent below, a single line is
// exactly one font size high.
constexpr double lineSpacing = 1.2;
constexpr double ascent = 0.75;
constexpr double descent = 0.25;

// Boxes that only touch along an edge have no area in common and count as apart.
double overlapArea(const Box& a, const Box& b) {
  const double w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
  const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0.0;
}

void writeLabelText(svg::Writer& writer, const Label& label) {
  for (std::size_t i = 0; i < label.lines.size(); ++i) {
    const double y = label.at.y + static_cast<double>(i) * label.size * lineSpacing;
    svg::Attributes attributes{{"x", label.at.x}, {"y", y}, {"font-size", label.size},
                               {"text-anchor", anchorName(label.anchor)}};
    if (label.bold) attributes.emplace_back("font-weight", "bold");
    writer.text("text", attributes, label.lines[i]);
  }
}

}  // namespace

const char* anchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::start: return "start";
    case Anchor::middle: return "middle";
    case Anchor::end: return "end";
  }
  return "start";
}

// "PC" at size 2.5 is (603 + 698) / 1000 * 2.5 = 3.25 wide. In UTF-8 the continuation bytes
// (10xxxxxx) add nothing, so a character past ASCII is counted once, at its lead byte. Control
// characters count as wide too.
double textWidth(std::string_view line, double size, bool bold) {
  int thousandths = 0;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) thousandths += asciiWidths[byte - 0x20];
    else if ((byte & 0xc0) != 0x80) thousandths += wideWidth;  // the lead byte of a character past ASCII
  }
  return thousandths / 1000.0 * size * (bold ? boldWidening : 1.0);
}

namespace {

// The glyphs of lines of that width from the first baseline at `at`.
Box glyphBox(svg::Point at, Anchor anchor, double size, double width, std::size_t lines) {
  const double left = anchor == Anchor::start ? at.x : anchor == Anchor::end ? at.x - width : at.x - width / 2;
  const double height = size * (ascent + descent + lineSpacing * static_cast<double>(lines - 1));
  return {left, at.y - ascent * size, width, height};
}

}  // namespace

Box textBox(std::string_view line, svg::Point at, Anchor anchor, double size, bool bold) {
  return glyphBox(at, anchor, size, textWidth(line, size, bold), 1);
}

// Uses the widest line and adds clearance on all four sides, 0.3 at size 2.5. Since the board
// compares these boxes, the letters of two placed labels stay at least twice that apart in one
// direction.
Box Label::box() const {
  double width = 0.0;
  for (const std::string& line : lines) width = std::max(width, textWidth(line, size, bold));
  const Box glyphs = glyphBox(at, anchor, size, width, lines.size());
  const double room = clearance * size;
  return {glyphs.left - room, glyphs.top - room, glyphs.width + 2 * room, glyphs.height + 2 * room};
}

std::vector<Label> placesAround(const std::vector<std::string>& lines, svg::Point p, double size, double gap) {
  const double room = clearance * size;  // the gap is kept by the label's room, not only by its letters
  // Worked out before gap is enlarged, so that the room is added once and in full. For size 2.5
  // and gap 1 the room is 0.3, the diagonal offset 1.0 and the straight offset 1.3.
  const double diagonal = gap * 0.7 + room;
  gap += room;
  const double rows = static_cast<double>(lines.size() - 1) * size * lineSpacing;
  const double above = p.y - gap - descent * size - rows;  // first baseline of a label above p
  const double below = p.y + gap + ascent * size;          // first baseline of a label below p
  // The first baseline that centres the whole block on p: a single line sits a quarter of the font
  // size below p, with half its height on either side.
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

Label centredLabel(const std::vector<std::string>& lines, svg::Point p, double size) {
  const double height = size * (ascent + descent + lineSpacing * static_cast<double>(lines.size() - 1));
  // The block's top is half its height above p, and the first baseline lies one ascent below that
  // top.
  return {lines, {p.x, p.y - height / 2 + ascent * size}, Anchor::middle, size};
}

Label labelToward(const std::string& text, svg::Point p, svg::Point d, double size) {
  Label label{{text}, p, Anchor::middle, size};
  // A component within 0.3 of zero, about 17 degrees off the axis, counts as none, so a nearly
  // vertical direction centres the text and a nearly level one sets it at mid-height.
  if (d.x > 0.3) label.anchor = Anchor::start;
  if (d.x < -0.3) label.anchor = Anchor::end;
  // Downward: the baseline drops by the ascent so that the capitals' top is at p. Upward, in the
  // last branch, the descenders' foot is at p instead.
  if (d.y > 0.3) label.at.y += ascent * size;
  else if (d.y >= -0.3) label.at.y += (ascent - descent) * size / 2;
  else label.at.y -= descent * size;
  return label;
}

std::vector<svg::Point> traceLine(svg::Point a, svg::Point b, double step) {
  // Rounding up keeps the points no further apart than step: a length of 10 with step 3 gives 4
  // parts and 5 points, 2.5 apart. At least one part is used, so coinciding ends divide by 1, not
  // 0.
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
    // The weights u*u, 2tu and t*t sum to 1; halfway they are 0.25, 0.5 and 0.25. At t = 0 and t =
    // 1 the result is a and b themselves.
    trace.push_back({u * u * a.x + 2 * t * u * control.x + t * t * b.x, u * u * a.y + 2 * t * u * control.y + t * t * b.y});
  }
  return trace;
}

std::vector<svg::Point> traceArc(svg::Point centre, svg::Point from, double sweep, double step) {
  const double r = math::lengthOf(from.x - centre.x, from.y - centre.y);
  const double start = math::atan2(from.y - centre.y, from.x - centre.x);
  // The sign of the sweep matters only for the direction below, so the length uses its size:
  // radius 10 through 1.5708 radians with step 2 gives 8 parts.
  const int parts = std::max(1, static_cast<int>(std::ceil(r * std::fabs(sweep) / step)));
  std::vector<svg::Point> trace;
  for (int i = 0; i <= parts; ++i) {
    // With y downward a growing angle turns clockwise on the page.
    const double angle = start + sweep * i / parts;
    trace.push_back({centre.x + r * math::cos(angle), centre.y + r * math::sin(angle)});
  }
  return trace;
}

void LabelBoard::reserveTrace(const std::vector<svg::Point>& trace, double halfWidth) {
  // Each point becomes a square. The squares join into an unbroken strip only if neighbouring
  // points are no more than twice halfWidth apart; with a wider step a small label could fit
  // between them.
  for (svg::Point p : trace) taken_.push_back({p.x - halfWidth, p.y - halfWidth, 2 * halfWidth, 2 * halfWidth});
}

bool LabelBoard::isFree(const Box& box) const {
  if (!bounds_.contains(box)) return false;
  return std::none_of(taken_.begin(), taken_.end(), [&](const Box& other) { return overlapArea(box, other) > 0; });
}

std::optional<Label> LabelBoard::place(const std::vector<Label>& candidates) {
  for (const Label& candidate : candidates) {
    const Box box = candidate.box();
    if (!isFree(box)) continue;
    // The box recorded includes the clearance. When no candidate fits, nothing is recorded and the
    // board is unchanged.
    taken_.push_back(box);
    return candidate;
  }
  return std::nullopt;
}

void placeInto(std::vector<Label>& placed, LabelBoard& board, const std::vector<Label>& candidates) {
  if (std::optional<Label> label = board.place(candidates)) placed.push_back(*std::move(label));
}

void writeLabels(svg::Writer& writer, const std::vector<Label>& labels, const std::string& colour,
                 const std::string& groupClass) {
  writer.open("g", {{"class", groupClass}, {"font-family", "sans-serif"}});
  // All halos are written before any coloured text, so the halo of one label cannot paint over the
  // letters of another.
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
