// The TDS menu and the road design export. The road design file gives the
// road as directions, lengths and grades from one starting point, which the
// export makes at the start station before it writes the sections.
#include "routegen/exports/road_design.hpp"

#include <cstdint>
#include <string>

#include "common/console/dialogue.hpp"
#include "common/console/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/geometry.hpp"
#include "routegen/alignment/traversal.hpp"
#include "routegen/exports/export_scope.hpp"
#include "routegen/exports/point_list.hpp"
#include "routegen/exports/road_design_sections.hpp"
#include "routegen/shell/menu_entry.hpp"
#include "routegen/shell/program_state.hpp"

namespace routegen {

namespace {

void backToMainMenu(ProgramState&) {}

// The screen and the dispatch come from this one table.
constexpr MenuEntry tdsMenuEntries[] = {
    {'P', "P - Create a TDS point list", exportPointList},
    {'R', "R - Create a TDS road file", exportRoadDesign},
    {'E', "E - Exit to main menu", backToMainMenu},
};

console::OutputFileLayout roadDesignLayout() {
  console::OutputFileLayout layout;
  layout.prompt = "Enter road design file name > ";
  layout.extension = ".rd5";
  layout.clearBeforeEachPrompt = true;
  layout.moveToNextLine = true;
  layout.lineEndsAfterAnswer = 2;
  layout.emptyLineAfterOverwriteQuestion = true;
  return layout;
}

// One new point on the baseline at the start station; the user notes its
// number, since the data collector places the road by it.
void makeStartingPoint(ProgramState& state) {
  const double s = state.parameters.startStation;
  state.traversal.mode = 'o';
  traverseBaseline(state, s, s, 0);
  console::Console& screen = state.console;
  screen.soundBell();
  screen.showLine("");
  screen.showLine("Record this starting point number.");
  console::pressAnyKey(screen);
  screen.showLine("");
}

void writeTangent(ProgramState& state, console::TextFileWriter& file, std::int32_t from, std::int32_t to) {
  writeShown(state, file,
             "HL," + text::angleText(azimuth(state.coordinates, from, to)) + "," +
                 text::compactText(pointDistance(state.coordinates, from, to)));
}

void writeCircularCurve(ProgramState& state, console::TextFileWriter& file, std::int32_t pc, std::int32_t rp,
                        std::int32_t pt) {
  const CurveGeometry curve = curveGeometry(state.coordinates, pc, rp, pt);
  // The direction of travel at the PC is at right angles to the radius.
  const double direction = azimuth(state.coordinates, rp, pc) + curve.side * pi / 2;
  writeShown(state, file,
             "HC," + text::angleText(direction) + "," + text::compactText((curve.r1 + curve.r2) / 2) + "," +
                 text::compactText(curve.arcLength) + "," + (curve.side == 1 ? "R" : "L"));
}

// One record per element of the baseline list. A radius point that ends the
// list (a curve without PT) gets no record.
void writeHorizontalSection(ProgramState& state, console::TextFileWriter& file) {
  const BaselineList& list = state.baseline;
  writeShown(state, file, sectionLine("HR"));
  std::int32_t p1 = list.at(1);
  std::int32_t p2 = list.at(2);
  std::int32_t p3 = 0;
  int k = 2;
  if (p2 < 0) p3 = list.at(k = 3);
  while (list.at(k) != 0) {
    if (p2 < 0) {
      writeCircularCurve(state, file, p1, p2, p3);
    } else {
      writeTangent(state, file, p1, p2);
    }
    ++k;
    if (list.at(k) != 0) {
      p1 = list.at(k - 1);
      p2 = list.at(k);
      if (p2 < 0) p3 = list.at(++k);
    }
  }
  state.traversal.currentElement = 1;
}

void writeTemplateSections(ProgramState& state, console::TextFileWriter& file) {
  const std::string start = text::commaStationText(state.parameters.startStation);
  writeShown(state, file, sectionLine("XR"));
  writeShown(state, file, "RT," + start + ",TDS_RT");
  writeShown(state, file, sectionLine("XL"));
  writeShown(state, file, "LT," + start + ",TDS_LT");
}

void writeRoadDesignFile(ProgramState& state, const std::string& name) {
  console::Console& screen = state.console;
  screen.clearScreen();
  console::TextFileWriter file(name);
  screen.showLine("TDS road design: " + name);
  screen.showLine("");
  screen.showLine("Starting point:");
  makeStartingPoint(state);
  writeHorizontalSection(state, file);
  writeVerticalSection(state, file);
  writeTemplateSections(state, file);
  writeSuperelevationSections(state, file);
  writeShown(state, file, sectionLine("WR"));
  writeShown(state, file, sectionLine("WL"));
  file.close();
}

}  // namespace

void tdsMenu(ProgramState& state) {
  console::Console& screen = state.console;
  for (;;) {
    screen.clearScreen();
    screen.showLine("MENU");
    screen.showLine("");
    for (const auto& entry : tdsMenuEntries) screen.showLine(entry.line);
    screen.showLine("");
    screen.showLine("Pick menu item");
    const char key = console::menuLetter(screen.waitForKey(), console::LetterCase::upper);
    for (const auto& entry : tdsMenuEntries) {
      if (entry.key == key) {
        entry.action(state);
        return;
      }
    }
  }
}

void exportRoadDesign(ProgramState& state) {
  ExportScope scope(state);
  scope.placeOnBaseline();
  state.traversal.elementStartStation = state.parameters.startStation;
  state.traversal.currentElement = 1;
  const std::string name = console::askOutputFile(state.console, roadDesignLayout());
  if (!name.empty()) writeRoadDesignFile(state, name);
}

}  // namespace routegen
