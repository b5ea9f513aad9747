/*
 * Checks the writer that makes a whole coordinate file at once from a header text, a mode and a
 * list of records. One test compares a direct-mode file with the fixture's, the other reads single
 * fields of a scan-mode file.
 */
#include "routegen/coordinates/new_coordinate_file.hpp"

#include <string>

#include <gtest/gtest.h>

#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::FixturePoint;

class NewCoordinateFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  testing_support::TempFolder folder_;
};

// The same bytes as the independent fixture writer makes for the same file.
TEST_F(NewCoordinateFileTest, DirectModeFileMatchesTheFixtureByteForByte) {
  routegen::NewCoordinateFile file;
  file.headerText = testing_support::fixtureHeaderLead();
  file.firstPointNumber = 10;
  // Direct mode places points by position, so the missing point 11 needs its own record numbered
  // -1; the fixture fills that gap itself. The last number, 12, is not given here but must come
  // out in the header.
  file.records = {{10, 5000.0, 2000.0, 101.25, "PC 3+00.00"},
                  {-1, 0.0, 0.0, routegen::noElevation, ""},
                  {12, 4900.5, 2100.125, routegen::noElevation, "EXACTLY16CHARS.."}};
  routegen::writeNewCoordinateFile(path("ROAD.cr5"), file, files::Existing::refuse);

  testing_support::writeDirectFile(path("expected.cr5"), 10, 12,
                                   {{10, 5000.0, 2000.0, 101.25, "PC 3+00.00"},
                                    {12, 4900.5, 2100.125, -9999.0, "EXACTLY16CHARS.."}});
  EXPECT_EQ(testing_support::readBytes(path("ROAD.cr5")), testing_support::readBytes(path("expected.cr5")));
}

TEST_F(NewCoordinateFileTest, ScanModeHeaderCarriesTheHighestNumber) {
  routegen::NewCoordinateFile file;
  file.headerText = "JOB";
  file.scanMode = true;
  // The highest number comes first, so neither the last record's number, 3, nor the record count,
  // 2, could pass for it. The records must also keep this order unsorted.
  file.records = {{7, 1.0, 2.0, 3.0, "A"}, {3, 4.0, 5.0, 6.0, "B"}};
  routegen::writeNewCoordinateFile(path("S.cr5"), file, files::Existing::replace);
  std::string bytes = testing_support::readBytes(path("S.cr5"));
  ASSERT_EQ(bytes.size(), 38u + 2 * 45u);
  EXPECT_EQ(bytes.substr(0, 30), "JOB" + std::string(27, ' '));
  EXPECT_EQ(testing_support::int32At(bytes, 30), 7);
  EXPECT_EQ(testing_support::int32At(bytes, 34), -1);
  EXPECT_EQ(testing_support::int32At(bytes, 38 + 45), 3);
}

}  // namespace
