// What makes a baseline unusable: the faults the elements of the baseline
// list are checked for, each with the entries it concerns. Thrown as
// AlignmentError; ROUTEGEN's shell and the tools word them.
#pragma once

#include <cstdint>
#include <variant>

namespace routegen {

// A baseline entry whose point the coordinate file does not hold (the entry
// as listed, with its sign).
struct UnusedBaselinePoint {
  std::int32_t entry = 0;
  bool operator==(const UnusedBaselinePoint&) const = default;
};

// The radius point to PC and to PT differ by more than the tolerance (the
// entries as listed, with their signs).
struct RadiiDoNotMatch {
  std::int32_t pc = 0;
  std::int32_t radiusPoint = 0;
  std::int32_t pt = 0;
  bool operator==(const RadiiDoNotMatch&) const = default;
};

// A radius point that ends the list: its curve has no PT.
struct CurveWithoutPt {
  std::int32_t radiusPoint = 0;
  bool operator==(const CurveWithoutPt&) const = default;
};

// The list begins with a radius point.
struct RadiusPointFirst {
  bool operator==(const RadiusPointFirst&) const = default;
};

using AlignmentFault = std::variant<UnusedBaselinePoint, RadiiDoNotMatch, CurveWithoutPt, RadiusPointFirst>;

struct AlignmentError {
  AlignmentFault fault;
};

}  // namespace routegen
