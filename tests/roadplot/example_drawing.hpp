// The example road as a hand-made drawing model: a tangent east, a 45-degree
// curve to the right of radius 300, a tangent south-east, a 45-degree curve
// to the left of radius 250 and a tangent east, start station 0; its profile
// and a few staked points. Positions along it come from the test's own
// geometry, not from the program's.
#pragma once

#include <cmath>
#include <string>

#include "roadplot/drawing.hpp"

namespace roadplot_testing {

inline constexpr double pi = 3.141592653589793;

inline roadplot::Ground ground(double n, double e) { return {n, e}; }

inline roadplot::PlanElement tangent(std::int32_t a, roadplot::Ground from, std::int32_t b, roadplot::Ground to,
                                     double station) {
  roadplot::PlanElement t;
  t.startNumber = a;
  t.endNumber = b;
  t.start = from;
  t.end = to;
  t.startStation = station;
  t.endStation = station + std::hypot(to.northing - from.northing, to.easting - from.easting);
  return t;
}

// A curve from its PC about its radius point, turning `side` by `angle`.
inline roadplot::PlanElement curve(std::int32_t pc, roadplot::Ground from, std::int32_t rp, roadplot::Ground centre,
                                   std::int32_t pt, int side, double angle, double station) {
  roadplot::PlanElement c;
  c.curve = true;
  c.startNumber = pc;
  c.centreNumber = rp;
  c.endNumber = pt;
  c.start = from;
  c.centre = centre;
  c.radius = std::hypot(from.northing - centre.northing, from.easting - centre.easting);
  c.side = side;
  c.centralAngle = angle;
  const double a0 = std::atan2(from.easting - centre.easting, from.northing - centre.northing);
  const double a1 = a0 + side * angle;
  c.end = {centre.northing + c.radius * std::cos(a1), centre.easting + c.radius * std::sin(a1)};
  c.startStation = station;
  c.endStation = station + c.radius * angle;
  return c;
}

// The ground point of the element at a station within it, and the unit
// vector to the right of the direction of travel there.
inline std::pair<roadplot::Ground, roadplot::Ground> placeAt(const roadplot::PlanElement& e, double station) {
  const double along = station - e.startStation;
  if (!e.curve) {
    const double length = e.endStation - e.startStation;
    const double dn = (e.end.northing - e.start.northing) / length, de = (e.end.easting - e.start.easting) / length;
    return {{e.start.northing + dn * along, e.start.easting + de * along}, {-de, dn}};
  }
  const double a0 = std::atan2(e.start.easting - e.centre.easting, e.start.northing - e.centre.northing);
  const double a = a0 + e.side * along / e.radius;
  const roadplot::Ground outward{std::cos(a), std::sin(a)};
  const roadplot::Ground right = e.side > 0 ? roadplot::Ground{-outward.northing, -outward.easting} : outward;
  return {{e.centre.northing + e.radius * outward.northing, e.centre.easting + e.radius * outward.easting}, right};
}

inline roadplot::Drawing exampleDrawing() {
  roadplot::Drawing d;
  d.title = {"ROAD.cr5", "1-3", 0.0, "ROAD.PVI", "2026-12-24"};
  d.unit = text::linearUnitNamed("meter");
  d.elements.push_back(tangent(1, ground(5000, 5000), 2, ground(5000, 5300), 0));
  d.elements.push_back(curve(2, ground(5000, 5300), 3, ground(4700, 5300), 4, +1, pi / 4, 300));
  const roadplot::Ground pt1 = d.elements.back().end;
  const roadplot::Ground pc2{pt1.northing - 400 / std::sqrt(2.0), pt1.easting + 400 / std::sqrt(2.0)};
  d.elements.push_back(tangent(4, pt1, 5, pc2, d.elements.back().endStation));
  const roadplot::Ground rp2{pc2.northing + 250 / std::sqrt(2.0), pc2.easting + 250 / std::sqrt(2.0)};
  d.elements.push_back(curve(5, pc2, 6, rp2, 7, -1, pi / 4, d.elements.back().endStation));
  const roadplot::Ground pt2 = d.elements.back().end;
  d.elements.push_back(tangent(7, pt2, 8, ground(pt2.northing, pt2.easting + 300), d.elements.back().endStation));
  d.tickInterval = 100;
  for (double s = 0; s <= d.elements.back().endStation; s += 100) {
    for (const roadplot::PlanElement& e : d.elements) {
      if (s <= e.endStation) {
        auto [position, right] = placeAt(e, s);
        d.ticks.push_back({s, position, right});
        break;
      }
    }
  }
  d.profile = {{0, 100, 0}, {500, 106, 200}, {1000, 103, 160}, {1440, 105, 0}};
  d.points = {{11, ground(4995, 5100), 101.2, 100.0}, {12, ground(4995, 5200), 102.4, 200.0},
              {13, ground(4800, 5700), roadplot::noElevation, std::nullopt}};
  return d;
}

}  // namespace roadplot_testing
