// The title block in the sheet's bottom right corner: the job, its baseline
// lines, its start station, its profile, the unit, the scales and the date.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "roadplot/drawing.hpp"
#include "roadplot/layout.hpp"
#include "roadplot/profile_view.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {

inline constexpr double titleBlockWidth = 100.0;
inline constexpr double titleBlockHeight = 48.0;

// A sheet scale 1:N as the title block writes it: "1:4000", or, when the
// unit is not known, what one millimetre of the sheet is on the ground:
// "1 mm : 4 units".
std::string scaleText(double denominator, const Drawing& drawing);

// The rows of the block: what each says and its value.
std::vector<std::pair<std::string, std::string>> titleRows(const Drawing& drawing, const PlanFrame& plan,
                                                            const ProfileFrame* profile);

void drawTitleBlock(svg::Writer& writer, const Drawing& drawing, const Box& box, const PlanFrame& plan,
                    const ProfileFrame* profile);

}  // namespace roadplot
