// The point at a station and horizontal offset, and where it goes.
#pragma once

#include <cstdint>
#include <string>

#include "common/text/fixed_text.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/alignment/element.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/profile/elevation.hpp"

namespace console { class Console; }

namespace routegen {

// A point made at a station, before it is handed to the output.
struct StationPoint {
  double station = 0.0;
  double northing = 0.0;
  double easting = 0.0;
  double elevation = 0.0;
  text::FixedText description;  // e.g. "12+34.56\Rt5.00"
  Elevation profile{};          // the profile lookup that gave the elevation
  // Where the traversal made it: the element, and whether it is the
  // mid-curve point of a curve (made only for an output that wants it).
  const BaselineElement* element = nullptr;
  bool midCurve = false;
};

// Where the traversal's points go, and what that output needs from it.
class PointOutput {
 public:
  virtual ~PointOutput() = default;
  virtual void takePoint(StationPoint& point) = 0;
  // An odd station that lies outside the baseline.
  virtual void stationOutOfRange(double station) = 0;
  // A curve on which the offset lies beyond the radius point: it gets no
  // points. Told once for each curve a walk meets so.
  virtual void offsetPastRadiusPoint(const BaselineElement&, double) {}
  // The point at the middle of every curve that runs the short way.
  virtual bool wantsMidCurvePoints() const { return false; }
  // The profile entry from which the elevation of a point made in this mode
  // is searched.
  virtual int profileSearchFrom(TraversalMode) const { return 1; }
};

// The offset part of a description: |H| with two decimals, halves of a
// hundredth to the even hundredth: 5 gives "5.00", 0.125 gives "0.12".
std::string offsetText(double horizontalOffset);
void appendOffsetText(text::FixedText& out, double horizontalOffset);

// The description of a point: station text, "\Rt" or "\Lt", offset text;
// 1234.56 with H = 5 gives "12+34.56\Rt5.00".
std::string stationDescription(double station, double horizontalOffset);
void appendStationDescription(text::FixedText& out, double station, double horizontalOffset);

// The point at a station: its position, the elevation found for it and its
// description.
StationPoint makeStationPoint(double station, PlanePoint position, double horizontalOffset,
                              const Elevation& profile);

// "STATION is out of range." with the bell, and a key wait.
void showOutOfRange(console::Console& screen, double station);

// "Offset 450.00 to the right lies beyond the radius point" and "of the curve
// with RP -5 (radius 400.00).", with the bell, and a key wait.
void showOffsetPastRadiusPoint(console::Console& screen, const BaselineElement& curve, double offset);

// The last steps of storing a point once its number is settled: write it
// under the next point number into the slot, show its screen line, count the
// number. The record and the line are kept from one point to the next, so
// that storing a point costs no allocation.
class PointStore {
 public:
  PointStore(console::Console& screen, CoordinateFile& file, std::int32_t& nextPointNumber)
      : screen_(screen), file_(file), next_(nextPointNumber) {}
  void store(const PointSlot& slot, const StationPoint& point);

 private:
  console::Console& screen_;
  CoordinateFile& file_;
  std::int32_t& next_;
  PointRecord record_;
  text::FixedText line_;
};

// The normal output: every point a new point of the coordinate file, its
// number allocated first (asking the questions where it must); an odd
// station out of range is reported.
class StoringOutput : public PointOutput {
 public:
  StoringOutput(console::Console& screen, PointNumberQuestions& questions, CoordinateFile& file,
                const BaselineList& baseline, std::int32_t& nextPointNumber)
      : screen_(screen),
        questions_(questions),
        file_(file),
        baseline_(baseline),
        next_(nextPointNumber),
        store_(screen, file, nextPointNumber) {}
  void takePoint(StationPoint& point) override;
  void stationOutOfRange(double station) override { showOutOfRange(screen_, station); }
  void offsetPastRadiusPoint(const BaselineElement& curve, double offset) override {
    showOffsetPastRadiusPoint(screen_, curve, offset);
  }

 private:
  console::Console& screen_;
  PointNumberQuestions& questions_;
  CoordinateFile& file_;
  const BaselineList& baseline_;
  std::int32_t& next_;
  PointStore store_;
};

}  // namespace routegen
