#include "landxml/profile_plan.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/cli/tool.hpp"
#include "common/text/text_forms.hpp"
#include "landxml/number_text.hpp"
#include "landxml/routegen_checks.hpp"
#include "landxml/vertical_curves.hpp"

namespace landxml {
namespace {

// The profile's limits in metres: how far a parabola may lie from the
// design's curve, how far a profile may stop short of the road's end to be
// closed, and the overlap of two ParaCurves that is only rounding.
constexpr double curveTolerance = 0.001;
constexpr double shortfallTolerance = 0.001;
constexpr double roundingOverlap = 1e-6;

std::string profileLabel(const DesignProfile& profile) { return "ProfAlign " + profile.name; }

[[noreturn]] void refuseEntry(const ProfileEntry& entry, const std::string& fileName, const std::string& reason) {
  std::string at = entry.station ? " at " + text::stationText(*entry.station) : std::string();
  throw cli::Failure{fileName, profileEntryName(entry.kind) + at + ": " + reason, entry.line};
}

PviEntry entryOf(const ProfileEntry& entry, const std::string& fileName) {
  if (entry.kind == ProfileKind::unsymParaCurve) {
    refuseEntry(entry, fileName, "a PVI file holds only symmetric vertical curves (ParaCurve, CircCurve) and PVIs");
  }
  if (!entry.fault.empty()) refuseEntry(entry, fileName, entry.fault);
  return {*entry.station, *entry.elevation, entry.curveLength.value_or(0.0)};
}

std::string millimetres(double value, double unitsPerMetre) {
  double mm = value / unitsPerMetre * 1000;
  return mm > 0 && mm < 0.0005 ? "less than 0.001 mm" : fixedText(mm, 3) + " mm";
}

// The design's curve at entry q, with the grades of its neighbours (none at
// the ends of the profile, which ROUTEGEN's check refuses for a curve).
std::optional<VerticalCurve> designCurve(const DesignProfile& profile, const std::vector<PviEntry>& entries,
                                         std::size_t q) {
  if (q == 0 || q + 1 >= entries.size() || entries[q].curveLength <= 0) return std::nullopt;
  const PviEntry &before = entries[q - 1], &at = entries[q], &after = entries[q + 1];
  if (at.station <= before.station || after.station <= at.station) return std::nullopt;
  VerticalCurve curve;
  curve.station = at.station;
  curve.elevation = at.elevation;
  curve.backGrade = (at.elevation - before.elevation) / (at.station - before.station);
  curve.aheadGrade = (after.elevation - at.elevation) / (after.station - at.station);
  curve.length = at.curveLength;
  const ProfileEntry& given = profile.entries[q];
  if (given.kind == ProfileKind::circCurve) {
    curve.circular = true;
    curve.radius = given.radius ? std::abs(*given.radius) : circleRadiusFor(curve);
  }
  return curve;
}

// Circular curves become parabolas of their length, when close enough.
void parabolasForCircles(const DesignProfile& profile, ProfilePlan& plan, const std::string& fileName,
                         double unitsPerMetre) {
  for (std::size_t q = 0; q < plan.entries.size(); ++q) {
    if (profile.entries[q].kind != ProfileKind::circCurve) continue;
    std::optional<VerticalCurve> curve = designCurve(profile, plan.entries, q);
    if (!curve) continue;  // at an end of the profile: ROUTEGEN's check says why
    double apart = parabolaDeparture(*curve, curve->length);
    if (apart > curveTolerance * unitsPerMetre) {
      refuseEntry(profile.entries[q], fileName,
                  "the parabola of its length lies up to " + millimetres(apart, unitsPerMetre) +
                      " from the circular curve (more than 1 mm); a PVI file holds only parabolas");
    }
    plan.notes.push_back("CircCurve at " + text::stationText(curve->station) + " (line " +
                         std::to_string(profile.entries[q].line) + "): a parabola of length " +
                         exactText(curve->length) + ", at most " + millimetres(apart, unitsPerMetre) +
                         " from the circle");
  }
}

bool crossing(const PviEntry& a, const PviEntry& b) { return b.station - b.curveLength / 2 < a.station + a.curveLength / 2; }

// Two curves that overlap, shortened to touch: the overlap is shared out so
// that the farther of the two from its design is as near as it can be, and
// the lengths are then brought down to the last digit until ROUTEGEN's
// comparison finds them touching.
void shortenToTouch(const DesignProfile& profile, ProfilePlan& plan, std::size_t q, const std::string& fileName,
                    double unitsPerMetre) {
  PviEntry &a = plan.entries[q - 1], &b = plan.entries[q];
  double overlap = (a.station + a.curveLength / 2) - (b.station - b.curveLength / 2);
  bool circles = profile.entries[q - 1].kind == ProfileKind::circCurve || profile.entries[q].kind == ProfileKind::circCurve;
  if (!circles && overlap >= roundingOverlap * unitsPerMetre) return;  // a real crossing: ROUTEGEN's check says so
  std::optional<VerticalCurve> first = designCurve(profile, plan.entries, q - 1);
  std::optional<VerticalCurve> second = designCurve(profile, plan.entries, q);
  if (!first || !second) return;
  auto departure = [](const VerticalCurve& curve, double cut) { return parabolaDeparture(curve, curve.length - 2 * cut); };
  double low = 0, high = overlap;  // the part of the overlap the first curve gives up
  for (int i = 0; i < 100; ++i) {
    double middle = (low + high) / 2;
    if (departure(*first, middle) < departure(*second, overlap - middle)) low = middle;
    else high = middle;
  }
  double cut = (low + high) / 2;
  double worst = std::max(departure(*first, cut), departure(*second, overlap - cut));
  if (worst > curveTolerance * unitsPerMetre) {
    refuseEntry(profile.entries[q], fileName,
                "it overlaps the vertical curve before it by " + millimetres(overlap, unitsPerMetre) +
                    ", and shortened to touch they would lie up to " + millimetres(worst, unitsPerMetre) +
                    " from the design (more than 1 mm)");
  }
  a.curveLength = std::max(0.0, a.curveLength - 2 * cut);
  b.curveLength = std::max(0.0, b.curveLength - 2 * (overlap - cut));
  while (crossing(a, b)) {
    a.curveLength = std::nextafter(a.curveLength, 0.0);
    if (crossing(a, b)) b.curveLength = std::nextafter(b.curveLength, 0.0);
  }
  plan.notes.push_back("vertical curves at " + text::stationText(a.station) + " and " + text::stationText(b.station) +
                       " overlapped by " + millimetres(overlap, unitsPerMetre) + ": shortened to touch, at most " +
                       millimetres(worst, unitsPerMetre) + " from the design");
}

// Carries the first or last grade to the road's end when the profile stops
// at most a millimetre short of it.
void closeEnds(ProfilePlan& plan, const ProfileReach& reach) {
  std::vector<PviEntry>& entries = plan.entries;
  if (entries.size() < 2) return;
  double limit = shortfallTolerance * reach.unitsPerMetre;
  auto carry = [&](PviEntry& end, const PviEntry& next, double station, const char* which) {
    double grade = next.station == end.station ? 0.0 : (next.elevation - end.elevation) / (next.station - end.station);
    double shortfall = std::abs(station - end.station);
    plan.notes.push_back(std::string("the profile ") + which + " " + millimetres(shortfall, reach.unitsPerMetre) +
                         " inside the road: its " + (which[0] == 'b' ? "first" : "last") + " grade carried to " +
                         text::stationText(station));
    end.elevation += grade * (station - end.station);
    end.station = station;
  };
  PviEntry& first = entries.front();
  if (first.curveLength == 0 && first.station > reach.startStation && first.station - reach.startStation <= limit) {
    carry(first, entries[1], reach.startStation, "began");
  }
  PviEntry& last = entries.back();
  if (last.curveLength == 0 && last.station < reach.endStation && reach.endStation - last.station <= limit) {
    carry(last, entries[entries.size() - 2], reach.endStation, "ended");
  }
}

// The elevation of the profile at a station on a grade between two of its
// entries; none where a vertical curve lies (or outside the profile).
std::optional<double> gradeElevation(const std::vector<PviEntry>& entries, double station) {
  for (std::size_t q = 0; q + 1 < entries.size(); ++q) {
    const PviEntry &a = entries[q], &b = entries[q + 1];
    if (station < a.station || station > b.station) continue;
    if (station < a.station + a.curveLength / 2 || station > b.station - b.curveLength / 2) return std::nullopt;
    if (b.station == a.station) return a.elevation;
    return a.elevation + (b.elevation - a.elevation) * (station - a.station) / (b.station - a.station);
  }
  return std::nullopt;
}

// A profile stationed without the road's equations (as the running length
// from staStart) is told by its end: nearer the road's internal end than its
// stationed one. Its stations then move onto the equations' stationing, with
// the elevation at each equation given on both sides of it, so that the
// grades run on as the design has them.
void stationAsTheRoad(const DesignProfile& profile, ProfilePlan& plan, const ProfileReach& reach,
                      const std::string& fileName) {
  if (reach.shifts.empty() || plan.entries.empty()) return;
  double last = plan.entries.back().station;
  if (!(std::abs(last - reach.internalEndStation) < std::abs(last - reach.endStation))) return;
  std::vector<PviEntry> moved;
  std::size_t next = 0;
  std::vector<StationShift> before;
  for (const StationShift& shift : reach.shifts) {
    for (; next < plan.entries.size() && plan.entries[next].station <= shift.internal; ++next) {
      moved.push_back(plan.entries[next]);
      moved.back().station = stationAhead(before, moved.back().station);
    }
    if (shift.internal > plan.entries.front().station && shift.internal < last) {
      std::optional<double> elevation = gradeElevation(plan.entries, shift.internal);
      if (!elevation) {
        throw cli::Failure{fileName,
                           profileLabel(profile) + ": a vertical curve spans the station equation at internal station " +
                               exactText(shift.internal) + "; a PVI file cannot hold it across the jump",
                           profile.line};
      }
      moved.push_back({stationAhead(before, shift.internal), *elevation, 0.0});
      moved.push_back({shift.ahead, *elevation, 0.0});
    }
    before.push_back(shift);
  }
  for (; next < plan.entries.size(); ++next) {
    moved.push_back(plan.entries[next]);
    moved.back().station = stationAhead(before, moved.back().station);
  }
  plan.entries = moved;
  plan.notes.push_back("the profile's stations run on without the station equations (to " + text::stationText(last) +
                       "): moved onto the road's stations, the grade's elevation given on both sides of each equation");
}

ProfilePlan plan(const DesignProfile& profile, const std::string& fileName, const ProfileReach* reach) {
  ProfilePlan result;
  for (const ProfileEntry& entry : profile.entries) result.entries.push_back(entryOf(entry, fileName));
  if (result.entries.size() > maxPviEntries) {
    throw cli::Failure{fileName,
                       profileLabel(profile) + " has " + std::to_string(result.entries.size()) +
                           " entries; a PVI file holds at most " + std::to_string(maxPviEntries),
                       profile.line};
  }
  double unitsPerMetre = reach ? reach->unitsPerMetre : 1.0;
  parabolasForCircles(profile, result, fileName, unitsPerMetre);
  for (std::size_t q = 1; q < result.entries.size(); ++q) {
    if (crossing(result.entries[q - 1], result.entries[q])) shortenToTouch(profile, result, q, fileName, unitsPerMetre);
  }
  if (reach) {
    stationAsTheRoad(profile, result, *reach, fileName);  // after the curves, which read the file's entries by place
    closeEnds(result, *reach);
  }
  if (std::string refusal = profileRefusal(pviText(result.entries)); !refusal.empty()) {
    throw cli::Failure{fileName, profileLabel(profile) + ": " + refusal, profile.line};
  }
  return result;
}

// Station texts of a and b with as many decimals as it takes to tell them
// apart (two at least, at most six).
std::pair<std::string, std::string> distinctStations(double a, double b) {
  for (int places = 2; places < 6; ++places) {
    std::string first = stationTextWithPlaces(a, places), second = stationTextWithPlaces(b, places);
    if (first != second) return {first, second};
  }
  return {stationTextWithPlaces(a, 6), stationTextWithPlaces(b, 6)};
}

}  // namespace

ProfileReach profileReach(const BaselinePlan& plan, double unitsPerMetre) {
  return {plan.baselines.front().startStation, std::max(plan.endStation, plan.measuredEndStation), unitsPerMetre,
          plan.internalEndStation, plan.shifts};
}

ProfilePlan planProfile(const DesignProfile& profile, const std::string& fileName, const ProfileReach& reach) {
  return plan(profile, fileName, &reach);
}

ProfilePlan planProfile(const DesignProfile& profile, const std::string& fileName) {
  return plan(profile, fileName, nullptr);
}

std::string pviText(const std::vector<PviEntry>& entries) {
  std::string text;
  for (const PviEntry& entry : entries) {
    text += exactText(entry.station) + ',' + exactText(entry.elevation) + ',' + exactText(entry.curveLength) + "\r\n";
  }
  return text;
}

std::vector<std::string> coverageGaps(const std::vector<PviEntry>& entries, double startStation, double endStation) {
  std::vector<std::string> gaps;
  if (entries.empty()) return gaps;
  if (entries.front().station > startStation) {
    auto [profile, road] = distinctStations(entries.front().station, startStation);
    gaps.push_back("the profile begins at " + profile + ", after the alignment's start at " + road);
  }
  if (entries.back().station < endStation) {
    auto [profile, road] = distinctStations(entries.back().station, endStation);
    gaps.push_back("the profile ends at " + profile + ", before the alignment's end at " + road);
  }
  return gaps;
}

}  // namespace landxml
