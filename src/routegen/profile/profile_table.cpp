// The PVI file: its acceptance test, the entry loader shared with the
// superelevation file, the validation run once at start-up and the coverage
// check of the road design export.
#include "routegen/profile/profile_table.hpp"

#include <string_view>

#include "common/console/stop.hpp"
#include "common/files/text_file.hpp"
#include "common/text/text_forms.hpp"

namespace routegen {

namespace {

constexpr std::size_t headerLength = 98;

using Rows = EntryTable<ProfileRow>;

// Station, elevation and vertical curve length of entry i.
double station(const Rows& t, int i) { return t[static_cast<std::size_t>(i)].station; }
double elevation(const Rows& t, int i) { return t[static_cast<std::size_t>(i)].elevation; }
double curveLength(const Rows& t, int i) { return t[static_cast<std::size_t>(i)].curveLength; }

// Characters first..last of a line, counted from 1.
bool charactersAre(std::string_view line, std::size_t first, std::string_view expected) {
  return line.size() >= first - 1 + expected.size() && line.substr(first - 1, expected.size()) == expected;
}

std::string negativeLengthMessage(double s) {
  return "Vertical curve at " + text::stationText(s) + " cannot have a negative length.";
}

// The first failing check of the entries after the first, or the empty text.
std::string checkFollowingEntries(const Rows& t, int n) {
  for (int q = 2; q <= n; ++q) {
    if (curveLength(t, q) < 0) return negativeLengthMessage(station(t, q));
    if (station(t, q) < station(t, q - 1)) {
      return "PVI stations " + text::stationText(station(t, q)) + " and " +
             text::stationText(station(t, q - 1)) + " are out of order.";
    }
    const double bvc = station(t, q) - curveLength(t, q) / 2.0;
    const double previousEvc = station(t, q - 1) + curveLength(t, q - 1) / 2.0;
    if (bvc < previousEvc) {
      return "Vertical curves are crossing between " + text::stationText(station(t, q - 1)) + " and " +
             text::stationText(station(t, q)) + ".";
    }
  }
  return {};
}

// The message of the first failing check, in the order the checks are made.
std::string validationMessage(const Rows& t, int n) {
  std::string message;
  if (curveLength(t, 1) < 0) message = negativeLengthMessage(station(t, 1));
  if (n < 2) message = "PVI file must have at least two entries.";
  if (message.empty()) message = checkFollowingEntries(t, n);
  if (message.empty()) {
    // A curve on the first or last entry would lack one of its two grades.
    if (curveLength(t, 1) != 0) {
      message = "Vertical curve at " + text::stationText(station(t, 1)) + " has no back grade.";
    } else if (curveLength(t, n) != 0) {
      message = "Vertical curve at " + text::stationText(station(t, n)) + " has no ahead grade.";
    }
  }
  return message;
}

}  // namespace

EntryFileAcceptance acceptEntryFile(std::string_view firstBytes) {
  EntryFileAcceptance result;
  const std::string_view contents = firstBytes.substr(0, acceptanceBytes);
  if (contents.empty()) return result;  // a file with no lines at all
  const std::size_t lineFeed = contents.find('\n');
  std::string_view line = contents.substr(0, lineFeed);
  if (!line.empty() && line.back() == '\r' && lineFeed != std::string::npos) line.remove_suffix(1);
  result.hasHeader = line.size() == headerLength && charactersAre(line, 9, "pvi");
  if (result.hasHeader) {
    if (!charactersAre(line, 24, "PVI FILE")) return result;
    result.dataStart = lineFeed == std::string::npos ? contents.size() : lineFeed + 1;
  }
  result.accepted = true;
  return result;
}

EntryFileAcceptance acceptEntryFile(files::TextStream& file) {
  const EntryFileAcceptance acceptance = acceptEntryFile(file.lookAhead(acceptanceBytes));
  if (acceptance.accepted) file.skip(acceptance.dataStart);
  return acceptance;
}

void validateProfile(ProfileTable& profile) {
  const int n = entryCount(profile.row);
  // A table filled without its end marker is closed after the last row it can
  // hold, so that every reader that walks to the marker stops inside it.
  profile.row[static_cast<std::size_t>(n + 1)].station = endMarker;
  const std::string message = validationMessage(profile.row, n);
  if (!message.empty()) throw console::Stop{console::exitError, true, true, {"ERROR", "", message}};
  profile.count = n;
}

ProfileTable readProfileFile(const std::string& path) {
  files::TextStream file = files::TextStream::openFile(path);
  if (!acceptEntryFile(file).accepted)
    throw console::Stop{console::exitError, false, false, {path + " is not an acceptable PVI file."}};
  ProfileTable profile;
  files::ItemReader items(std::move(file));
  loadEntryTable(items, profile.row);
  validateProfile(profile);
  return profile;
}

void checkProfileCoverage(const ProfileTable& profile, double startStation,
                          std::string& message, bool& ok) {
  const Rows& t = profile.row;
  const int n = profile.usableCount();
  const std::string start = text::stationText(startStation);
  message = "Error in .PVI file\n";
  if (station(t, n) < startStation) {
    message += "Profile ends before " + start + "\n";
    ok = false;
  }
  if (station(t, 1) > startStation) {
    message += "Profile must begin on or before " + start + "\n";
    ok = false;
  }
  // Only the first vertical drop after the start station is reported.
  for (int d = 2; d <= n; ++d) {
    if (station(t, d) == station(t, d - 1) && elevation(t, d) != elevation(t, d - 1) &&
        station(t, d) > startStation) {
      message += "Road file cannot have a vertical\ndrop in the profile.\n";
      ok = false;
      break;
    }
  }
}

}  // namespace routegen
