/*
 * Turns measured points into check results, then into a table and a summary. checkPoint places a
 * point against the baseline and derives its design elevation and cut or fill; missOf compares a
 * measured record with a staked one, and the caller stores that result in the CheckedPoint along
 * with the number. checkTable and checkSummary read only finished CheckedPoints, where an empty
 * optional means there was nothing to compare: it prints as a blank cell and stays out of the
 * statistics.
 */
#include "stakeout/check.hpp"

#include <cmath>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/profile/elevation.hpp"

namespace stakeout {
namespace {

std::optional<double> elevationOf(double stored) {
  // The stored marker for no elevation becomes an empty optional, so that missOf never subtracts
  // it as if it were a height.
  if (stored == routegen::noElevation) return std::nullopt;
  return stored;
}

std::string optionalFixed(const std::optional<double>& value) { return value ? fixed(*value) : ""; }

std::string noteOf(const BaselinePosition& p) {
  if (p.place == Place::onBaseline) return "";
  return fixed(p.distance) + (p.place == Place::beforeStart ? " before the start" : " past the end") + " of the baseline";
}

std::vector<std::string> rowOf(const CheckedPoint& p) {
  const bool on = p.position.place == Place::onBaseline;
  std::vector<std::string> row{p.number > 0 ? text::wholeText(p.number) : "-",
                               on ? fixed(p.position.station) : "",
                               on ? fixed(p.position.offset) : "",
                               optionalFixed(p.design),
                               optionalFixed(p.measured),
                               p.cutFill ? cutFillText(*p.cutFill) : ""};
  if (p.miss) {
    for (double v : {p.miss->dn, p.miss->de}) row.push_back(fixed(v));
    row.push_back(optionalFixed(p.miss->dz));
    for (double v : {p.miss->horizontal, p.miss->along, p.miss->across}) row.push_back(fixed(v));
  } else {
    // A point without a miss gets six blank cells, matching dN to Across in checkTable's header,
    // so that the note still lands in the last column.
    row.resize(row.size() + 6);
  }
  row.push_back(noteOf(p.position));
  return row;
}

// The worst (largest in size) of a set of values, with the point it belongs to, and their RMS.
struct Spread {
  long count = 0;
  double sumOfSquares = 0.0;
  double worst = 0.0;
  std::int32_t worstPoint = 0;
  void add(double v, std::int32_t point) {
    // The first value is taken even when it is 0, so worstPoint is set whenever count is not 0.
    // After that only a strictly larger size replaces it, so the earliest point wins a tie. Adding
    // 3 and then -4 leaves worst at -4, sign kept, and an RMS of sqrt(25 / 2), about 3.54.
    if (count == 0 || std::abs(v) > std::abs(worst)) {
      worst = v;
      worstPoint = point;
    }
    ++count;
    sumOfSquares += v * v;
  }
  std::string text(const std::string& what, const std::string& counted) const {
    if (count == 0) return what + ": none to compare\n";
    return what + ": worst " + fixed(worst) + " at point " + text::wholeText(worstPoint) + ", RMS " +
           fixed(std::sqrt(sumOfSquares / static_cast<double>(count))) + " (" + text::wholeText(count) + " " +
           counted + ")\n";
  }
};

// One value beyond the tolerance is enough: cut or fill, horizontal miss or dZ. A value equal to
// the tolerance is still inside, and an absent value cannot put a point outside.
bool outside(const CheckedPoint& p, double tolerance) {
  if (p.cutFill && std::abs(*p.cutFill) > tolerance) return true;
  if (!p.miss) return false;
  return p.miss->horizontal > tolerance || (p.miss->dz && std::abs(*p.miss->dz) > tolerance);
}

std::string plural(long count, const char* one, const char* many) {
  return text::wholeText(count) + " " + (count == 1 ? one : many);
}

}  // namespace

CheckedPoint checkPoint(const OpenedJob& job, const std::string& vertical, routegen::PlanePoint at,
                        std::optional<double> measured) {
  CheckedPoint checked;
  checked.position = job.locator().positionOf(at);
  checked.measured = measured;
  // Off the baseline the offset is a signed distance from an end point, not a place on a cross
  // section, so design and cutFill stay empty.
  if (checked.position.place != Place::onBaseline) return checked;
  const routegen::StakingOffsets offsets = job.offsetsAt(checked.position.offset, vertical);
  const routegen::Road& road = job.road();
  checked.design =
      routegen::elevationAt(road.profile, road.superelevation, offsets.vertical, checked.position.station).elevation;
  if (checked.design && measured) checked.cutFill = *measured - *checked.design;
  return checked;
}

Miss missOf(const OpenedJob& job, const routegen::PointRecord& measured, const routegen::PointRecord& staked) {
  Miss miss;
  miss.dn = measured.northing - staked.northing;
  miss.de = measured.easting - staked.easting;
  const auto measuredZ = elevationOf(measured.elevation), stakedZ = elevationOf(staked.elevation);
  if (measuredZ && stakedZ) miss.dz = *measuredZ - *stakedZ;
  miss.horizontal = math::lengthOf(miss.dn, miss.de);
  // Turns dn and de onto the road's own axes at the staked point. Where the road runs due east, dn
  // 0.3 and de 0.4 give horizontal 0.5, along 0.4 and across -0.3, which is to the left.
  const double direction = job.locator().positionOf({staked.northing, staked.easting}).direction;
  const double c = math::cos(direction), s = math::sin(direction);
  miss.along = c * miss.dn + s * miss.de;
  miss.across = -s * miss.dn + c * miss.de;
  return miss;
}

std::string cutFillText(double difference) {
  const std::string size = fixed(std::abs(difference));
  // Decided on the printed text rather than the number: a difference that rounds to all zeros gets
  // neither letter.
  if (size.find_first_not_of("0.") == std::string::npos) return size;
  return (difference > 0 ? "C " : "F ") + size;
}

Table checkTable(const std::vector<CheckedPoint>& points) {
  Table table;
  table.header = {"Point", "Station", "Offset", "Design", "Measured", "Cut/fill", "dN", "dE",
                  "dZ",    "Miss",    "Along",  "Across", "Note"};
  table.rightAligned = {true, true, true, true, true, true, true, true, true, true, true, true, false};
  table.rows.reserve(points.size());
  for (const CheckedPoint& p : points) table.rows.push_back(rowOf(p));
  return table;
}

std::string checkSummary(const std::vector<CheckedPoint>& points, double tolerance) {
  long off = 0;
  Spread horizontal, dz, cutFill;
  std::vector<std::int32_t> outsideTolerance;
  for (const CheckedPoint& p : points) {
    if (p.position.place != Place::onBaseline) ++off;
    // A miss counts even for a point off the baseline, while cut/fill needs a design elevation, so
    // the three spreads can have different counts.
    if (p.miss) horizontal.add(p.miss->horizontal, p.number);
    if (p.miss && p.miss->dz) dz.add(*p.miss->dz, p.number);
    if (p.cutFill) cutFill.add(*p.cutFill, p.number);
    if (outside(p, tolerance)) outsideTolerance.push_back(p.number);
  }
  std::string text = plural(static_cast<long>(points.size()), "point", "points") + " checked, " +
                     text::wholeText(off) + " off the baseline\n";
  text += horizontal.text("horizontal miss", "staked points");
  text += dz.text("dZ", "staked points with elevations");
  text += cutFill.text("cut/fill", "points on the design");
  text += "outside " + fixed(tolerance) + ": " + plural(static_cast<long>(outsideTolerance.size()), "point", "points");
  // At most 20 numbers are listed; the count written before them is the full one.
  for (std::size_t i = 0; i < outsideTolerance.size() && i < 20; ++i) {
    text += (i == 0 ? ": " : ", ") + text::wholeText(outsideTolerance[i]);
  }
  if (outsideTolerance.size() > 20) text += ", ...";
  return text + "\n";
}

}  // namespace stakeout
