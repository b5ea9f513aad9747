/*
 * Chooses the text and place of every label on the profile and returns them for drawProfile to
 * write. profileLabels first reserves on a LabelBoard what is already drawn: the heading, the
 * profile line, the PVI circles and the ticks at the curve ends. It then places labels from the
 * most to the least important, each from a list of candidate places in order of preference. The
 * small functions above it build the lines of text and that order.
 */
#include "roadplot/profile_labels.hpp"

#include <charconv>

#include "common/text/text_forms.hpp"

namespace roadplot {
namespace {

std::string elevationLine(double elevation) { return "EL " + text::threeDecimalText(elevation); }

// One decimal, as K values are given.
std::string oneDecimalText(double value) {
  // Fixed notation of a huge value, such as 1e70, needs more than 64 characters; to_chars then
  // reports an error and a dash is written instead.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return result.ec == std::errc{} ? std::string(buffer, result.ptr) : std::string("-");
}

// A grade in percent with its sign: "+1.200%", "-0.600%".
std::string gradeText(double grade) {
  // The grade is a fraction, rise over run, so 0.012 becomes 1.200. The sign is read from the
  // finished digits, where a minus is already present and a plus is not.
  const std::string digits = text::threeDecimalText(grade * 100);
  return (digits.front() == '-' ? "" : "+") + digits + "%";
}

// Two lines for a PVI without a curve, when the pointer is null, and a third with the curve's
// length otherwise. K is added to it when the curve has one.
std::vector<std::string> pviLines(const Pvi& pvi, const VerticalCurve* curve) {
  std::vector<std::string> lines{"PVI " + text::stationText(pvi.station), elevationLine(pvi.elevation)};
  if (curve != nullptr) {
    std::string data = "VCL " + text::threeDecimalText(curve->length);
    if (curve->k) data += ", K " + oneDecimalText(*curve->k);
    lines.push_back(data);
  }
  return lines;
}

std::vector<std::string> placeLines(const std::string& name, const ProfilePlace& place) {
  return {name + " " + text::stationText(place.station), elevationLine(place.elevation)};
}

// The places around p, above it first or below it first.
std::vector<Label> placesFavouring(bool above, const std::vector<std::string>& lines, svg::Point p, double size,
                                   double gap) {
  const std::vector<Label> around = placesAround(lines, p, size, gap);
  std::vector<Label> ordered;
  // These indices rely on the order in which placesAround returns its places, of which there must
  // be at least eight. Both lists hold all eight, so the favoured side is a preference and the
  // other side is still tried.
  const std::initializer_list<int> aboveFirst{3, 1, 6, 0, 5, 4, 2, 7}, belowFirst{4, 2, 7, 0, 5, 3, 1, 6};
  for (int i : above ? aboveFirst : belowFirst) ordered.push_back(around[static_cast<std::size_t>(i)]);
  return ordered;
}

// The grade falls through the curve: +2% to -1% is a crest, and so is -1% to -3%, though it has no
// summit.
bool isCrest(const VerticalCurve& c) { return c.aheadGrade < c.backGrade; }

// Finds the curve by exact station, so the curve's PVI must carry the profile's value unchanged.
// The pointer leads into the design and lasts no longer than it; null means a PVI without a curve.
const VerticalCurve* curveOf(const ProfileDesign& design, const Pvi& pvi) {
  for (const VerticalCurve& c : design.curves) {
    if (c.pvi.station == pvi.station) return &c;
  }
  return nullptr;
}

}  // namespace

// Used both to write the heading and to reserve its space, so the two cannot drift apart.
Label profileHeading(const Drawing& drawing, const ProfileFrame& frame) {
  return {{"PROFILE   vertical exaggeration " + svg::number(drawing.exaggeration) + "\u00d7"},
          {frame.grid().left, frame.grid().top - 3},
          Anchor::start,
          3.5,
          true};
}

std::vector<Label> profileLabels(const Drawing& drawing, const ProfileDesign& design,
                                 const std::vector<ProfilePiece>& pieces, const ProfileFrame& frame) {
  const Box& g = frame.grid();
  // Room above the grid for the heading, whose baseline is 3 above it and whose text is 3.5 high.
  const double band = 7.0;
  LabelBoard board({g.left, g.top - band, g.width, g.height + band});
  board.reserve(profileHeading(drawing, frame).box());
  for (const ProfilePiece& p : pieces) {
    board.reserveTrace(p.curve ? traceQuad(p.from, p.control, p.to, 1.0) : traceLine(p.from, p.to, 1.0), 0.4);
  }
  const auto page = [&](const ProfilePlace& place) { return frame.toPage(place.station, place.elevation); };
  for (const Pvi& pvi : drawing.profile) {
    const svg::Point p = frame.toPage(pvi.station, pvi.elevation);
    board.reserve({p.x - pviRadius, p.y - pviRadius, 2 * pviRadius, 2 * pviRadius});
  }
  for (const VerticalCurve& c : design.curves) {
    for (const ProfilePlace& end : {c.bvc, c.evc}) {
      const svg::Point p = page(end);
      board.reserve({p.x - 0.3, p.y - curveEndTickHalf, 0.6, 2 * curveEndTickHalf});
    }
  }
  std::vector<Label> labels;
  for (const Pvi& pvi : drawing.profile) {
    const VerticalCurve* curve = curveOf(design, pvi);
    // At a crest the PVI lies above the curve and at a sag below it, so this puts the label on the
    // side away from the line.
    const bool above = curve == nullptr || isCrest(*curve);
    placeInto(labels, board, placesFavouring(above, pviLines(pvi, curve), frame.toPage(pvi.station, pvi.elevation), 2.5, 2.5));
  }
  for (const VerticalCurve& c : design.curves) {
    for (const auto& [name, place] : {std::pair{"BVC", c.bvc}, std::pair{"EVC", c.evc}}) {
      placeInto(labels, board, placesFavouring(!isCrest(c), placeLines(name, place), page(place), 2.2, 2.0));
    }
  }
  for (const VerticalCurve& c : design.curves) {
    if (!c.turning) continue;
    const TurningPoint& t = *c.turning;
    std::vector<Label> places;
    const std::vector<std::string> lines{t.high ? "HIGH PT" : "LOW PT", text::stationText(t.place.station),
                                         elevationLine(t.place.elevation)};
    for (double gap : {1.5, 4.0, 7.0, 10.0}) {
      // The side is the reverse of the one used for the PVI and the curve ends: a high point is
      // labelled below the line and a low point above, where those labels do not compete for the
      // space.
      const std::vector<Label> ring = placesFavouring(!t.high, lines, page(t.place), 2.2, gap);
      places.insert(places.end(), ring.begin(), ring.end());
    }
    placeInto(labels, board, places);
  }
  for (const GradeLine& line : design.grades) {
    // On the middle of the tangent, or of the grade line between the PVIs when the curves meet.
    const bool tangent = line.tangentEnd > line.tangentStart;
    const double from = tangent ? line.tangentStart : line.from.station, to = tangent ? line.tangentEnd : line.to.station;
    const double middle = (from + to) / 2;
    // The elevation follows the grade from the PVI behind: from 100 at station 0 with +2%, a
    // middle at 300 lies at 106.
    const svg::Point p = frame.toPage(middle, line.from.elevation + line.grade * (middle - line.from.station));
    placeInto(labels, board, placesFavouring(true, {gradeText(line.grade)}, p, 2.2, 1.5));
  }
  return labels;
}

}  // namespace roadplot
