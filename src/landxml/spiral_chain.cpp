#include "landxml/spiral_chain.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/math/same_everywhere.hpp"
#include "common/math/trig.hpp"

namespace landxml {
namespace {

using routegen::PlanePoint;
using routegen::pi;

// Six-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 6> nodes{-0.9324695142031521, -0.6612093864662645, -0.2386191860831969,
                                      0.2386191860831969,  0.6612093864662645,  0.9324695142031521};
constexpr std::array<double, 6> weights{0.1713244923791704, 0.3607615730481386, 0.4679139345726910,
                                        0.4679139345726910, 0.3607615730481386, 0.1713244923791704};
// The direction turns at most this much over one step of the quadrature.
constexpr double stepTurn = 0.05;
// Below this curvature a piece of the chain is a line: its radius point would
// lie too far off for a coordinate file's digits.
constexpr double straightCurvature = 1e-9;
// Samples along each piece when its deviation is measured.
constexpr int samplesPerPiece = 32;

PlanePoint along(PlanePoint from, double azimuth, double distance) {
  return {from.northing + distance * math::cos(azimuth), from.easting + distance * math::sin(azimuth)};
}

// sin(x) / x, also for x near 0.
double sinc(double x) { return std::abs(x) < 1e-6 ? 1 - x * x / 6 : math::sin(x) / x; }

// The point at length t along an arc (or a line) from `from`, setting out in
// direction azimuth with the given signed curvature.
PlanePoint onArc(PlanePoint from, double azimuth, double curvature, double t) {
  double half = curvature * t / 2;
  return along(from, azimuth + half, t * sinc(half));
}

double distance(PlanePoint a, PlanePoint b) { return math::lengthOf(a.northing - b.northing, a.easting - b.easting); }

// How far apart the chain's point and the clothoid's point at one length can
// lie, over every offset up to the reach either side: the two differ by d0 on
// the centre line and turn their offsets apart by d1 per unit of offset.
double spread(PlanePoint chain, double chainAzimuth, PlanePoint design, double designAzimuth, double reach) {
  double n0 = chain.northing - design.northing, e0 = chain.easting - design.easting;
  double n1 = -math::sin(chainAzimuth) + math::sin(designAzimuth), e1 = math::cos(chainAzimuth) - math::cos(designAzimuth);
  return std::max(math::lengthOf(n0 + reach * n1, e0 + reach * e1), math::lengthOf(n0 - reach * n1, e0 - reach * e1));
}

// How the inner joints of a chain turn against the clothoid's directions
// there: by `level` on the whole, and by `tilt` more towards its end than its
// start.
struct Lean {
  double level = 0.0;
  double tilt = 0.0;
  double at(int joint, int count) const { return level + tilt * (2.0 * joint / count - 1); }
};

// The pieces of a chain of `count` arcs of equal length whose inner joints
// lean against the clothoid (its two ends do not).
std::vector<ChainPiece> piecesOf(const Clothoid& clothoid, int count, Lean lean) {
  std::vector<ChainPiece> pieces;
  double step = clothoid.length / count;
  PlanePoint at = clothoid.start;
  double azimuth = clothoid.startAzimuth;
  for (int j = 1; j <= count; ++j) {
    double next = clothoid.azimuthAt(step * j) - (j < count ? lean.at(j, count) : 0.0);
    double curvature = (next - azimuth) / step;
    if (std::abs(curvature) < straightCurvature) curvature = 0;
    ChainPiece piece;
    piece.start = at;
    piece.curvature = curvature;
    piece.length = step;
    piece.end = onArc(at, azimuth, curvature, step);
    piece.center = curvature == 0 ? at : along(at, azimuth + pi / 2, 1 / curvature);
    pieces.push_back(piece);
    at = piece.end;
    azimuth = curvature == 0 ? azimuth : next;
  }
  return pieces;
}

// How far the chain ends from the clothoid's end, northing and easting.
PlanePoint endMiss(const std::vector<ChainPiece>& pieces, PlanePoint end) {
  return {pieces.back().end.northing - end.northing, pieces.back().end.easting - end.easting};
}

// The chain of `count` arcs that closes on the clothoid's end. Its inner
// joints lean against the clothoid's directions by what brings the chain back
// onto the clothoid's end, found by Newton's rule from the lean that balances
// the arcs' own turning away (a twelfth of the change of curvature over an
// arc times its length squared).
std::vector<ChainPiece> closedChain(const Clothoid& clothoid, int count, PlanePoint end) {
  if (count == 1) return piecesOf(clothoid, 1, {});
  double step = clothoid.length / count;
  double rate = (clothoid.endCurvature - clothoid.startCurvature) / clothoid.length;
  Lean lean{count / (count - 1.0) * rate * step * step / 12, 0.0};
  std::vector<ChainPiece> pieces = piecesOf(clothoid, count, lean);
  PlanePoint miss = endMiss(pieces, end);
  const double nudge = 1e-7;
  for (int i = 0; i < 8 && math::lengthOf(miss.northing, miss.easting) > 1e-10 * clothoid.length; ++i) {
    PlanePoint byLevel = endMiss(piecesOf(clothoid, count, {lean.level + nudge, lean.tilt}), end);
    PlanePoint byTilt = endMiss(piecesOf(clothoid, count, {lean.level, lean.tilt + nudge}), end);
    double a = (byLevel.northing - miss.northing) / nudge, b = (byTilt.northing - miss.northing) / nudge;
    double c = (byLevel.easting - miss.easting) / nudge, d = (byTilt.easting - miss.easting) / nudge;
    double determinant = a * d - b * c;
    if (determinant == 0) break;
    lean.level -= (d * miss.northing - b * miss.easting) / determinant;
    lean.tilt -= (a * miss.easting - c * miss.northing) / determinant;
    pieces = piecesOf(clothoid, count, lean);
    miss = endMiss(pieces, end);
  }
  return pieces;
}

}  // namespace

double Clothoid::curvatureAt(double s) const { return startCurvature + (endCurvature - startCurvature) * s / length; }

double Clothoid::azimuthAt(double s) const {
  return startAzimuth + startCurvature * s + (endCurvature - startCurvature) * s * s / (2 * length);
}

PlanePoint Clothoid::pointFrom(PlanePoint at, double from, double to) const {
  double turn = std::max(std::abs(curvatureAt(from)), std::abs(curvatureAt(to))) * std::abs(to - from);
  int steps = std::max(1, static_cast<int>(std::ceil(turn / stepTurn)));
  double width = (to - from) / steps;
  for (int i = 0; i < steps; ++i) {
    double middle = from + width * (i + 0.5);
    double north = 0, east = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      double azimuth = azimuthAt(middle + nodes[k] * width / 2);
      north += weights[k] * math::cos(azimuth);
      east += weights[k] * math::sin(azimuth);
    }
    at.northing += north * width / 2;
    at.easting += east * width / 2;
  }
  return at;
}

PlanePoint Clothoid::pointAt(double s) const { return pointFrom(start, 0.0, s); }

PlacedClothoid placeClothoid(PlanePoint start, PlanePoint end, double length, double startCurvature,
                             double endCurvature) {
  Clothoid local{{0, 0}, 0.0, length, startCurvature, endCurvature};
  PlanePoint reached = local.pointAt(length);
  double turn = routegen::azimuthBetween(start, end) - math::atan2(reached.easting, reached.northing);
  Clothoid placed{start, std::remainder(turn, 2 * pi), length, startCurvature, endCurvature};
  if (placed.startAzimuth < 0) placed.startAzimuth += 2 * pi;
  return {placed, std::abs(math::lengthOf(reached.northing, reached.easting) - distance(start, end))};
}

double chainDeviation(const Clothoid& clothoid, const std::vector<ChainPiece>& pieces, double reach) {
  double largest = 0.0;
  double from = 0.0;
  PlanePoint node = clothoid.start;
  double azimuth = clothoid.startAzimuth;
  for (const ChainPiece& piece : pieces) {
    for (int i = 0; i <= samplesPerPiece; ++i) {
      double t = piece.length * i / samplesPerPiece;
      PlanePoint chain = onArc(piece.start, azimuth, piece.curvature, t);
      PlanePoint design = clothoid.pointFrom(node, from, from + t);
      largest = std::max(largest, spread(chain, azimuth + piece.curvature * t, design,
                                         clothoid.azimuthAt(from + t), reach));
    }
    node = clothoid.pointFrom(node, from, from + piece.length);
    from += piece.length;
    azimuth += piece.curvature * piece.length;
  }
  return largest;
}

SpiralChain spiralChain(const Clothoid& clothoid, double tolerance, double reach, int maxPieces) {
  // A first guess from the largest turn away from the clothoid within an arc,
  // about a twelfth of the change of curvature over its length times its
  // length; the count is then raised until the chain keeps within.
  double rate = std::abs(clothoid.endCurvature - clothoid.startCurvature) / clothoid.length;
  double guess = rate == 0 ? 1.0 : clothoid.length / std::sqrt(12 * tolerance / (std::max(reach, 1.0) * rate));
  int count = std::clamp(static_cast<int>(std::floor(guess * 0.8)), 1, maxPieces);
  PlanePoint end = clothoid.pointAt(clothoid.length);
  for (; count <= maxPieces; ++count) {
    std::vector<ChainPiece> pieces = closedChain(clothoid, count, end);
    double deviation = chainDeviation(clothoid, pieces, reach);
    if (deviation <= tolerance) return {pieces, deviation};
  }
  return {};
}

}  // namespace landxml
