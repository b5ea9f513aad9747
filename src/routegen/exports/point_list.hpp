// The TDS point list (".pl5"): the key points of the road, chained in order.
#pragma once

#include "routegen/exports/session.hpp"

namespace routegen {

// "P - Create a TDS point list": makes a point at every key station of the
// road (baseline points, BVCs, EVCs, a second point at a vertical drop) and
// lists each with a "PT," or "CR," line.
void exportPointList(Session& session);

}  // namespace routegen
