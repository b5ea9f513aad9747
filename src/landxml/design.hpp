// A road design as read from a LandXML file: its alignments with their
// horizontal elements, design profiles and station equations, the file's
// linear unit, and what else the file holds that a job does not carry.
//
// Points are northing, easting and an optional elevation, as LandXML writes
// them. A value that is absent or is not a number stays empty here; the
// element's `fault` then names the first such value, for the import's
// refusal, while listing the file still works.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace landxml {

struct DesignPoint {
  double northing = 0.0;
  double easting = 0.0;
  std::optional<double> elevation;
};

enum class ElementKind { line, arc, spiral, chain, irregularLine };
enum class Rotation { none, clockwise, counterClockwise };

// One element of CoordGeom, in the order of the road.
struct DesignElement {
  ElementKind kind = ElementKind::line;
  long line = 0;  // where it stands in the file
  std::optional<DesignPoint> start, center, end;
  Rotation rot = Rotation::none;
  std::optional<double> length, radius;
  std::string fault;  // the first value that is not what it should be, or empty
};

enum class ProfileKind { pvi, paraCurve, unsymParaCurve, circCurve };

// One entry of a ProfAlign: a PVI and the length of the vertical curve on it.
struct ProfileEntry {
  ProfileKind kind = ProfileKind::pvi;
  long line = 0;
  std::optional<double> station, elevation;
  std::optional<double> curveLength;  // ParaCurve only
  std::string fault;
};

struct DesignProfile {
  std::string name;
  long line = 0;
  std::vector<ProfileEntry> entries;
};

struct StationEquation {
  long line = 0;
  std::optional<double> station;  // where it changes the stationing
};

struct Alignment {
  std::string name;
  long line = 0;
  double staStart = 0.0;
  std::optional<double> length;  // as the file states it
  std::string fault;             // a staStart that is not a number
  std::vector<DesignElement> elements;
  std::vector<DesignProfile> profiles;  // ProfAlign only; ground lines are not designs
  std::vector<StationEquation> equations;
};

struct Design {
  std::string linearUnit;  // empty when the file names none
  std::vector<Alignment> alignments;
  std::vector<std::string> notCarried;  // kinds of content a job leaves behind, once each
};

const char* elementName(ElementKind kind);
const char* profileEntryName(ProfileKind kind);

}  // namespace landxml
