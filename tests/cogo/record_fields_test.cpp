#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cogo/record_blocks.hpp"
#include "routegen/coordinates/record_layout.hpp"

namespace {

// The records every program writes read back by the export's quick reader to
// the same fields: descriptions short, of 16 bytes, cut from longer, empty;
// numbers negative and -0.
TEST(RecordFields, TheQuickReaderGivesBackTheFieldsEveryProgramWrites) {
  const routegen::PointRecord points[] = {
      {1, 5000.731, 19999.5873, 100.001, "EP LEFT"},
      {2147483647, -0.0, -1e-300, routegen::noElevation, "SIXTEEN BYTES OK"},
      {7, 1.5, 2.5, 3.5, "SEVENTEEN BYTES!!"},
      {-1, 0.0, 0.0, routegen::noElevation, ""},
  };
  for (const routegen::PointRecord& point : points) {
    const routegen::RecordBytes usual = routegen::recordBuffer(point, point.number);
    const cogo::PointFields back = cogo::record_fields::of(usual.data());
    EXPECT_EQ(back.number, point.number);
    if (point.number == routegen::emptyRecordNumber) continue;
    EXPECT_EQ(std::memcmp(&back.northing, &point.northing, sizeof back.northing), 0);
    EXPECT_EQ(back.easting, point.easting);
    EXPECT_EQ(back.elevation, point.elevation);
    EXPECT_EQ(back.description, point.description.substr(0, routegen::descriptionLimit));
  }
}

}  // namespace
