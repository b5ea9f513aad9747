// The TDS menu and the TDS road design file (".rd5").
#pragma once

#include "routegen/exports/session.hpp"

namespace routegen {

// "T - TDS files": the point list ("P"), the road design file ("R") or back ("E").
void tdsMenu(Session& session);

// Makes the starting point at the start station, then writes the horizontal,
// vertical, template, superelevation and closing sections of the road.
void exportRoadDesign(Session& session);

}  // namespace routegen
