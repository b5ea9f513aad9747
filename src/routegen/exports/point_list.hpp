// The TDS point list (".pl5"): the key points of the road, chained in order.
#pragma once

#include <cstdint>

namespace console { class TextFileWriter; }

namespace routegen {

struct ProgramState;
struct StationPoint;

// "P - Create a TDS point list": makes a point at every key station of the
// road (baseline points, BVCs, EVCs, a second point at a vertical drop) and
// lists each with a "PT," or "CR," line.
void exportPointList(ProgramState& state);

// What the list writer keeps from one point to the next.
struct PointListRecords {
  explicit PointListRecords(console::TextFileWriter& listFile) : file(listFile) {}
  console::TextFileWriter& file;
  bool curveRecords = true;          // false while the extra point of a vertical drop is made
  std::int32_t previousPoint = 0;    // number of the point listed last
  double previousGrade = 0.0;        // profile grade at that point
};

// The list line of the point about to be stored under the next point number
// (already allocated); the grade and vertical-curve flag of the point's
// elevation lookup describe it.
void writePointListRecord(ProgramState& state, PointListRecords& records, const StationPoint& point);

}  // namespace routegen
