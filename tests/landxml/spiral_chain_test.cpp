// Clothoids as chains of arcs, read back the way ROUTEGEN's curve code reads
// arcs (radius point, PC, PT) and measured against the tests' own clothoid:
// within 1 mm at every station for offsets up to 30 m either side, tangent
// at every joint within one second of arc, joints at the design's stations,
// and no chain of fewer arcs would do.
#include "landxml/spiral_chain.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "landxml/reference_road.hpp"

namespace {

using landxml::ChainPiece;
using landxml::Clothoid;
using landxml_test::Pose;
using landxml_test::ReferenceRoad;
using routegen::PlanePoint;
using routegen::pi;

// The direction of travel at a point of an arc, from its radius point.
double travelAt(PlanePoint rp, PlanePoint at, int side) {
  return std::fmod(routegen::azimuthBetween(rp, at) + side * pi / 2 + 4 * pi, 2 * pi);
}

double turnBetween(double a, double b) { return std::abs(std::remainder(a - b, 2 * pi)); }

TEST(SpiralChain, KeepsWithinAMillimetreAtThirtyMetresWithTangentJoints) {
  struct Case {
    const char* name;
    double length, startCurvature, endCurvature;
  };
  const std::vector<Case> cases = {
      {"from a tangent into a right-hand arc", 80, 0, 1 / 300.0},
      {"out of a left-hand arc to a tangent", 80, -1 / 300.0, 0},
      {"between right-hand arcs, opening out", 60, 1 / 300.0, 1 / 800.0},
      {"between left-hand arcs, tightening", 60, -1 / 800.0, -1 / 250.0},
      {"a high-speed road's long spiral", 400, 0, 1 / 2500.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pose start{5000, 2000, 0.7};
    ReferenceRoad road(start, 0, {{c.length, c.startCurvature, c.endCurvature}});
    Clothoid clothoid{{start.northing, start.easting}, start.azimuth, c.length, c.startCurvature, c.endCurvature};
    landxml::SpiralChain chain = landxml::spiralChain(clothoid, 0.001, 30, 400);
    ASSERT_GE(chain.pieces.size(), 2u);
    EXPECT_LE(chain.deviation, 0.001);
    EXPECT_TRUE(landxml::spiralChain(clothoid, 0.001, 30, static_cast<int>(chain.pieces.size()) - 1).pieces.empty());

    double station = 0, worst = 0, previousDirection = start.azimuth;
    for (std::size_t i = 0; i < chain.pieces.size(); ++i) {
      const ChainPiece& piece = chain.pieces[i];
      ASSERT_NE(piece.curvature, 0);
      auto geometry = routegen::curveGeometryOf(1, -2, 3, piece.start, piece.center, piece.end);
      EXPECT_LE(turnBetween(travelAt(piece.center, piece.start, geometry.side), previousDirection), routegen::arcSecond)
          << "joint " << i;
      double radius = (geometry.r1 + geometry.r2) / 2;
      for (int k = 0; k <= 40; ++k) {
        double t = geometry.arcLength * k / 40;
        double a = routegen::azimuthBetween(piece.center, piece.start) + geometry.side * t / radius;
        for (double h : {-30.0, 30.0}) {
          double d = radius - geometry.side * h;
          Pose design = road.offset(station + t, h);
          worst = std::max(worst, std::hypot(piece.center.northing + d * std::cos(a) - design.northing,
                                             piece.center.easting + d * std::sin(a) - design.easting));
        }
      }
      station += geometry.arcLength;
      Pose joint = road.at(station);
      EXPECT_LE(std::hypot(piece.end.northing - joint.northing, piece.end.easting - joint.easting), 0.001)
          << "joint " << i + 1 << " lies off the design's point at its station";
      previousDirection = travelAt(piece.center, piece.end, geometry.side);
    }
    EXPECT_LE(worst, 0.001);
    EXPECT_GT(worst, 0.0005) << "a chain this close has more arcs than it needs";
    EXPECT_NEAR(station, c.length, 1e-6);
    EXPECT_LE(turnBetween(previousDirection, road.at(c.length).azimuth), routegen::arcSecond);
  }
}

// A long spiral keeps to the same limits with fewer arcs per metre than a
// short sharp one; at the centre line alone it takes about a third of them.
TEST(SpiralChain, TheOffsetsReachSetsHowManyArcs) {
  Clothoid sharp{{5000, 2000}, 0.0, 100, 0, 1 / 100.0};
  Clothoid gentle{{5000, 2000}, 0.0, 400, 0, 1 / 2500.0};
  std::size_t sharpArcs = landxml::spiralChain(sharp, 0.001, 30, 400).pieces.size();
  std::size_t centreArcs = landxml::spiralChain(sharp, 0.001, 0, 400).pieces.size();
  std::size_t gentleArcs = landxml::spiralChain(gentle, 0.001, 30, 400).pieces.size();
  EXPECT_GT(sharpArcs, 2 * centreArcs);
  EXPECT_LT(gentleArcs * 100 / 400, sharpArcs);
  EXPECT_TRUE(landxml::spiralChain(sharp, 0.001, 30, 10).pieces.empty());
}

}  // namespace
