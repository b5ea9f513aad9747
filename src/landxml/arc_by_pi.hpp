// Arcs that a design gives by their PI instead of their centre.
#pragma once

#include <string>

#include "landxml/design.hpp"

namespace landxml {

// An arc given by Start, PI and End: its Center is set where the normals to
// the tangents Start-PI and PI-End meet. The reason it cannot be, or empty.
std::string centerFromPi(DesignElement& arc);

// An arc given by its PI and radius alone between two lines: its Start and
// End are set where it touches them, at its tangent distance from the PI,
// and the lines are cut back to them. The reason it cannot be, or empty.
std::string fitBetweenLines(DesignElement& before, DesignElement& arc, DesignElement& after);

}  // namespace landxml
