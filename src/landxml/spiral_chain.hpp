// A clothoid transition and the chain of circular arcs that stands in for it
// on a baseline of lines and arcs.
//
// Curvatures are signed: positive turns clockwise (the azimuth grows along
// the road), negative counter-clockwise. Azimuths are radians clockwise from
// north, as everywhere in the alignment code.
#pragma once

#include <vector>

#include "routegen/alignment/geometry.hpp"

namespace landxml {

// Curvature changes linearly with the length along it, from startCurvature
// at its start to endCurvature after `length`.
struct Clothoid {
  routegen::PlanePoint start;
  double startAzimuth = 0.0;
  double length = 0.0;
  double startCurvature = 0.0;
  double endCurvature = 0.0;

  double azimuthAt(double s) const;
  double curvatureAt(double s) const;
  // The point at length s from the start (the integral of the direction).
  routegen::PlanePoint pointAt(double s) const;
  // The point at length `to`, from the known point at length `from`.
  routegen::PlanePoint pointFrom(routegen::PlanePoint at, double from, double to) const;
};

// The clothoid from `start` through `end` with these curvatures and length,
// turned so that its chord runs from start to end. chordError is how far the
// end it reaches lies from `end` (along the chord: the rest is turned away).
struct PlacedClothoid {
  Clothoid clothoid;
  double chordError = 0.0;
};
PlacedClothoid placeClothoid(routegen::PlanePoint start, routegen::PlanePoint end, double length,
                             double startCurvature, double endCurvature);

// One piece of the chain: an arc of the given signed curvature, or a line
// when the curvature is 0.
struct ChainPiece {
  routegen::PlanePoint start, center, end;
  double curvature = 0.0;
  double length = 0.0;
};

struct SpiralChain {
  std::vector<ChainPiece> pieces;
  // The largest distance between a point of the chain and the clothoid's
  // point at the same length along them and the same offset, for every offset
  // up to the reach either side.
  double deviation = 0.0;
};

// The chain of the fewest arcs of equal length that keeps within `tolerance`
// of the clothoid for offsets up to `reach`: the arcs' joints lie at the
// clothoid's lengths, every joint is tangent, and the chain ends tangent to
// the clothoid at its end. An empty chain when no chain of at most
// `maxPieces` arcs keeps within it.
SpiralChain spiralChain(const Clothoid& clothoid, double tolerance, double reach, int maxPieces);

// The deviation of a chain from the clothoid (as SpiralChain::deviation).
double chainDeviation(const Clothoid& clothoid, const std::vector<ChainPiece>& pieces, double reach);

}  // namespace landxml
