// landxml list and import as a user runs them: the files of the job, what is
// printed, the warnings, and refusals that leave the folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "landxml/landxml_fixture.hpp"
#include "landxml/reference_road.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/run_program.hpp"

namespace {

using landxml_test::document;
using landxml_test::fixture;
using landxml_test::line;
using landxml_test::runLandxml;
using testing_support::TempFolder;

// Every entry of the folder with its contents ("<folder>" for a folder).
std::map<std::string, std::string> snapshot(const std::string& folder) {
  // The map sorts by name, so two snapshots compare equal whatever order the directory is read in.
  // A folder counts only by its name; what it holds is not looked at.
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    entries[name] = entry.is_directory() ? "<folder>" : testing_support::readBytes(entry.path().string());
  }
  return entries;
}

// Cuts one point record out of a coordinate file: 38 bytes come before the first record and each
// record takes 45, so index 3 starts at 38 + 135 = 173. The index counts from 0 while the points
// here count from 1, so index 3 is point 4. An index beyond the file makes substr throw, which is
// why the size is asserted before the first use.
std::string record(const std::string& file, int index) { return file.substr(38 + 45 * static_cast<std::size_t>(index), 45); }

TEST(Import, WritesTheJobAndSaysWhatRoutegenAsks) {
  TempFolder dir;
  auto r = runLandxml({"import", fixture("road.xml"), "--dir", dir.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  auto files = snapshot(dir.path());
  ASSERT_EQ(files.size(), 3u);
  // The minus marks the RP of each arc: points 3 and 5 are the two centers, as the record and the
  // table line checked below show.
  EXPECT_EQ(files["MAINROAD.SEQ"], "MAINROAD. 1 2 -3 4 -5 6 7\r\n");
  // Each line holds station, elevation and vertical curve length; 0 is a PVI without a curve.
  EXPECT_EQ(files["MAINROAD.PVI"], "1000,50,0\r\n1250,55,100\r\n1600,50,0\r\n");
  const std::string& cr5 = files["MAINROAD.cr5"];
  ASSERT_EQ(cr5.size(), 38 + 45 * 7u);
  EXPECT_EQ(testing_support::int32At(cr5, 30), 7);
  EXPECT_EQ(testing_support::int32At(cr5, 34), 1);
  EXPECT_EQ(record(cr5, 0), testing_support::recordBytes({1, 5000, 2000, 50, "POB 10+00.00"}));
  EXPECT_EQ(record(cr5, 1), testing_support::recordBytes({2, 5000, 2100, -9999, "PC 11+00.00"}));
  EXPECT_EQ(record(cr5, 2), testing_support::recordBytes({3, 4900, 2100, -9999, "RP 11+00.00"}));
  // The arc is a quarter circle of radius 100, so it is 50 pi = 157.08 long and ends at 1100 +
  // 157.08 = 12+57.08. The second arc is as long and a line of 100 follows, which gives 15+14.16
  // for the last point.
  EXPECT_EQ(record(cr5, 3), testing_support::recordBytes({4, 4900, 2200, -9999, "PRC 12+57.08"}));
  EXPECT_EQ(record(cr5, 6), testing_support::recordBytes({7, 4800, 2400, -9999, "POE 15+14.16"}));
  EXPECT_NE(r.out.find("  COGO file name              " + dir.path() + "/MAINROAD.cr5\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  first and last line         1 and 1\n"), std::string::npos);
  EXPECT_NE(r.out.find("  PVI file name               " + dir.path() + "/MAINROAD.PVI (profile \"Design\")\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("  station of point #1         1000 (10+00.00)\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nbaseline 1: sequence lines 1-1, start station 1000, stations 10+00.00 to 15+14.16\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("         5  RP    12+57.08             4900.0000         2300.0000\n"), std::string::npos);
  const std::string file = "landxml: " + fixture("road.xml") + ": ";
  // The whole of stderr is compared, so an additional warning fails the test too. Parts of the
  // design that a job cannot hold are named here, yet the status stays 0.
  EXPECT_EQ(r.err, file + "not carried over: ground profiles (ProfSurf)\n" + file +
                       "not carried over: superelevation (Superelevation)\n" + file + "not carried over: points (CgPoints)\n");
}

TEST(Import, WarnsWhereTheProfileLeavesTheRoadWithoutElevations) {
  TempFolder dir;
  const std::string xml = dir.file("short.xml");
  // The road runs 300 from station 1000, thus to 1300, while the profile covers only 1050 to 1200.
  // Both ends are uncovered, and each gets its own warning without stopping the import.
  testing_support::writeBytes(xml, document(line("5000 2000", "5000 2300"),
                                            landxml_test::profile("<PVI>1050 50</PVI><PVI>1200 52</PVI>")));
  auto r = runLandxml({"import", xml, "--dir", dir.path(), "--job", "short", "--first-point", "101"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "landxml: " + xml + ": the profile begins at 10+50.00, after the alignment's start at 10+00.00; "
                   "ROUTEGEN gives points there no elevation, and its TDS road design refuses\n"
                   "landxml: " + xml + ": the profile ends at 12+00.00, before the alignment's end at 13+00.00; "
                   "ROUTEGEN gives points there no elevation, and its TDS road design refuses\n");
  // A name given with --job is used as typed, small letters included, unlike one made from the
  // alignment's name, which is put in capitals. The single line has two ends, so the points are
  // 101 and 102.
  EXPECT_EQ(testing_support::readBytes(dir.file("short.SEQ")), "short. 101 102\r\n");
  EXPECT_NE(r.out.find("station of point #101"), std::string::npos);
}

// Runs each refusal in a fresh folder that holds only the design. Status 1 is for what the design
// holds or lacks, and the message names the file, with a line where one is known; status 2 is for
// faulty options, and the message names the option instead.
TEST(Import, RefusalsWriteNothing) {
  const std::string road = line("5000 2000", "5000 2100");
  const std::string twoProfiles =
      "<Profile><ProfAlign name=\"A\"><PVI>1000 1</PVI><PVI>1100 1</PVI></ProfAlign>"
      "<ProfAlign name=\"B\"><PVI>1000 1</PVI><PVI>1100 1</PVI></ProfAlign></Profile>\n";
  struct Case {
    std::string xml;
    std::vector<std::string> options;
    int status;
    // For status 2 no file is named, so there the text follows "landxml: " directly.
    std::string message;  // after "landxml: FILE"
  };
  std::string several = document(road);
  // Replacing zero characters inserts: the second alignment goes in just before the closing tag,
  // so the first keeps its line numbers.
  several.replace(several.find("</Alignments>"), 0, "<Alignment name=\"Ramp\" staStart=\"0\"><CoordGeom>" + road +
                                                        "</CoordGeom></Alignment>\n");
  const std::vector<Case> cases = {
      {several, {}, 1, ": 2 alignments, choose one with --alignment: \"Road\", \"Ramp\""},
      {several, {"--alignment", "Main"}, 1, ": no alignment is named \"Main\"; there are \"Road\", \"Ramp\""},
      {document(road, twoProfiles), {}, 1,
       ":5: Alignment Road: 2 design profiles, choose one with --profile: \"A\", \"B\""},
      {document(road, twoProfiles), {"--profile", "C"}, 1,
       ":5: Alignment Road: no design profile is named \"C\"; there are \"A\", \"B\""},
      {document(road), {"--profile", "C"}, 1, ":5: Alignment Road: no design profile is named \"C\"; there is none"},
      {document(road, "", "name=\"--\" staStart=\"0\""), {}, 1,
       ": Alignment \"--\" has no letters or digits to name the job; give --job"},
      {document(road, "", "name=\"Road\" staStart=\"ten\""), {}, 1,
       ":5: Alignment Road: staStart \"ten\" is not a number"},
      {"<LandXML><Alignments/></LandXML>", {}, 1, ": the file holds no alignment"},
      {document(road + "<Spiral length=\"10\"/>"), {}, 1, ":8: Spiral at 11+00.00: it has no radiusStart"},
      {document(road, "", "name=\"Road\" staStart=\"0\""), {"--job", "ROADWORKS"}, 2,
       "--job ROADWORKS: a job name has at most 8 characters (ROUTEGEN's file-name check)"},
      {document(road), {"--first-point", "0"}, 2, "--first-point takes a whole number from 1 to 2147483647, not \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder dir;
    const std::string xml = dir.file("design.xml");
    testing_support::writeBytes(xml, c.xml);
    std::vector<std::string> words{"import", xml, "--dir", dir.path()};
    words.insert(words.end(), c.options.begin(), c.options.end());
    auto r = runLandxml(words);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 1) EXPECT_EQ(r.err, "landxml: " + xml + c.message + "\n");
    else EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "landxml: " + c.message);
    EXPECT_EQ(r.out, "");
    // The one entry is design.xml itself, so neither a job file nor a temporary one is left
    // behind.
    EXPECT_EQ(snapshot(dir.path()).size(), 1u);
  }
}

TEST(Import, ExistingJobFilesAreReplacedOnlyWithForce) {
  TempFolder dir;
  // One of the job's three files is enough for a refusal. The coordinate file and the PVI file do
  // not exist yet, and the count of 1 afterwards shows that they were not written before the
  // sequence file was found.
  testing_support::writeBytes(dir.file("EXAMPLE.SEQ"), "old sequence\r\n");
  auto refused = runLandxml({"import", fixture("right_turn.xml"), "--dir", dir.path()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "landxml: " + dir.path() + "/EXAMPLE.SEQ: already exists (give --force to replace the job)\n");
  EXPECT_EQ(snapshot(dir.path()).size(), 1u);
  auto forced = runLandxml({"import", fixture("right_turn.xml"), "--dir", dir.path(), "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  auto files = snapshot(dir.path());
  EXPECT_EQ(files.size(), 3u);
  EXPECT_EQ(files["EXAMPLE.SEQ"], "EXAMPLE. 1 2 -3 4 5\r\n");
}

// A job replaced by a design without a profile keeps its PVI file (it may be
// one made by hand), and the import says that it is not the new job's.
TEST(Import, APviFileTheNewDesignDoesNotReplaceIsKeptAndNamed) {
  TempFolder dir;
  // The first design has a profile and so leaves a PVI file; the second has none. Both use the
  // same --job, so the second import meets the first one's files.
  ASSERT_EQ(runLandxml({"import", fixture("road.xml"), "--dir", dir.path(), "--job", "EXAMPLE"}).status, 0);
  const std::string pvi = snapshot(dir.path())["EXAMPLE.PVI"];
  auto r = runLandxml({"import", fixture("left_turn.xml"), "--dir", dir.path(), "--job", "EXAMPLE", "--force"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "landxml: " + dir.file("EXAMPLE.PVI") +
                       ": kept from before: the design has no profile, so it is not the new job's; remove it unless "
                       "it belongs to this alignment\n");
  EXPECT_EQ(snapshot(dir.path())["EXAMPLE.PVI"], pvi);
}

TEST(Import, AFileThatCannotBePutInPlaceTakesBackTheOthers) {
  TempFolder dir;
  testing_support::writeBytes(dir.file("EXAMPLE.cr5"), "an older job");
  // A folder with the PVI file's name cannot be replaced by a file, not even with --force, so the
  // import fails on one file of the job while the others could be written.
  std::filesystem::create_directory(dir.file("EXAMPLE.PVI"));
  const auto before = snapshot(dir.path());
  auto r = runLandxml({"import", fixture("right_turn.xml"), "--dir", dir.path(), "--force"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "landxml: " + dir.path() + "/EXAMPLE.PVI: Is a directory\n");
  // Comparing contents and not just names shows that the coordinate file again holds the older
  // job's bytes, and that no new sequence file stays behind.
  EXPECT_EQ(snapshot(dir.path()), before);
}

// A folder that does not exist is a failure of the run, status 1, and the import does not go on
// without it. Leaving --dir out is a usage error, status 2, where only the first line of the
// message is compared.
TEST(Import, NoFolderNoJob) {
  TempFolder dir;
  auto r = runLandxml({"import", fixture("right_turn.xml"), "--dir", dir.file("missing")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "landxml: " + dir.file("missing") + ": no such folder\n");
  auto usage = runLandxml({"import", fixture("right_turn.xml")});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.substr(0, usage.err.find('\n')), "landxml: --dir DIR is needed: the folder the job is written to");
}

TEST(List, ShowsEachAlignmentWithItsElementsProfilesAndWhatTheImportWillDo) {
  auto r = runLandxml({"list", fixture("road.xml")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The length is two lines of 100 and two quarter circles of radius 100: 200 + 100 pi = 514.1593.
  // The four elements have five ends between them, and the two arc centers make it 7 points.
  EXPECT_EQ(r.out, fixture("road.xml") + ": linear unit meter, 1 alignment\n\n"
                   "Alignment \"Main Road 1\"\n"
                   "  start station  10+00.00\n"
                   "  length         514.1593\n"
                   "  elements       2 lines, 2 arcs, 0 spirals\n"
                   "  profiles       \"Design\"\n"
                   "  import         1 baseline, 7 points\n"
                   "    baseline 1: 7 entries, start station 1000, stations 10+00.00 to 15+14.16\n"
                   "  profile        \"Design\": 3 PVI entries\n");
  auto prefixed = runLandxml({"list", fixture("prefixed.xml")});
  EXPECT_NE(prefixed.out.find(": linear unit USSurveyFoot, 1 alignment\n"), std::string::npos) << prefixed.out;
  EXPECT_NE(prefixed.out.find("  length         300.0000\n"), std::string::npos) << prefixed.out;
  EXPECT_NE(prefixed.out.find("  profiles       \"Finished grade\"\n"), std::string::npos) << prefixed.out;
}

// What list says in advance is what the import then does: the spirals' arcs,
// the baselines, and refusals with their line.
TEST(List, SaysInAdvanceWhatTheImportDoes) {
  TempFolder dir;
  const std::string xml = dir.file("design.xml");
  // Each element is given as its length and the curvature at its start and end: a line of 100, a
  // spiral of 80 into radius 300, an arc of 100 and a spiral of 80 back to straight. Together they
  // are 360 long, so the road ends at 1360, where the profile's last PVI is.
  landxml_test::ReferenceRoad road({5000, 2000, 1.1}, 1000,
                                   {{100, 0, 0}, {80, 0, 1 / 300.0}, {100, 1 / 300.0, 1 / 300.0}, {80, 1 / 300.0, 0}});
  std::string spirals = document(road.coordGeom(), landxml_test::profile("<PVI>1000 50</PVI><PVI>1360 52</PVI>"));
  spirals.replace(spirals.find("</Alignments>"), 0,
                  "<Alignment name=\"Ramp\" staStart=\"0\"><CoordGeom><Chain>1 2</Chain></CoordGeom></Alignment>\n");
  testing_support::writeBytes(xml, spirals);
  auto listed = runLandxml({"list", xml});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("  elements       1 line, 1 arc, 2 spirals\n"
                            "  profiles       \"Design\"\n"
                            "  import         1 baseline, "),
            std::string::npos)
      << listed.out;
  // The refusal is printed under its alignment only: the list still ends with status 0 and Road is
  // still described.
  EXPECT_NE(listed.out.find("  import         refused: line 14: Chain at 0+00.00: a baseline holds only lines and arcs "
                            "(and spirals made into arcs)\n"),
            std::string::npos)
      << listed.out;
  // With two alignments in the file one has to be chosen, or the import would refuse.
  auto imported = runLandxml({"import", xml, "--dir", dir.path(), "--alignment", "Road"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  std::size_t from = imported.out.find("Spiral at 11+00.00 (line 8): ");
  ASSERT_NE(from, std::string::npos) << imported.out;
  std::string note = imported.out.substr(from, imported.out.find('\n', from) - from);
  EXPECT_NE(listed.out.find("    " + note + "\n"), std::string::npos) << note << "\n" << listed.out;
  // The last sequence line is left open, since it depends on how many arcs the spirals become. The
  // next search starts from this position, so that it cannot match text printed earlier.
  std::size_t baseline = imported.out.find("baseline 1: sequence lines 1-");
  ASSERT_NE(baseline, std::string::npos);
  EXPECT_NE(imported.out.find(", start station 1000, stations 10+00.00 to 13+60.00\n", baseline), std::string::npos)
      << imported.out;
}

}  // namespace
