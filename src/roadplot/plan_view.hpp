// The plan view: the baseline's tangents and arcs, its points and radius
// points, the station ticks, the points of the coordinate file, a north
// arrow and a scale bar, fitted into its frame.
#pragma once

#include "roadplot/drawing.hpp"
#include "roadplot/layout.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {

// Points are labelled with their numbers while there are at most this many.
inline constexpr std::size_t mostLabelledPoints = 500;

void drawPlan(svg::Writer& writer, const Drawing& drawing, const PlanFrame& frame);

// The path of one baseline element on the page: "M start L end" for a
// tangent, "M PC A r r 0 large sweep PT" for a curve.
svg::Path elementPath(const PlanElement& element, const PlanFrame& frame);

}  // namespace roadplot
