// The Geodimeter Roadline file: the baseline's points, stations and radii.
#pragma once

namespace console { class TextFileWriter; }

namespace routegen {

struct ProgramState;

// "G - Geodimeter Roadline": walks the baseline with interval 0 and writes a
// record for every point the walk makes; stores no point.
void exportRoadline(ProgramState& state);

// The record of one point: "64=" with the signed radius on a curve (not for
// the first record), "80=" station, "37=" northing, "38=" easting, and on the
// last element of a curve the same three lines again once.
void writeRoadlineRecord(ProgramState& state, console::TextFileWriter& file, double northing,
                         double easting, double station);

}  // namespace routegen
