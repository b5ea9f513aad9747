// The TDS menu and the road design export. The road design file gives the
// road as directions, lengths and grades from one starting point, which the
// export makes at the start station before it writes the sections.
#include "routegen/exports/road_design.hpp"

#include <cstdint>
#include <string>
#include <variant>

#include "common/console/dialogue.hpp"
#include "common/console/menu_entry.hpp"
#include "common/files/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/alignment/alignment_error.hpp"
#include "routegen/alignment/element.hpp"
#include "routegen/exports/export_lines.hpp"
#include "routegen/exports/point_list.hpp"
#include "routegen/exports/road_design_sections.hpp"
#include "routegen/exports/staking_screens.hpp"

namespace routegen {

namespace {

// The screen and the dispatch come from this one table.
constexpr console::MenuEntry<Session> tdsMenuEntries[] = {
    {'P', "P - Create a TDS point list", exportPointList},
    {'R', "R - Create a TDS road file", exportRoadDesign},
    {'E', "E - Exit to main menu", nullptr},
};

// One new point on the baseline at the start station; the user notes its
// number, since the data collector places the road by it.
void makeStartingPoint(Session& session) {
  const double s = session.parameters.startStation;
  stakeAndStore(session, {{TraversalMode::oddStation, s, s, 0}, session.parameters.offsets.onBaseline()}, {});
  console::Console& screen = session.console;
  screen.soundBell();
  screen.showLine("");
  screen.showLine("Record this starting point number.");
  console::pressAnyKey(screen);
  screen.showLine("");
}

void writeTangent(Session& session, files::TextFileWriter& file, const BaselineElement& tangent) {
  writeShown(session.console, file,
             "HL," + text::angleText(tangent.direction) + "," + text::compactText(tangent.length));
}

void writeCircularCurve(Session& session, files::TextFileWriter& file, const BaselineElement& curve) {
  writeShown(session.console, file,
             "HC," + text::angleText(curve.azimuthAtStart()) + "," + text::compactText(curve.meanRadius()) + "," +
                 text::compactText(curve.curve.arcLength) + "," + (curve.curve.side == 1 ? "R" : "L"));
}

// One record per element of the baseline, computed as staking computes it. A
// radius point that ends the list (a curve without PT) gets no record; any
// other fault of the baseline ends the program.
void writeHorizontalSection(Session& session, files::TextFileWriter& file) {
  const Alignment alignment = alignmentOf(session.road.coordinates, session.road.baseline, 0.0);
  writeShown(session.console, file, sectionLine("HR"));
  for (const BaselineElement& element : alignment.elements) {
    if (element.isCurve()) {
      writeCircularCurve(session, file, element);
    } else {
      writeTangent(session, file, element);
    }
  }
  if (alignment.fault && !std::holds_alternative<CurveWithoutPt>(*alignment.fault)) {
    throw AlignmentError{*alignment.fault};
  }
}

void writeTemplateSections(Session& session, files::TextFileWriter& file) {
  const std::string start = text::commaStationText(session.parameters.startStation);
  writeShown(session.console, file, sectionLine("XR"));
  writeShown(session.console, file, "RT," + start + ",TDS_RT");
  writeShown(session.console, file, sectionLine("XL"));
  writeShown(session.console, file, "LT," + start + ",TDS_LT");
}

void writeRoadDesignFile(Session& session, const std::string& name) {
  console::Console& screen = session.console;
  screen.clearScreen();
  files::TextFileWriter file(name);
  screen.showLine("TDS road design: " + name);
  screen.showLine("");
  screen.showLine("Starting point:");
  makeStartingPoint(session);
  writeHorizontalSection(session, file);
  writeVerticalSection(session, file);
  writeTemplateSections(session, file);
  writeSuperelevationSections(session, file);
  writeShown(screen, file, sectionLine("WR"));
  writeShown(screen, file, sectionLine("WL"));
  file.close();
}

}  // namespace

void tdsMenu(Session& session) {
  console::Console& screen = session.console;
  const char key = console::waitForOneOf(screen, console::menuKeys(tdsMenuEntries), [&] {
    screen.clearScreen();
    screen.showLine("MENU");
    screen.showLine("");
    for (const auto& entry : tdsMenuEntries) screen.showLine(entry.line);
    screen.showLine("");
    screen.showLine("Pick menu item");
  });
  console::runEntry(tdsMenuEntries, key, session);
}

void exportRoadDesign(Session& session) {
  const std::string name = console::askOutputFile(
      session.console, {.prompt = "Enter road design file name > ", .extension = ".rd5", .clearBeforeEachPrompt = true,
                        .moveToNextLine = true, .lineEndsAfterAnswer = 2, .emptyLineAfterOverwriteQuestion = true});
  if (!name.empty()) writeRoadDesignFile(session, name);
}

}  // namespace routegen
