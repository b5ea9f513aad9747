// landxml export: a job written as LandXML and the round trip back through
// the import (the real binary's runs are in tool_runs_posix_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "landxml/landxml_fixture.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using landxml_test::fixture;
using landxml_test::runLandxml;
using testing_support::readBytes;
using testing_support::TempFolder;

// The extension is joined on exactly as given, so its case has to match the files the import
// writes: .cr5 in small letters, .SEQ and .PVI in capitals.
std::string jobFile(const TempFolder& dir, const std::string& job, const std::string& extension) {
  return dir.file(job + extension);
}

TEST(Export, ARoundTripThroughTheImportGivesTheSameJob) {
  struct Case {
    std::string fixture;
    std::string job;
    std::string station;
    bool profile;
  };
  const std::vector<Case> cases = {
      {"road.xml", "MAINROAD", "10+00", true},  // the station form, as the programs show it
      {"long_way.xml", "LONGWAY", "0", false},
      {"two_arcs.xml", "TWOARCS", "0", false},
      {"non_tangent.xml", "NONTANGE", "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // With two folders the second import needs no --force, and the first job stays untouched for
    // the comparison.
    TempFolder first, second;
    // Both imports number from point 20. The numbers stand in the coordinate records and in the
    // sequence, so a different first point would make the files differ.
    ASSERT_EQ(runLandxml({"import", fixture(c.fixture), "--dir", first.path(), "--first-point", "20"}).status, 0);
    std::vector<std::string> words{"export", jobFile(first, c.job, ".cr5"), "--lines", "1-1", "--station", c.station,
                                   "-o", first.file("design.xml")};
    if (c.profile) words.insert(words.end(), {"--pvi", jobFile(first, c.job, ".PVI")});
    auto exported = runLandxml(words);
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    // No --job is given here, so the alignment name in the exported file must lead back to the
    // same job name, or the files compared below would not exist under it.
    auto again = runLandxml({"import", first.file("design.xml"), "--dir", second.path(), "--first-point", "20"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    for (const char* extension : {".cr5", ".SEQ", ".PVI"}) {
      // Without a profile there is no PVI file to compare.
      if (!c.profile && std::string(extension) == ".PVI") continue;
      EXPECT_EQ(readBytes(jobFile(second, c.job, extension)), readBytes(jobFile(first, c.job, extension))) << extension;
    }
  }
}

}  // namespace
