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
  std::optional<DesignPoint> start, center, end, pi;
  Rotation rot = Rotation::none;
  std::optional<double> length, radius;
  // A spiral's radii at its start and end, positive; infinity for INF (the
  // end that meets a tangent). Its spiType, as written.
  std::optional<double> radiusStart, radiusEnd;
  std::string spiralType;
  std::string fault;  // the first value that is not what it should be, or empty
};

enum class ProfileKind { pvi, paraCurve, unsymParaCurve, circCurve };

// One entry of a ProfAlign: a PVI and the length of the vertical curve on it.
struct ProfileEntry {
  ProfileKind kind = ProfileKind::pvi;
  long line = 0;
  std::optional<double> station, elevation;
  std::optional<double> curveLength;  // ParaCurve and CircCurve
  std::optional<double> radius;       // CircCurve, as written (some sign it)
  std::string fault;
};

struct DesignProfile {
  std::string name;
  long line = 0;
  std::vector<ProfileEntry> entries;
};

// At the place of internal station `internal` (staStart plus the running
// length) the stationing jumps from `back` to `ahead`. Either of internal and
// back may be missing in a file.
struct StationEquation {
  long line = 0;
  std::optional<double> internal, back, ahead;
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
// How many of the linear unit make a metre (1 for a unit it does not know).
double unitsPerMetre(const std::string& linearUnit);
const char* profileEntryName(ProfileKind kind);

}  // namespace landxml
