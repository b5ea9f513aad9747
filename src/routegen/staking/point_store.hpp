// Storing the points of a walk as new points of the coordinate file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/text/fixed_text.hpp"
#include "routegen/alignment/baseline.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/point_numbers.hpp"
#include "routegen/staking/station_point.hpp"

namespace routegen {

// What the surveyor is told while points are staked; ROUTEGEN shows it on
// its screen.
class StakingReport {
 public:
  virtual ~StakingReport() = default;
  // The line of a point just stored: its number, two blanks, its description.
  virtual void pointStored(std::string_view line) = 0;
  // An odd station that lies outside the baseline.
  virtual void stationOutOfRange(double station) = 0;
  // A curve whose radius point the offset reaches: its points are not made.
  virtual void offsetPastRadiusPoint(const BaselineElement& curve, double offset) = 0;
};

// The last steps of storing a point once its number is settled: write it
// under the next point number into the slot, report its line, count the
// number. The line is kept from one point to the next, so that storing a
// point costs no allocation.
class PointStore {
 public:
  PointStore(StakingReport& report, CoordinateFile& file, std::int32_t& nextPointNumber)
      : report_(report), file_(file), next_(nextPointNumber) {}
  void store(const PointSlot& slot, const StationPoint& point);
  // The same for a point the file appends as its next one (appendsNext),
  // whose number needs no allocation.
  void append(const StationPoint& point);

 private:
  static PointFields fieldsFor(std::int32_t number, const StationPoint& point);
  // The point is stored: its line reported, the next number counted.
  void stored(const StationPoint& point);
  // The digits of the point number in the line: the number after the last
  // one shown is counted on in the digits themselves.
  void setNumberDigits(std::int32_t number);

  StakingReport& report_;
  CoordinateFile& file_;
  std::int32_t& next_;
  text::FixedText line_;
  std::array<char, 12> numberDigits_{};
  std::size_t numberDigitCount_ = 0;
  std::int32_t shownNumber_ = 0;  // the number numberDigits_ holds; 0 before the first
};

// The normal output: every point a new point of the coordinate file, its
// number allocated first (asking the questions where it must); an odd
// station out of range is reported.
class StoringOutput : public PointOutput {
 public:
  StoringOutput(PointNumberQuestions& questions, StakingReport& report, CoordinateFile& file,
                const BaselineList& baseline, std::int32_t& nextPointNumber)
      : questions_(questions), report_(report), file_(file), baseline_(baseline), next_(nextPointNumber),
        store_(report, file, nextPointNumber) {}
  void takePoint(StationPoint& point) override;
  void stationOutOfRange(double station) override { report_.stationOutOfRange(station); }
  void offsetPastRadiusPoint(const BaselineElement& curve, double offset) override {
    report_.offsetPastRadiusPoint(curve, offset);
  }

 private:
  PointNumberQuestions& questions_;
  StakingReport& report_;
  CoordinateFile& file_;
  const BaselineList& baseline_;
  std::int32_t& next_;
  PointStore store_;
};

}  // namespace routegen
