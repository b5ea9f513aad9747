// The road a job stakes: the coordinate file that holds the baseline points
// and receives the new ones, the baseline list, the profile and the
// superelevation tables.
#pragma once

#include "routegen/alignment/baseline.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/profile/profile_table.hpp"
#include "routegen/profile/superelevation.hpp"

namespace routegen {

struct Road {
  CoordinateFile coordinates;
  BaselineList baseline;
  ProfileTable profile;
  SuperelevationTables superelevation;
};

}  // namespace routegen
