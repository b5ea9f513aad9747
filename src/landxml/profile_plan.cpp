#include "landxml/profile_plan.hpp"

#include "common/cli/tool.hpp"
#include "common/text/text_forms.hpp"
#include "landxml/baseline_plan.hpp"
#include "landxml/number_text.hpp"
#include "landxml/routegen_checks.hpp"

namespace landxml {
namespace {

std::string profileLabel(const DesignProfile& profile) { return "ProfAlign " + profile.name; }

[[noreturn]] void refuseEntry(const ProfileEntry& entry, const std::string& fileName, const std::string& reason) {
  std::string at = entry.station ? " at " + text::stationText(*entry.station) : std::string();
  throw cli::Failure{fileName, profileEntryName(entry.kind) + at + ": " + reason, entry.line};
}

PviEntry entryOf(const ProfileEntry& entry, const std::string& fileName) {
  if (entry.kind == ProfileKind::circCurve || entry.kind == ProfileKind::unsymParaCurve) {
    refuseEntry(entry, fileName, "a PVI file holds only symmetric parabolic vertical curves (ParaCurve) and PVIs");
  }
  if (!entry.fault.empty()) refuseEntry(entry, fileName, entry.fault);
  return {*entry.station, *entry.elevation, entry.kind == ProfileKind::paraCurve ? *entry.curveLength : 0.0};
}

}  // namespace

std::vector<PviEntry> planProfile(const DesignProfile& profile, const std::string& fileName) {
  std::vector<PviEntry> entries;
  for (const ProfileEntry& entry : profile.entries) entries.push_back(entryOf(entry, fileName));
  if (entries.size() > maxPviEntries) {
    throw cli::Failure{fileName,
                       profileLabel(profile) + " has " + std::to_string(entries.size()) +
                           " entries; a PVI file holds at most " + std::to_string(maxPviEntries),
                       profile.line};
  }
  if (std::string refusal = profileRefusal(pviText(entries)); !refusal.empty()) {
    throw cli::Failure{fileName, profileLabel(profile) + ": " + refusal, profile.line};
  }
  return entries;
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
  if (entries.front().station > startStation + junctionTolerance) {
    gaps.push_back("the profile begins at " + text::stationText(entries.front().station) +
                   ", after the alignment's start at " + text::stationText(startStation));
  }
  if (entries.back().station < endStation - junctionTolerance) {
    gaps.push_back("the profile ends at " + text::stationText(entries.back().station) +
                   ", before the alignment's end at " + text::stationText(endStation));
  }
  return gaps;
}

}  // namespace landxml
