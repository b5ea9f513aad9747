// The vertical alignment and the superelevation of the road design file.
// Grades and rates are written in percent, lengths and stations along the
// road from the start station on.
#include "routegen/exports/road_design_sections.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/console/dialogue.hpp"
#include "common/files/text_file.hpp"
#include "common/text/text_forms.hpp"
#include "routegen/exports/export_lines.hpp"
#include "routegen/profile/elevation.hpp"

namespace routegen {

namespace {

std::string percentText(double fraction) { return text::compactText(fraction * 100); }

// ---- Vertical alignment ----

// The profile grade at a station, as the elevation lookup leaves it (none
// without elevations).
std::string gradeAt(Session& session, double station) {
  const Road& road = session.road;
  const StakingOffsets offsets = session.parameters.offsets.onBaseline();
  return percentText(elevationAt(road.profile, road.superelevation, offsets.vertical, station).grade);
}

void writeGrade(Session& session, files::TextFileWriter& file, double length, const std::string& grade) {
  writeShown(session.console, file, "VG," + text::compactText(length) + "," + grade);
}

void writeCurve(Session& session, files::TextFileWriter& file, double length, const std::string& begin,
                const std::string& end) {
  writeShown(session.console, file, "VC," + text::compactText(length) + "," + begin + "," + end);
}

// The coverage message laid out on the screen: every line followed by an
// empty one, except the first half of the vertical-drop text, whose second
// half follows directly.
void showCoverageMessage(console::Console& screen, const std::string& message) {
  constexpr std::string_view dropFirstHalf = "Road file cannot have a vertical";
  for (const std::string& line : files::splitLines(message)) {
    screen.showLine(line);
    if (line != dropFirstHalf) screen.showLine("");
  }
}

bool profileCoversStart(Session& session, const std::string& fileName) {
  std::string message;
  bool ok = true;
  checkProfileCoverage(session.road.profile, session.parameters.startStation, message, ok);
  if (ok) return true;
  console::Console& screen = session.console;
  screen.soundBell();
  screen.clearScreen();
  showCoverageMessage(screen, message);
  screen.showLine(fileName + " will have no profile.");
  console::pressAnyKey(screen);
  screen.clearScreen();
  return false;
}

// The grades and vertical curves from the start station to the last vertical
// curve; the grade after it is not written.
void writeVerticalRecords(Session& session, files::TextFileWriter& file) {
  const ProfileTable& profile = session.road.profile;
  const double s = session.parameters.startStation;
  const int n = profile.usableCount();
  int i = 2;
  while (i <= n && profile.rowAt(i).evc() <= s) ++i;
  if (i >= n) return;
  const ProfileRow& first = profile.rowAt(i);
  const std::string startGrade = gradeAt(session, s);
  if (first.bvc() > s) {
    writeGrade(session, file, first.bvc() - s, startGrade);
    if (first.curveLength != 0) writeCurve(session, file, first.curveLength, startGrade, gradeAt(session, first.evc()));
  } else {
    // The start lies on this vertical curve: only its part ahead is written.
    writeCurve(session, file, first.evc() - s, startGrade, gradeAt(session, first.evc()));
  }
  for (++i; i < n; ++i) {
    const ProfileRow& entry = profile.rowAt(i);
    const double previousEvc = profile.rowAt(i - 1).evc();
    const std::string beginGrade = gradeAt(session, entry.bvc());
    if (entry.bvc() > previousEvc) writeGrade(session, file, entry.bvc() - previousEvc, beginGrade);
    if (entry.curveLength != 0) writeCurve(session, file, entry.curveLength, beginGrade, gradeAt(session, entry.evc()));
  }
}

// ---- Superelevation ----

// One side's entries: station and rate of entry j, j = 1..count.
struct SideEntries {
  const EntryTable<SuperelevationRow>& rows;
  int count;
  double station(int j) const { return rows[static_cast<std::size_t>(j)].station; }
  double rate(int j) const { return rows[static_cast<std::size_t>(j)].rate; }
};

struct SideRecords {
  console::Console& screen;
  files::TextFileWriter& file;
  const char* code;  // "RS" or "LS"
  double endStation = 0.0;
  double endRate = 0.0;

  void write(double fromStation, double toStation, double fromRate, double toRate) {
    writeShown(screen, file,
               std::string(code) + "," + text::commaStationText(fromStation) + "," +
                   text::commaStationText(toStation) + "," + percentText(fromRate) + "," + percentText(toRate) +
                   ",0");
    endStation = toStation;
    endRate = toRate;
  }
};

// slopeDistance chooses the side for the rate at the start station: positive
// for the right side, negative for the left.
void writeSide(Session& session, files::TextFileWriter& file, const SideEntries& side, double slopeDistance,
               const char* sectionCode, const char* recordCode) {
  const double s = session.parameters.startStation;
  const int m = side.count;
  if (m <= 0 || !(side.station(m) > s)) return;
  writeShown(session.console, file, sectionLine(sectionCode));
  SideRecords records{session.console, file, recordCode};
  int q = 1;
  if (side.station(1) > s) {
    q = 2;
    records.write(side.station(1), side.station(q), side.rate(1), side.rate(q));
  } else {
    // The first record starts at the start station, at the rate there.
    while (!(side.station(q) > s)) ++q;
    const double startRate = superelevationRate(session.road.superelevation, slopeDistance, s);
    records.write(s, side.station(q), startRate, side.rate(q));
  }
  // A stretch of equal rates is left out, except the last, which closes the side.
  for (++q; q <= m; ++q) {
    if (side.rate(q) != side.rate(q - 1)) {
      records.write(side.station(q - 1), side.station(q), side.rate(q - 1), side.rate(q));
    } else if (q == m) {
      records.write(records.endStation, side.station(m), records.endRate, side.rate(m));
    }
  }
}

}  // namespace

void writeVerticalSection(Session& session, files::TextFileWriter& file) {
  writeShown(session.console, file, sectionLine("VR"));
  if (!session.road.profile.inUse) return;
  if (!profileCoversStart(session, file.name())) return;
  writeVerticalRecords(session, file);
}

void writeSuperelevationSections(Session& session, files::TextFileWriter& file) {
  const SuperelevationTables& tables = session.road.superelevation;
  if (!tables.available) return;
  const int rightCount = std::clamp(tables.rightCount, 0, maxEntries);
  const int leftCount = std::clamp(tables.leftCount, 0, maxEntries);
  writeSide(session, file, SideEntries{tables.right, rightCount}, 1.0, "SR", "RS");
  writeSide(session, file, SideEntries{tables.left, leftCount}, -1.0, "SL", "LS");
}

}  // namespace routegen
