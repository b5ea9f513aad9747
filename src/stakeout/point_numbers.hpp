// The numbers of the staked points and the coordinate file that holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "routegen/coordinates/coordinate_file.hpp"
#include "stakeout/stake_points.hpp"

namespace stakeout {

// A direct-mode number this far beyond the end of the file or further is
// one that ROUTEGEN asks about before it stakes it.
inline constexpr std::int64_t farBeyondEnd = 50;

struct Numbering {
  std::optional<std::int64_t> firstPoint;  // none: the next after the file's last point
  bool allowGap = false;                   // a first point far beyond the end is taken
};

// Numbers the points one after another from the first point, as ROUTEGEN
// would, deciding where it would ask: a number that holds a point (a
// baseline point among them) is passed over, never written over; a number
// far beyond the end of a direct-mode file is refused unless allowGap, and so
// is one below its first point number. A refusal is a cli::Failure on the
// file, before anything is written.
void numberPoints(const routegen::CoordinateFile& file, const std::set<std::int32_t>& baseline, const Numbering& numbering,
                  std::vector<StakedPoint>& points);

// The file's bytes with the numbered points stored as ROUTEGEN stores them:
// in direct mode each at its own record, the gaps up to it filled with
// empty records; in scan mode appended; the header's last point number
// raised to cover them. A record cut short at the end is written over by
// the first record that reaches it.
std::string withPoints(std::string bytes, const routegen::CoordinateFile& file, const std::vector<StakedPoint>& points);

// The baseline's point numbers, which no staked point may take.
std::set<std::int32_t> baselineNumbers(const routegen::BaselineList& list);

}  // namespace stakeout
