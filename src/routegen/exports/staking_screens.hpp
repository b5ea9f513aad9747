// What ROUTEGEN's screen shows while points are staked and stored.
#pragma once

#include <string_view>

#include "routegen/exports/session.hpp"
#include "routegen/staking/point_store.hpp"

namespace routegen {

// Each stored point's line; an odd station out of range ("STATION is out of
// range." with the bell, and a key wait); a curve the offset cannot reach
// ("Offset 450.00 to the right lies beyond the radius point" and "of the
// curve with RP -5 (radius 400.00).", with the bell, and a key wait).
class ScreenReport : public StakingReport {
 public:
  explicit ScreenReport(console::Console& screen) : screen_(screen) {}
  void pointStored(std::string_view line) override;
  void stationOutOfRange(double station) override;
  void offsetPastRadiusPoint(const BaselineElement& curve, double offset) override;

 private:
  console::Console& screen_;
};

// Stakes the request on the session's road from the place given, every point
// a new point of the coordinate file under the next point number, shown on
// the screen. Returns the place reached.
StakingPlace stakeAndStore(Session& session, const StakingRequest& request, StakingPlace from);

}  // namespace routegen
