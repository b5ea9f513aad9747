#include "roadplot/sheet.hpp"

#include <algorithm>

#include "roadplot/plan_view.hpp"
#include "roadplot/svg_writer.hpp"
#include "roadplot/title_block.hpp"

namespace roadplot {
namespace {

constexpr double edge = 10.0;            // the sheet's blank border
constexpr double planMargin = 14.0;      // inside the plan's frame, room for labels
constexpr double elevationGutter = 17.0; // left of the profile grid, for its elevation labels and axis title
constexpr double profileHeading = 8.0;   // above the profile grid
constexpr double stationGutter = 11.0;   // below the profile grid, for its station labels and axis title
constexpr double gap = 4.0;              // between the views and the title block

}  // namespace

SheetLayout sheetLayout(const Drawing& drawing) {
  SheetLayout layout;
  layout.titleBlock = {sheetWidth - edge - titleBlockWidth, sheetHeight - edge - titleBlockHeight, titleBlockWidth,
                       titleBlockHeight};
  double planBottom = layout.titleBlock.top - gap;
  if (!drawing.profile.empty()) {
    const double left = edge + elevationGutter;
    const double width = layout.titleBlock.left - gap - left;
    const double mostHeight = (sheetHeight - edge) * 0.4;
    ProfileFrame sized(drawing, left, 0, width, mostHeight);
    const double gridTop = sheetHeight - edge - stationGutter - sized.grid().height;
    layout.profile.emplace(drawing, left, gridTop, width, mostHeight);
    planBottom = std::min(planBottom, gridTop - profileHeading - gap);
  }
  layout.plan = {edge, edge, sheetWidth - 2 * edge, planBottom - edge};
  return layout;
}

PlanFrame planFrame(const Drawing& drawing, const Box& planBox) {
  return PlanFrame(planExtent(drawing), planBox, planMargin, drawing.millimetresPerUnit());
}

std::string drawingSvg(const Drawing& drawing) {
  const SheetLayout layout = sheetLayout(drawing);
  svg::Writer writer({{"width", svg::number(sheetWidth) + "mm"}, {"height", svg::number(sheetHeight) + "mm"},
                      {"viewBox", "0 0 " + svg::number(sheetWidth) + " " + svg::number(sheetHeight)}});
  writer.text("title", {}, titleLine(drawing.title));
  writer.element("rect", {{"x", 0.0}, {"y", 0.0}, {"width", sheetWidth}, {"height", sheetHeight}, {"fill", "white"}});
  const PlanFrame plan = planFrame(drawing, layout.plan);
  drawPlan(writer, drawing, plan);
  if (layout.profile) drawProfile(writer, drawing, *layout.profile);
  drawTitleBlock(writer, drawing, layout.titleBlock, plan, layout.profile ? &*layout.profile : nullptr);
  return writer.finish();
}

}  // namespace roadplot
