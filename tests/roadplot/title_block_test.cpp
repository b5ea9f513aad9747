#include "roadplot/title_block.hpp"

#include <gtest/gtest.h>

#include "roadplot/example_drawing.hpp"
#include "roadplot/sheet.hpp"
#include "roadplot/svg_reading.hpp"

namespace {

using namespace roadplot_testing;
using Rows = std::vector<std::pair<std::string, std::string>>;

Rows rowsOf(const roadplot::Drawing& drawing) {
  const roadplot::SheetLayout layout = roadplot::sheetLayout(drawing);
  const roadplot::PlanFrame plan = roadplot::planFrame(drawing, layout.plan);
  return roadplot::titleRows(drawing, plan, layout.profile ? &*layout.profile : nullptr);
}

TEST(TitleBlock, TheJobItsScalesAndTheDate) {
  roadplot::Drawing drawing = exampleDrawing();
  EXPECT_EQ(rowsOf(drawing), (Rows{{"Job", "ROAD.cr5"},
                                   {"Baseline", "sequence lines 1-3"},
                                   {"Start station", "0+00.00"},
                                   {"Profile", "ROAD.PVI"},
                                   {"Unit", "meter (m)"},
                                   {"Plan scale", "1:4000"},
                                   {"Profile scale", "H 1:6000"},
                                   {"", "V 1:600"},
                                   {"Date", "2026-12-24"}}));
  // Every row is on the sheet, inside the block, the values in a column of their own.
  const pugi::xml_document document = parseSvg(roadplot::drawingSvg(drawing));
  const roadplot::Box block = roadplot::sheetLayout(drawing).titleBlock;
  std::vector<std::string> texts;
  for (const TextRoom& room : textRooms(document)) {
    if (!block.contains(room.box)) continue;
    texts.push_back(room.text);
  }
  EXPECT_EQ(texts.size(), 1 + 2 * 9 - 1u);  // the heading, and no name beside the second scale
  EXPECT_EQ(texts.front(), "PLAN AND PROFILE");
  EXPECT_EQ(texts.back(), "2026-12-24");

  // Feet, and an exaggeration that gives no whole ratio.
  drawing.unit = text::linearUnitNamed("foot");
  drawing.exaggeration = 3;
  const Rows feet = rowsOf(drawing);
  EXPECT_EQ(feet[4].second, "foot (ft)");
  const roadplot::ProfileFrame profile = *roadplot::sheetLayout(drawing).profile;
  EXPECT_EQ(feet[7].second, "V 1:" + svg::number(std::nearbyint(profile.horizontalDenominator() / 3)));
  EXPECT_NE(std::nearbyint(profile.horizontalDenominator() / 3), profile.horizontalDenominator() / 3);

  // No unit given: the scales say what a millimetre of the sheet is on the ground.
  drawing = exampleDrawing();
  drawing.unit = nullptr;
  drawing.profile.clear();
  drawing.title.profile.clear();
  const Rows plain = rowsOf(drawing);
  EXPECT_EQ(plain, (Rows{{"Job", "ROAD.cr5"},
                         {"Baseline", "sequence lines 1-3"},
                         {"Start station", "0+00.00"},
                         {"Unit", "not given"},
                         {"Plan scale", "1 mm : 4 units"},
                         {"Date", "2026-12-24"}}));
}

}  // namespace
