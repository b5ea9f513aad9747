// The PVI file: its acceptance test, the entry loader shared with the
// superelevation file, the validation run once at start-up and the coverage
// check of the road design export.
#include "routegen/profile/profile_table.hpp"

#include <optional>
#include <string_view>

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

ProfileError entryError(ProfileFault fault, const Rows& t, int q) {
  return ProfileError{fault, q, station(t, q), q > 1 ? station(t, q - 1) : 0.0};
}

// The first failing check of the entries after the first.
std::optional<ProfileError> checkFollowingEntries(const Rows& t, int n) {
  for (int q = 2; q <= n; ++q) {
    if (curveLength(t, q) < 0) return entryError(ProfileFault::negativeCurveLength, t, q);
    if (station(t, q) < station(t, q - 1)) return entryError(ProfileFault::stationsOutOfOrder, t, q);
    const double bvc = station(t, q) - curveLength(t, q) / 2.0;
    const double previousEvc = station(t, q - 1) + curveLength(t, q - 1) / 2.0;
    if (bvc < previousEvc) return entryError(ProfileFault::curvesCrossing, t, q);
  }
  return std::nullopt;
}

// The first failing check, in the order the checks are made.
std::optional<ProfileError> validationError(const Rows& t, int n) {
  if (n < 2) return ProfileError{ProfileFault::tooFewEntries};
  if (curveLength(t, 1) < 0) return entryError(ProfileFault::negativeCurveLength, t, 1);
  if (auto following = checkFollowingEntries(t, n)) return following;
  // A curve on the first or last entry would lack one of its two grades.
  if (curveLength(t, 1) != 0) return entryError(ProfileFault::noBackGrade, t, 1);
  if (curveLength(t, n) != 0) return entryError(ProfileFault::noAheadGrade, t, n);
  return std::nullopt;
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
  if (auto error = validationError(profile.row, n)) throw *error;
  profile.count = n;
}

ProfileTable readProfileFile(const std::string& path) {
  files::TextStream file = files::TextStream::openFile(path);
  if (!acceptEntryFile(file).accepted) throw ProfileError{ProfileFault::notAPviFile, 0, 0.0, 0.0, path};
  ProfileTable profile;
  files::ItemReader items(std::move(file));
  loadEntryTable(items, profile.row);
  try {
    validateProfile(profile);
  } catch (ProfileError& error) {
    error.file = path;
    throw;
  }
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
