#include "roadplot/sheet.hpp"

#include "roadplot/plan_view.hpp"
#include "roadplot/svg_writer.hpp"

namespace roadplot {
namespace {

constexpr double edge = 10.0;            // the sheet's blank border
constexpr double titleHeight = 12.0;     // the title line above the plan
constexpr double planMargin = 14.0;      // inside the plan's frame, room for labels
constexpr double elevationGutter = 16.0; // left of the profile grid, for its elevation labels
constexpr double profileHeading = 8.0;   // above the profile grid
constexpr double stationGutter = 7.0;    // below the profile grid, for its station labels

}  // namespace

SheetLayout sheetLayout(const Drawing& drawing) {
  SheetLayout layout;
  const double top = edge + titleHeight;
  double planBottom = sheetHeight - edge;
  if (!drawing.profile.empty()) {
    const double left = edge + elevationGutter;
    const double width = sheetWidth - edge - left - 4;
    const double mostHeight = (sheetHeight - top) * 0.4;
    ProfileFrame sized(drawing, left, 0, width, mostHeight);
    const double gridTop = sheetHeight - edge - stationGutter - sized.grid().height;
    layout.profile.emplace(drawing, left, gridTop, width, mostHeight);
    planBottom = gridTop - profileHeading - 4;
  }
  layout.plan = {edge, top, sheetWidth - 2 * edge, planBottom - top};
  return layout;
}

PlanFrame planFrame(const Drawing& drawing, const Box& planBox) {
  return PlanFrame(planExtent(drawing), planBox, planMargin);
}

std::string drawingSvg(const Drawing& drawing) {
  const SheetLayout layout = sheetLayout(drawing);
  svg::Writer writer({{"width", svg::number(sheetWidth) + "mm"}, {"height", svg::number(sheetHeight) + "mm"},
                      {"viewBox", "0 0 " + svg::number(sheetWidth) + " " + svg::number(sheetHeight)}});
  writer.text("title", {}, drawing.title);
  writer.element("rect", {{"x", 0.0}, {"y", 0.0}, {"width", sheetWidth}, {"height", sheetHeight}, {"fill", "white"}});
  writer.text("text", {{"x", edge}, {"y", edge + 6}, {"font-family", "sans-serif"}, {"font-size", 5.0},
                       {"font-weight", "bold"}},
              drawing.title);
  drawPlan(writer, drawing, planFrame(drawing, layout.plan));
  if (layout.profile) drawProfile(writer, drawing, *layout.profile);
  return writer.finish();
}

}  // namespace roadplot
