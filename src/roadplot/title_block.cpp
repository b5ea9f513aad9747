/*
 * Draws the title block from the top down: frame, heading, rule, then one line of text per row.
 * titleRows decides what the rows say and drawTitleBlock only places them. A null profile means a
 * sheet with the plan alone, which changes the heading and drops the profile's scales.
 */
#include "roadplot/title_block.hpp"

#include <cmath>

#include "common/text/text_forms.hpp"

namespace roadplot {
namespace {

constexpr double rowSize = 2.5;
constexpr double rowHeight = 4.0;
constexpr double headingSize = 3.5;
constexpr double valueColumn = 26.0;  // from the block's left side

std::string unitText(const Drawing& drawing) {
  if (drawing.unit == nullptr) return "not given";
  return std::string(drawing.unit->name) + " (" + std::string(drawing.unit->symbol) + ")";
}

}  // namespace

std::string scaleText(double denominator, const Drawing& drawing) {
  // Whole numbers: an exaggeration that is no round number gives a ratio
  // such as 1:1333.33, written 1:1333.
  if (drawing.unit != nullptr) return "1:" + svg::number(std::nearbyint(denominator));
  // The denominator counts millimetres of ground per millimetre of sheet, so this division is
  // right only when it was worked out with 1000 millimetres to a unit: 2500 gives "1 mm : 2.5
  // units".
  return "1 mm : " + svg::number(denominator / 1000) + " units";
}

std::vector<std::pair<std::string, std::string>> titleRows(const Drawing& drawing, const PlanFrame& plan,
                                                            const ProfileFrame* profile) {
  std::vector<std::pair<std::string, std::string>> rows{
      {"Job", drawing.title.job},
      {"Baseline", "sequence lines " + drawing.title.lines},
      {"Start station", text::stationText(drawing.title.startStation)},
  };
  // Depends on the title's text, not on the profile pointer that governs the scale rows below.
  if (!drawing.title.profile.empty()) rows.emplace_back("Profile", drawing.title.profile);
  rows.emplace_back("Unit", unitText(drawing));
  rows.emplace_back("Plan scale", scaleText(plan.scaleDenominator(), drawing));
  if (profile != nullptr) {
    rows.emplace_back("Profile scale", "H " + scaleText(profile->horizontalDenominator(), drawing));
    // The empty label marks a second line of the row above; drawTitleBlock then writes the value
    // alone.
    rows.emplace_back("", "V " + scaleText(profile->verticalDenominator(), drawing));
  }
  rows.emplace_back("Date", drawing.title.date);
  return rows;
}

void drawTitleBlock(svg::Writer& writer, const Drawing& drawing, const Box& box, const PlanFrame& plan,
                    const ProfileFrame* profile) {
  writer.open("g", {{"id", "title-block"}});
  writer.element("rect", {{"class", "frame"}, {"x", box.left}, {"y", box.top}, {"width", box.width},
                          {"height", box.height}, {"fill", "none"}, {"stroke", "black"}, {"stroke-width", 0.35}});
  // The rule lies 7 below the top and the first row's baseline 4 below that. With all nine rows
  // the last baseline is at 11 + 8 * 4 = 43, inside the block's height of 48; more than one
  // further row would run out of the frame.
  const double rule = box.top + headingSize + 3.5;
  writer.element("line", {{"x1", box.left}, {"y1", rule}, {"x2", box.right()}, {"y2", rule}, {"stroke", "black"},
                          {"stroke-width", 0.25}});
  writer.open("g", {{"font-family", "sans-serif"}, {"fill", "black"}});
  writer.text("text", {{"x", box.left + 2}, {"y", rule - 2}, {"font-size", headingSize}, {"font-weight", "bold"}},
              profile != nullptr ? "PLAN AND PROFILE" : "PLAN");
  writer.open("g", {{"font-size", rowSize}});
  double y = rule + rowHeight;
  for (const auto& [what, value] : titleRows(drawing, plan, profile)) {
    if (!what.empty()) writer.text("text", {{"x", box.left + 2}, {"y", y}, {"fill", "#404040"}}, what);
    writer.text("text", {{"x", box.left + valueColumn}, {"y", y}}, value);
    y += rowHeight;
  }
  // Closes the three groups from the inside out: font size, font family, then the block itself. A
  // group opened above needs its own close here, or what is drawn next would land inside the title
  // block.
  writer.close();
  writer.close();
  writer.close();
}

}  // namespace roadplot
