/*
 * Fits the profile to its space and draws it with grid, axis titles, curve marks and labels. The
 * ProfileFrame constructor settles the station range, the elevation range and both scales, and the
 * drawing functions then place everything through its toPage. profilePieces turns the PVIs into
 * lines and parabolas, which serve both as the drawn path and as the space that labels avoid.
 * drawProfile clips the lines and point elevations to the grid, and writes marks and labels
 * unclipped on top. The profile must hold at least one PVI, as its first and last are read without
 * a check.
 */
#include "roadplot/profile_view.hpp"

#include <algorithm>
#include <cmath>

#include "common/text/text_forms.hpp"
#include "roadplot/labels.hpp"
#include "roadplot/profile_labels.hpp"
#include "roadplot/vertical_curves.hpp"

namespace roadplot {
namespace {

constexpr double leastGridSpacing = 5.0;       // page units between elevation grid lines
constexpr double leastStationSpacing = 16.0;   // page units between station grid lines, room for "12+00.00"
constexpr double axisTitleSize = 2.5;

// Both conditions are needed: a point may have no station along the road, or carry the value that
// stands for no elevation. Callers read the station only after this holds.
bool hasElevation(const PlotPoint& point) { return point.station && point.elevation != noElevation; }

void drawGrid(svg::Writer& writer, const ProfileFrame& frame) {
  const Box& g = frame.grid();
  writer.open("g", {{"class", "grid"}, {"stroke", "#c8c8c8"}, {"stroke-width", 0.15}});
  for (double s : tickStations(frame.firstStation(), frame.lastStation(), frame.stationInterval())) {
    // The station alone fixes x, so the elevation of 0 is a placeholder; for the elevation lines
    // below it is the other way round.
    const double x = frame.toPage(s, 0).x;
    writer.element("line", {{"x1", x}, {"y1", g.top}, {"x2", x}, {"y2", g.bottom()}});
  }
  // fitElevations sets the low and high elevations to multiples of this interval, so the outermost
  // lines fall on the grid's top and bottom edges.
  for (double e : tickStations(frame.lowElevation(), frame.highElevation(), frame.elevationInterval())) {
    const double y = frame.toPage(0, e).y;
    writer.element("line", {{"x1", g.left}, {"y1", y}, {"x2", g.right()}, {"y2", y}});
  }
  writer.close();
  // Written after the grid lines so that the frame covers those that lie on its edges.
  writer.element("rect", {{"class", "frame"}, {"x", g.left}, {"y", g.top}, {"width", g.width}, {"height", g.height},
                          {"fill", "none"}, {"stroke", "#808080"}, {"stroke-width", 0.25}});
}

void drawGridLabels(svg::Writer& writer, const ProfileFrame& frame) {
  const Box& g = frame.grid();
  writer.open("g", {{"class", "grid-labels"}, {"font-family", "sans-serif"}, {"font-size", 2.5}, {"fill", "#404040"}});
  // The same ranges and intervals as in drawGrid, so each label meets its line. A change to one
  // needs the same change to the other.
  for (double s : tickStations(frame.firstStation(), frame.lastStation(), frame.stationInterval())) {
    writer.text("text", {{"x", frame.toPage(s, 0).x}, {"y", g.bottom() + 4}, {"text-anchor", "middle"}},
                text::stationText(s));
  }
  for (double e : tickStations(frame.lowElevation(), frame.highElevation(), frame.elevationInterval())) {
    // The baseline sits 0.9 below the line, which centres figures of size 2.5 on it by eye.
    writer.text("text", {{"x", g.left - 1.5}, {"y", frame.toPage(0, e).y + 0.9}, {"text-anchor", "end"}},
                svg::number(e));
  }
  writer.close();
}

// "Station (m)" below the station labels, "Elevation (m)" up the left of
// the elevation labels; the unit only when it is known.
void drawAxisTitles(svg::Writer& writer, const Drawing& drawing, const ProfileFrame& frame) {
  const Box& g = frame.grid();
  const std::string unit = drawing.unit != nullptr ? " (" + std::string(drawing.unit->symbol) + ")" : "";
  const svg::Point elevation = elevationTitlePlace(frame);
  writer.open("g", {{"class", "axis-titles"}, {"font-family", "sans-serif"}, {"font-size", axisTitleSize},
                    {"text-anchor", "middle"}, {"fill", "#404040"}});
  writer.text("text", {{"x", g.left + g.width / 2}, {"y", g.bottom() + stationTitleDrop}}, "Station" + unit);
  // The turn is about the title's own anchor, so the text stays centred on that point while it
  // reads upward. A turn without a centre would swing it around the sheet's origin.
  writer.text("text", {{"x", elevation.x}, {"y", elevation.y},
                       {"transform", "rotate(-90 " + svg::number(elevation.x) + " " + svg::number(elevation.y) + ")"}},
              "Elevation" + unit);
  writer.close();
}

// Straight lines from PVI to PVI, passing through the corners that the vertical curves round off.
// Together with the profile line they show how far each curve departs from its grades.
svg::Path gradeLines(const std::vector<Pvi>& profile, const ProfileFrame& frame) {
  svg::Path path;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const svg::Point p = frame.toPage(profile[i].station, profile[i].elevation);
    if (i == 0) path.moveTo(p);
    else path.lineTo(p);
  }
  return path;
}

void drawCurveMarks(svg::Writer& writer, const ProfileDesign& design, const ProfileFrame& frame) {
  writer.open("g", {{"class", "curve-marks"}, {"stroke", "black"}, {"stroke-width", 0.25}});
  for (const VerticalCurve& c : design.curves) {
    for (const auto& [name, place] : {std::pair{"bvc", c.bvc}, std::pair{"evc", c.evc}}) {
      const svg::Point p = frame.toPage(place.station, place.elevation);
      writer.element("line", {{"class", name}, {"x1", p.x}, {"y1", p.y - curveEndTickHalf}, {"x2", p.x},
                              {"y2", p.y + curveEndTickHalf}});
    }
    // Not every curve has a high or low point; one without it gets its end ticks and no dot.
    if (!c.turning) continue;
    const svg::Point p = frame.toPage(c.turning->place.station, c.turning->place.elevation);
    writer.element("circle", {{"class", c.turning->high ? "high-point" : "low-point"}, {"cx", p.x}, {"cy", p.y},
                              {"r", 0.6}, {"fill", "black"}});
  }
  writer.close();
}

void drawPointElevations(svg::Writer& writer, const Drawing& drawing, const ProfileFrame& frame) {
  writer.open("g", {{"class", "point-elevations"}, {"fill", "#b22222"}});
  for (const PlotPoint& point : drawing.points) {
    // Points off the station range are still written here, and the clip around this group hides
    // them.
    if (!hasElevation(point)) continue;
    const svg::Point p = frame.toPage(*point.station, point.elevation);
    writer.element("circle", {{"class", "point-elevation"}, {"cx", p.x}, {"cy", p.y}, {"r", 0.5}});
  }
  writer.close();
}

void drawPvis(svg::Writer& writer, const Drawing& drawing, const ProfileFrame& frame) {
  writer.open("g", {{"class", "pvis"}, {"stroke", "black"}, {"stroke-width", 0.25}, {"fill", "white"}});
  for (const Pvi& pvi : drawing.profile) {
    const svg::Point p = frame.toPage(pvi.station, pvi.elevation);
    writer.element("circle", {{"class", "pvi"}, {"cx", p.x}, {"cy", p.y}, {"r", pviRadius}});
  }
  writer.close();
}

}  // namespace

// Middle of the grid's height, to the left of it; the title is both anchored at and turned about
// this point.
svg::Point elevationTitlePlace(const ProfileFrame& frame) {
  const Box& g = frame.grid();
  return {g.left - elevationTitleInset, g.top + g.height / 2};
}

ProfileFrame::ProfileFrame(const Drawing& drawing, double left, double top, double width, double mostHeight) {
  firstStation_ = drawing.profile.front().station;
  lastStation_ = drawing.profile.back().station;
  // The profile may be shorter or longer than the road, so the range covers both.
  if (!drawing.elements.empty()) {
    firstStation_ = std::min(firstStation_, drawing.elements.front().startStation);
    lastStation_ = std::max(lastStation_, drawing.elements.back().endStation);
  }
  // A single station would give a width of zero and a division by it below, so the range becomes
  // one unit long.
  if (!(lastStation_ > firstStation_)) lastStation_ = firstStation_ + 1;
  double lowest = drawing.profile.front().elevation, highest = lowest;
  for (const Pvi& pvi : drawing.profile) {
    lowest = std::min(lowest, pvi.elevation);
    highest = std::max(highest, pvi.elevation);
  }
  for (const PlotPoint& point : drawing.points) {
    // A point beyond the shown stations is not drawn, so it must not stretch the elevation range
    // either.
    if (!hasElevation(point) || *point.station < firstStation_ || *point.station > lastStation_) continue;
    lowest = std::min(lowest, point.elevation);
    highest = std::max(highest, point.elevation);
  }
  // Needed by toSheetScale, so it has to be set before the first scale is computed.
  millimetresPerUnit_ = drawing.millimetresPerUnit();
  // The quotient is the largest scale that fits the width, and toSheetScale takes it down to a
  // usual one. With 1000 millimetres per unit, a width of 250 and 600 units of road, 0.4167 means
  // 1:2400, which becomes 1:2500 or 0.4.
  horizontal_ = toSheetScale(width / (lastStation_ - firstStation_));
  vertical_ = horizontal_ * drawing.exaggeration;
  // May reduce both scales, so the station interval and the grid's size have to be worked out
  // after it.
  fitElevations(lowest, highest, mostHeight);
  // Widens the interval where labels would collide: at a scale of 0.4, 16 / 0.4 = 40 units are
  // needed, which rounds up to 50.
  stationInterval_ = std::max(drawing.tickInterval, roundAtLeast(leastStationSpacing / horizontal_));
  // The width comes from the rounded scale, so the grid can be narrower than the space offered:
  // 600 units at 0.4 take 240 of 250.
  grid_ = {left, top, (lastStation_ - firstStation_) * horizontal_, (high_ - low_) * vertical_};
}

// Round grid lines around the elevations; the scales shrink, keeping their
// ratio, until the grid fits under mostHeight, and a flat profile gets grid
// rows added until it is as high as the least height.
void ProfileFrame::fitElevations(double lowest, double highest, double mostHeight) {
  // With all elevations equal, one unit on either side gives the range a height to work with.
  if (!(highest > lowest)) {
    lowest -= 1;
    highest += 1;
  }
  const double exaggeration = vertical_ / horizontal_;
  // Repeated because a smaller scale can call for a larger interval, which moves the rounded
  // limits and so changes the height again. The number of attempts is bounded at eight.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // At a vertical scale of 4 the least spacing of 5 means 1.25 units, which rounds up to 2, so
    // the rows are 8 apart.
    elevationInterval_ = roundAtLeast(leastGridSpacing / vertical_);
    // Half a row at least above and below, room for the labels of a crest or a sag.
    low_ = std::floor(lowest / elevationInterval_ - 0.5) * elevationInterval_;
    // With an interval of 2 and a highest elevation of 107, 53.5 + 0.5 gives 54 and a top of 108,
    // just half a row higher.
    high_ = std::ceil(highest / elevationInterval_ + 0.5) * elevationInterval_;
    const double height = (high_ - low_) * vertical_;
    if (height <= mostHeight) break;
    // Shrinks by the excess and then down to a sheet scale. A height of 120 where 80 is allowed
    // takes 0.4 to 0.267, or 1:3750 at 1000 millimetres per unit, and on to 1:4000, which is 0.25.
    horizontal_ = toSheetScale(horizontal_ * mostHeight / height);
    vertical_ = horizontal_ * exaggeration;
  }
  // Rows are added below and above in turn, which keeps the line near the middle, and whole rows
  // keep the limits on multiples of the interval.
  for (bool below = true; (high_ - low_) * vertical_ < leastProfileHeight; below = !below) {
    if (below) low_ -= elevationInterval_;
    else high_ += elevationInterval_;
  }
}

// Rounds the N of 1:N up, so the result is at most the scale given and what fitted before still
// fits.
double ProfileFrame::toSheetScale(double scale) const {
  return millimetresPerUnit_ / sheetScaleAtLeast(millimetresPerUnit_ / scale);
}

// Page y grows downward, so elevations are measured down from the high limit, which lies on the
// grid's top edge.
svg::Point ProfileFrame::toPage(double station, double elevation) const {
  return {grid_.left + (station - firstStation_) * horizontal_, grid_.top + (high_ - elevation) * vertical_};
}

// Walks the PVIs from first to last, with at holding the end of the piece before, so the pieces
// join without gaps. A single PVI yields one line of no length, which leaves profilePath a first
// piece to start from.
std::vector<ProfilePiece> profilePieces(const std::vector<Pvi>& profile, const ProfileFrame& frame) {
  std::vector<ProfilePiece> pieces;
  svg::Point at = frame.toPage(profile.front().station, profile.front().elevation);
  const auto lineTo = [&](svg::Point to) {
    // A line has no control point, so its end fills that place.
    pieces.push_back({at, to, to, false});
    at = to;
  };
  // Covers the PVIs that have a neighbour on both sides, since a curve needs a grade on each.
  // Writing k + 1 < size avoids the wrap-around that size - 1 would have with an empty list.
  for (std::size_t k = 1; k + 1 < profile.size(); ++k) {
    const Pvi& back = profile[k - 1];
    const Pvi& pvi = profile[k];
    const Pvi& ahead = profile[k + 1];
    const svg::Point corner = frame.toPage(pvi.station, pvi.elevation);
    if (pvi.curveLength == 0) {
      lineTo(corner);
      continue;
    }
    const double half = pvi.curveLength / 2;
    const double backGrade = (pvi.elevation - back.elevation) / (pvi.station - back.station);
    const double aheadGrade = (ahead.elevation - pvi.elevation) / (ahead.station - pvi.station);
    // The curve begins half its length before the PVI, on the back grade. For a PVI at station 500
    // and elevation 110 with a length of 200, +2% behind and -1% ahead, it runs from 108 at 400 to
    // 109 at 600.
    lineTo(frame.toPage(pvi.station - half, pvi.elevation - backGrade * half));
    const svg::Point evc = frame.toPage(pvi.station + half, pvi.elevation + aheadGrade * half);
    // A quadratic Bezier with the PVI as control point is exactly the parabola of the vertical
    // curve: the PVI lies midway in station, and the scaling to the page preserves the shape
    // although its two scales differ.
    pieces.push_back({at, corner, evc, true});
    at = evc;
  }
  lineTo(frame.toPage(profile.back().station, profile.back().elevation));
  return pieces;
}

// Needs at least one piece and pieces that join, since only the first start is used and each later
// piece continues from the end before it.
svg::Path profilePath(const std::vector<ProfilePiece>& pieces) {
  svg::Path path;
  path.moveTo(pieces.front().from);
  for (const ProfilePiece& piece : pieces) {
    if (piece.curve) path.quadTo(piece.control, piece.to);
    else path.lineTo(piece.to);
  }
  return path;
}

void drawProfile(svg::Writer& writer, const Drawing& drawing, const ProfileFrame& frame) {
  const Box& g = frame.grid();
  writer.open("g", {{"id", "profile"}});
  writeLabels(writer, {profileHeading(drawing, frame)}, "black", "profile-heading");
  drawGrid(writer, frame);
  drawGridLabels(writer, frame);
  drawAxisTitles(writer, drawing, frame);
  writer.open("clipPath", {{"id", "profile-area"}});
  writer.element("rect", {{"x", g.left}, {"y", g.top}, {"width", g.width}, {"height", g.height}});
  writer.close();
  writer.open("g", {{"clip-path", "url(#profile-area)"}, {"fill", "none"}});
  writer.element("path", {{"class", "grade-lines"}, {"d", gradeLines(drawing.profile, frame).data()},
                          {"stroke", "#707070"}, {"stroke-width", 0.2}, {"stroke-dasharray", "1.5 1"}});
  // Kept for the labels below, so that they avoid the very line that is drawn here.
  const std::vector<ProfilePiece> pieces = profilePieces(drawing.profile, frame);
  writer.element("path", {{"class", "profile-line"}, {"d", profilePath(pieces).data()},
                          {"stroke", "black"}, {"stroke-width", 0.5}});
  drawPointElevations(writer, drawing, frame);
  // The clip ends before the marks: a PVI circle on the first or last station is centred on the
  // grid's edge and would lose half of itself.
  writer.close();
  const ProfileDesign design = profileDesign(drawing.profile);
  drawCurveMarks(writer, design, frame);
  drawPvis(writer, drawing, frame);
  // Written last so that no line or mark covers the text.
  writeLabels(writer, profileLabels(drawing, design, pieces, frame), "black", "profile-labels");
  writer.close();
}

}  // namespace roadplot
