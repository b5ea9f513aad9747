// The tests' own road geometry: lines, arcs and clothoids worked out here
// (a clothoid by Simpson's rule on its direction, in steps of at most 5 cm),
// apart from the import's code, and written out as LandXML elements.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace landxml_test {

struct Pose {
  double northing = 0.0, easting = 0.0;
  double azimuth = 0.0;  // clockwise from north
};

// A piece of road: curvatures are signed, positive turning clockwise; 0 at
// both ends is a line, equal ones an arc.
struct RoadPiece {
  double length = 0.0;
  double startCurvature = 0.0, endCurvature = 0.0;
  bool spiral() const { return startCurvature != endCurvature; }
};

class ReferenceRoad {
 public:
  ReferenceRoad(Pose start, double startStation, std::vector<RoadPiece> pieces)
      : startStation_(startStation), pieces_(std::move(pieces)) {
    Pose at = start;
    for (const RoadPiece& piece : pieces_) {
      starts_.push_back(at);
      at = along(at, piece, piece.length);
    }
    end_ = at;
  }

  double endStation() const {
    double station = startStation_;
    for (const RoadPiece& piece : pieces_) station += piece.length;
    return station;
  }

  Pose at(double station) const {
    double s = station - startStation_;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      if (s <= pieces_[i].length || i + 1 == pieces_.size()) return along(starts_[i], pieces_[i], s);
      s -= pieces_[i].length;
    }
    return starts_.front();
  }

  // The point at the station and offset (right positive).
  Pose offset(double station, double h) const {
    Pose p = at(station);
    return {p.northing + h * std::cos(p.azimuth + halfPi), p.easting + h * std::sin(p.azimuth + halfPi), p.azimuth};
  }

  // The road as the elements of a CoordGeom.
  std::string coordGeom() const {
    std::string text;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      const RoadPiece& piece = pieces_[i];
      Pose from = starts_[i], to = i + 1 < pieces_.size() ? starts_[i + 1] : end_;
      std::string ends = "<Start>" + point(from) + "</Start>";
      std::string rot = piece.startCurvature + piece.endCurvature > 0 ? "cw" : "ccw";
      if (piece.spiral()) {
        text += "<Spiral length=\"" + number(piece.length) + "\" radiusStart=\"" + radius(piece.startCurvature) +
                "\" radiusEnd=\"" + radius(piece.endCurvature) + "\" rot=\"" + rot + "\" spiType=\"clothoid\">" + ends +
                "<PI>" + point(cornerOf(from, to)) + "</PI><End>" + point(to) + "</End></Spiral>\n";
      } else if (piece.startCurvature != 0) {
        double r = 1 / piece.startCurvature;
        Pose centre{from.northing + r * std::cos(from.azimuth + halfPi), from.easting + r * std::sin(from.azimuth + halfPi)};
        text += "<Curve rot=\"" + rot + "\" radius=\"" + number(std::abs(r)) + "\">" + ends + "<Center>" + point(centre) +
                "</Center><End>" + point(to) + "</End></Curve>\n";
      } else {
        text += "<Line>" + ends + "<End>" + point(to) + "</End></Line>\n";
      }
    }
    return text;
  }

 private:
  static constexpr double halfPi = 1.5707963267948966;

  static Pose along(Pose from, const RoadPiece& piece, double t) {
    double rate = piece.length == 0 ? 0 : (piece.endCurvature - piece.startCurvature) / piece.length;
    auto direction = [&](double u) { return from.azimuth + piece.startCurvature * u + rate * u * u / 2; };
    int steps = 2 * static_cast<int>(std::ceil(t / 0.05));
    if (steps == 0) return from;
    double h = t / steps, n = 0, e = 0;
    for (int i = 0; i <= steps; ++i) {
      double w = i == 0 || i == steps ? 1 : (i % 2 ? 4 : 2);
      n += w * std::cos(direction(i * h));
      e += w * std::sin(direction(i * h));
    }
    return {from.northing + n * h / 3, from.easting + e * h / 3, direction(t)};
  }

  // Where the tangents at the two poses meet.
  static Pose cornerOf(Pose a, Pose b) {
    double ua = std::cos(a.azimuth), va = std::sin(a.azimuth), ub = std::cos(b.azimuth), vb = std::sin(b.azimuth);
    double det = ua * (-vb) - (-ub) * va;
    double dn = b.northing - a.northing, de = b.easting - a.easting;
    double k = (dn * (-vb) - (-ub) * de) / det;
    return {a.northing + k * ua, a.easting + k * va, a.azimuth};
  }

  static std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", value);
    return text;
  }
  static std::string point(Pose p) { return number(p.northing) + " " + number(p.easting); }
  static std::string radius(double curvature) { return curvature == 0 ? "INF" : number(std::abs(1 / curvature)); }

  double startStation_;
  std::vector<RoadPiece> pieces_;
  std::vector<Pose> starts_;
  Pose end_;
};

}  // namespace landxml_test
