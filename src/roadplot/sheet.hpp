// The whole sheet: an A3 landscape page in millimetres with the plan, the
// profile below it when the job has one, and the title block in the bottom
// right corner.
#pragma once

#include <optional>
#include <string>

#include "roadplot/drawing.hpp"
#include "roadplot/layout.hpp"
#include "roadplot/profile_view.hpp"

namespace roadplot {

inline constexpr double sheetWidth = 420.0;
inline constexpr double sheetHeight = 297.0;

// Where the views go on the sheet.
struct SheetLayout {
  Box plan;
  Box titleBlock;
  std::optional<ProfileFrame> profile;
};
SheetLayout sheetLayout(const Drawing& drawing);

// The frame that fits the drawing's plan into its box.
PlanFrame planFrame(const Drawing& drawing, const Box& planBox);

// The standalone SVG 1.1 document of the drawing.
std::string drawingSvg(const Drawing& drawing);

}  // namespace roadplot
