// The real roadplot on the example job: the drawing read back and checked
// against the example's ground geometry, rendered by rsvg-convert, and the
// refusals.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "roadplot/example_drawing.hpp"
#include "roadplot/example_job.hpp"
#include "roadplot/svg_reading.hpp"
#include "roadplot/svg_writer.hpp"

namespace {

using namespace roadplot_testing;
using testing_support::readBytes;

// The plan's ground-to-page map, found from the drawing itself: the first
// tangent runs from point 1 (N 5000, E 5000) 300 due east to point 2. Found
// from page places kept to thousandths, it is good to a hundredth across
// the sheet.
constexpr double close = 0.01;

// The scale is page units per unit of ground. Northing is subtracted because y grows down an SVG
// page while north is up, so a point 100 north of the origin lands 100 * scale above it.
struct PlanMap {
  Page origin;
  double scale = 0;
  Page operator()(roadplot::Ground g) const {
    return {origin.x + (g.easting - 5000) * scale, origin.y - (g.northing - 5000) * scale};
  }
};

// Needs the first tangent in the document to be the one leaving point 1. Its page length over 300
// is the scale, and every place later checked through the map rests on these two ends.
PlanMap planMapOf(const pugi::xml_document& document) {
  const auto first = segmentsOf(nodes(document, "//path[@class='tangent']").at(0).attribute("d").value()).at(0);
  EXPECT_NEAR(first.command.end().y, first.from.y, close);  // due east is straight across the page
  return {first.from, distance(first.from, first.command.end()) / 300};
}

// The caller must pass "-o", "ROAD.svg" among the extra words: the example's own arguments name no
// output, and this reads back that fixed name. A failed run is reported, but reading and parsing
// still go on.
pugi::xml_document drawExample(const ExampleJob& job, std::vector<std::string> more = {}) {
  const auto run = job.plot(ExampleJob::exampleArguments(more));
  EXPECT_EQ(run.status, 0) << run.output;
  return parseSvg(readBytes(job.folder.file("ROAD.svg")));
}

TEST(RoadplotRun, ThePlanIsTheExamplesGroundAtOneScale) {
  ExampleJob job;
  const pugi::xml_document document = drawExample(job, {"-o", "ROAD.svg"});
  const PlanMap map = planMapOf(document);
  const roadplot::Drawing expected = exampleDrawing();

  const auto tangents = nodes(document, "//path[@class='tangent']");
  const auto arcs = nodes(document, "//path[@class='arc']");
  ASSERT_EQ(tangents.size(), 3u);
  ASSERT_EQ(arcs.size(), 2u);
  // Elements alternate from tangent to curve, so 0, 2 and 4 are tangents 0, 1 and 2, while 1 and 3
  // are arcs 0 and 1.
  for (std::size_t i = 0; i < 5; ++i) {
    const roadplot::PlanElement& e = expected.elements[i];
    const std::vector<Segment> s = segmentsOf((i % 2 == 0 ? tangents[i / 2] : arcs[i / 2]).attribute("d").value());
    ASSERT_EQ(s.size(), 1u);
    EXPECT_LT(distance(s[0].from, map(e.start)), close) << "element " << i;
    EXPECT_LT(distance(s[0].command.end(), map(e.end)), close) << "element " << i;
    // A tangent has no radius, centre or turn to compare.
    if (!e.curve) continue;
    EXPECT_NEAR(s[0].command.values[0], e.radius * map.scale, close) << "radius of element " << i;
    // The centre is worked out from the arc's ends, radius and flags, so a wrong large or sweep
    // flag shows up as a misplaced centre even when both ends are right.
    const ArcShape shape = arcShape(s[0]);
    EXPECT_LT(distance(shape.centre, map(e.centre)), close) << "radius point of element " << i;
    // The sweep angle is positive clockwise on the page. With north up, that is a curve to the
    // right, so the product of side and central angle must carry the same sign.
    EXPECT_NEAR(shape.sweepAngle, e.side * e.centralAngle, 1e-4) << "turn of element " << i;
  }

  const auto ticks = nodes(document, "//line[@class='tick']");
  ASSERT_EQ(ticks.size(), 15u);  // 0+00 to 14+00 on a road of 1431.97
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_LT(distance(lineMiddle(ticks[i]), map(expected.ticks[i].position)), close) << "tick at " << i * 100;
  }
}

TEST(RoadplotRun, StakedPointsStandWhereRoutegenPutThem) {
  ExampleJob job;
  job.stakeEveryHundred();
  const std::string file = readBytes(job.folder.file("ROAD.cr5"));
  // The file is read as a header of 38 bytes followed by records of 45 bytes, one for each point.
  const std::size_t records = (file.size() - 38) / 45;
  ASSERT_EQ(records, 30u);  // 10 points of the example, 20 staked
  struct Choice {
    const char* points;
    std::size_t first, count;  // the numbers drawn: first, first + 1, ...
  };
  // Staking adds points 11 to 30 after the example's ten. With "all" the dots start at 9, and 22
  // of them reach 30; points 1 to 8 get no such dot.
  for (Choice c : {Choice{"staked", 11, 20}, Choice{"all", 9, 22}, Choice{"none", 0, 0}}) {
    const pugi::xml_document document = drawExample(job, {"--points", c.points, "-o", "ROAD.svg"});
    const PlanMap map = planMapOf(document);
    const auto dots = nodes(document, "//circle[@class='point']");
    ASSERT_EQ(dots.size(), c.count) << c.points;
    // For "none" the body never runs, which matters because first is 0 there and first + i - 1
    // would wrap around.
    for (std::size_t i = 0; i < c.count; ++i) {
      // Point n starts at 38 + 45 * (n - 1). Point 11 starts at byte 488, and its two coordinates
      // are read at 492 and 500. The dots must therefore come in the order of the records.
      const std::size_t at = 38 + 45 * (c.first + i - 1);
      const roadplot::Ground g{testing_support::doubleAt(file, at + 4), testing_support::doubleAt(file, at + 12)};
      EXPECT_LT(distance(circleCentre(dots[i]), map(g)), close) << c.points << " point " << c.first + i;
    }
    const auto elevations = nodes(document, "//circle[@class='point-elevation']");
    EXPECT_EQ(elevations.size(), c.first == 0 ? 0u : 20u) << c.points;  // only staked points have a station
  }
}

TEST(RoadplotRun, TheProfileIsExaggeratedAndItsCurvesAreExact) {
  ExampleJob job;
  // Two values show that the ratio follows the option and is not just the default of 10.
  for (double exaggeration : {10.0, 4.0}) {
    const pugi::xml_document document =
        drawExample(job, {"--exaggeration", svg::number(exaggeration), "-o", "ROAD.svg"});
    const auto pvis = nodes(document, "//circle[@class='pvi']");
    ASSERT_EQ(pvis.size(), 4u);
    // The map from the first and the last PVI, (0, 100) and (1440, 105).
    const Page first = circleCentre(pvis[0]), last = circleCentre(pvis[3]);
    // Page units per unit of station and of elevation, from the 1440 and the 5 between the two end
    // PVIs. The second difference is taken the other way round because y grows downward.
    const double along = (last.x - first.x) / 1440, up = (first.y - last.y) / 5;
    EXPECT_NEAR(up / along, exaggeration, 1e-3);
    const auto page = [&](double s, double e) { return Page{first.x + s * along, first.y - (e - 100) * up}; };
    std::vector<Segment> curves;
    // A parabola is exactly one quadratic Bezier segment, so each vertical curve is a single Q
    // command and the straight grades are passed over.
    for (const Segment& s : segmentsOf(nodes(document, "//path[@class='profile-line']").at(0).attribute("d").value())) {
      if (s.command.letter == 'Q') curves.push_back(s);
    }
    ASSERT_EQ(curves.size(), 2u);
    // PVI 5+00 at 106 with a 200 curve between grades +1.2 % and -0.6 %;
    // PVI 10+00 at 103 with a 160 curve between -0.6 % and +2/440.
    const std::vector<double>& a = curves[0].command.values;
    // The curve starts half its length before the PVI, at 500 - 100 = 400, where the elevation is
    // 106 - 100 * 0.012 = 104.8. The control point is the PVI itself, and the end at 600 is 106 -
    // 100 * 0.006 = 105.4.
    EXPECT_LT(distance(curves[0].from, page(400, 104.8)), close);
    EXPECT_LT(distance({a[0], a[1]}, page(500, 106)), close);
    EXPECT_LT(distance({a[2], a[3]}, page(600, 105.4)), close);
    const std::vector<double>& b = curves[1].command.values;
    // Half of 160 is 80, so the curve starts at 920 with 103 + 80 * 0.006 = 103.48 and ends at
    // 1080 on the rising grade.
    EXPECT_LT(distance(curves[1].from, page(920, 103.48)), close);
    EXPECT_LT(distance({b[0], b[1]}, page(1000, 103)), close);
    EXPECT_LT(distance({b[2], b[3]}, page(1080, 103 + 80 * 2.0 / 440)), close);
  }
}

// No two texts of the sheet overlap, on the example and on dense jobs:
// points every metre at four offsets, on the first 120 (484 points, each
// labelled where its number finds room) and on the whole road (5748 points
// with those at the element ends, too many to number). The baseline, the curves and the profile
// keep their labels; the points' numbers that do not fit are left out.
TEST(RoadplotRun, NoTwoTextsOverlapAndWhatDoesNotFitIsLeftOut) {
  struct Case {
    const char* what;
    const char* last;  // station; "" for the example staked every 100
    std::size_t points;
  };
  // 484 is four offsets times the 121 stations from 0 to 120, both ends counted; 5748 is 1437
  // points at each of the four offsets.
  for (const Case& c : {Case{"the example", "", 20}, Case{"dense on 120", "120", 484}, Case{"dense throughout", "1440", 5748}}) {
    SCOPED_TRACE(c.what);
    ExampleJob job;
    if (*c.last == '\0') {
      job.stakeEveryHundred();
    } else {
      for (const char* offset : {"-7.3", "-3.65", "3.65", "7.3"}) job.stake(offset, "1", c.last);
    }
    const pugi::xml_document document = drawExample(job, {"--unit", "meter", "-o", "ROAD.svg"});
    ASSERT_EQ(nodes(document, "//circle[@class='point']").size(), c.points);
    // The returned count guards against a drawing that has no overlaps merely because it has
    // hardly any text.
    EXPECT_GT(expectNoTextOverlaps(document), 100u);
    std::vector<std::string> texts;
    for (const TextRoom& room : textRooms(document)) texts.push_back(room.text);
    // These must match whole texts, not parts of them, and are required in all three cases,
    // however crowded the points are.
    for (const char* text : {"1 start", "2 PC", "3 RP", "7 PT", "8 end", "R 300.000", "L 196.350", "PVI 5+00.00",
                             "BVC 9+20.00", "HIGH PT", "+1.200%", "Station (m)", "1:4000", "2025-12-24"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    // A label's text appears again in its halo group, so halos are left out to count each number
    // once.
    const std::size_t numbered = nodes(document, "//g[@class='point-labels']/g[not(@class='halo')]/text").size();
    if (c.points == 20) {
      EXPECT_EQ(numbered, 20u);
    } else if (c.points == 484) {
      // Some numbers must find room and many must not; the exact count is left open between these
      // bounds.
      EXPECT_TRUE(numbered > 20 && numbered < 200) << numbered;
    } else if (c.points == 5748) {
      EXPECT_EQ(numbered, 0u);
    }
  }
}

// The README shows examples/road/ROAD.svg as the example's drawing: it is
// what roadplot draws of the example now, byte for byte.
TEST(RoadplotRun, TheReadmesDrawingIsTheExampleAsDrawnNow) {
  ExampleJob job;
  // No output name is given, so run.output is the drawing itself.
  const auto run = job.plot(ExampleJob::exampleArguments({"--unit", "meter"}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.output == readBytes(std::string(EXAMPLES_DIR) + "/road/ROAD.svg"))
      << "examples/road/ROAD.svg is out of date: draw it again as the README says";
}

// The title block's date is SOURCE_DATE_EPOCH's day in UTC; one that is not
// a count of seconds is refused before anything is written.
TEST(RoadplotRun, SourceDateEpochFixesTheDate) {
  ExampleJob job;
  // This count is the last second of a leap day in UTC. One second more, or a time zone east of
  // UTC, would give the next day.
  const auto fixed = testing_support::runProgram(ROADPLOT_BINARY, ExampleJob::exampleArguments({"-o", "ROAD.svg"}),
                                                 job.folder.path(), "", 60, {{"SOURCE_DATE_EPOCH", "951868799"}});
  ASSERT_EQ(fixed.status, 0) << fixed.output;
  const std::vector<TextRoom> rooms = textRooms(parseSvg(readBytes(job.folder.file("ROAD.svg"))));
  // The date is expected to be the last text of the document.
  EXPECT_EQ(rooms.back().text, "2000-02-29");
  // Removed so that the check at the end can show that the refused run wrote no file.
  std::filesystem::remove(job.folder.file("ROAD.svg"));
  const auto refused = testing_support::runProgram(ROADPLOT_BINARY, ExampleJob::exampleArguments({"-o", "ROAD.svg"}),
                                                   job.folder.path(), "", 60, {{"SOURCE_DATE_EPOCH", "12x"}});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, "roadplot: SOURCE_DATE_EPOCH: not a count of seconds since 1970: \"12x\"\n");
  EXPECT_FALSE(std::filesystem::exists(job.folder.file("ROAD.svg")));
}

// The size of a PNG from its IHDR chunk, which follows the 8-byte signature.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& png) {
  const auto big = [&](std::size_t at) {
    std::uint32_t v = 0;
    // The most significant byte comes first. The cast keeps bytes of 0x80 and above from being
    // sign-extended into the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png.at(at + i));
    return v;
  };
  // The signature takes 8 bytes, then the chunk's length and type take 4 each, so the width is at
  // 16 and the height at 20.
  return {big(16), big(20)};
}

TEST(RoadplotRun, RsvgConvertRendersTheExampleAsAPicture) {
  ASSERT_TRUE(std::filesystem::exists(RSVG_CONVERT)) << "rsvg-convert is missing: tools/install-packages installs it";
  ExampleJob job;
  job.stakeEveryHundred();
  // Only the file left in the folder is wanted here; the parsed document is dropped.
  drawExample(job, {"-o", "ROAD.svg"});
  const auto render = testing_support::runProgram(RSVG_CONVERT, {"ROAD.svg", "-o", "ROAD.png"}, job.folder.path(), "");
  ASSERT_EQ(render.status, 0) << render.output;
  const std::string png = readBytes(job.folder.file("ROAD.png"));
  // Both sizes lie in the first 24 bytes, so pngSize can read them after this.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // 420 mm is 1587.4 dots and 297 mm is 1122.5, each rounded up to a whole dot.
  EXPECT_EQ(pngSize(png), (std::pair<std::uint32_t, std::uint32_t>{1588, 1123}));  // A3 at 96 dots an inch

  // A blank sheet of the same size compresses to next to nothing.
  testing_support::writeBytes(job.folder.file("blank.svg"),
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420mm\" height=\"297mm\" "
                              "viewBox=\"0 0 420 297\"><rect width=\"420\" height=\"297\" fill=\"white\"/></svg>");
  ASSERT_EQ(testing_support::runProgram(RSVG_CONVERT, {"blank.svg", "-o", "blank.png"}, job.folder.path(), "").status, 0);
  const std::string blank = readBytes(job.folder.file("blank.png"));
  EXPECT_EQ(pngSize(blank), pngSize(png));
  // Equal dimensions make the file sizes comparable, so a renderer that drew nothing would fail
  // here.
  EXPECT_GT(png.size(), 10 * blank.size()) << png.size() << " against a blank " << blank.size();
}

TEST(RoadplotRun, WithoutOutputNameTheDrawingGoesToStandardOutput) {
  ExampleJob job;
  const auto run = job.plot({"ROAD.cr5", "--lines", "1-3", "--station", "0"});
  ASSERT_EQ(run.status, 0) << run.output;
  const pugi::xml_document document = parseSvg(run.output);
  EXPECT_EQ(nodes(document, "//path[@class='arc']").size(), 2u);
  // Without --pvi there is no profile group at all, rather than an empty one.
  EXPECT_TRUE(nodes(document, "//g[@id='profile']").empty());
  EXPECT_FALSE(std::filesystem::exists(job.folder.file("ROAD.svg")));
}

// A job on a read-only disk or share is drawn all the same.
TEST(RoadplotRun, AReadOnlyJobIsDrawn) {
  ExampleJob job;
  chmod(job.folder.file("ROAD.cr5").c_str(), 0444);
  const std::vector<std::string> words = ExampleJob::exampleArguments();
  // Run without root because root may write to a file whatever its mode, which would make the
  // read-only setting mean nothing.
  const auto run = testing_support::runToolWithoutRoot(ROADPLOT_BINARY, words, job.folder.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, job.plot(words).output);
}

}  // namespace

namespace {

// Sorted because a directory iterator gives entries in no fixed order. Only names are compared, so
// changed contents need a check of their own.
std::vector<std::string> folderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RoadplotRun, RefusalsNameTheFileInRoutegensWordsAndWriteNothing) {
  ExampleJob job;
  testing_support::writeTextFile(job.folder.file("ONE.PVI"), "0,100,0\n");
  // The curve at 500 reaches to 600, while the one at 600 already starts at 550.
  testing_support::writeTextFile(job.folder.file("CROSS.PVI"), "0,100,0\n500,106,200\n600,103,100\n1440,105,0\n");
  // The points are a copy of the good job's, so the refusals for BAD.cr5 come from its sequence
  // lines alone.
  testing_support::writeBytes(job.folder.file("BAD.cr5"), readBytes(job.folder.file("ROAD.cr5")));
  // The fourth line has one point and so nothing to join it to. The last two hold 150 and 51
  // points, 201 together, one above the limit.
  testing_support::writeTextFile(job.folder.file("BAD.SEQ"), "Absent. 1 2 -3 99\nRadii. 1 2 -6 4\nRP first. -3 4\n. 1\n"
                                 "Too long. 1* 150\n151* 201\n");
  testing_support::writeBytes(job.folder.file("old.svg"), "old drawing");
  std::filesystem::create_directory(job.folder.file("sheets.svg"));
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // The message names the file as it was typed: "one" is reported as "one" although ONE.PVI was
  // found for it, and NONE is looked for as NONE.PVI.
  const std::vector<Case> cases = {
      {{"NOSUCH.cr5", "--lines", "1-3", "--station", "0"}, "roadplot: NOSUCH.cr5: File does not exist.\n"},
      {{"ROAD.cr5", "--lines", "2-4", "--station", "0"}, "roadplot: ROAD.cr5: Sequence file has only 3 lines.\n"},
      {{"BAD.cr5", "--lines", "1", "--station", "0"}, "roadplot: BAD.cr5: ERROR! 99 is an unused point.\n"},
      {{"BAD.cr5", "--lines", "2", "--station", "0"}, "roadplot: BAD.cr5: Radii do not match> 2  -6   4\n"},
      {{"BAD.cr5", "--lines", "3", "--station", "0"}, "roadplot: BAD.cr5: Baseline cannot begin with a radius point.\n"},
      {{"BAD.cr5", "--lines", "4", "--station", "0"}, "roadplot: BAD.cr5: sequence lines 4-4 give no tangent or curve to draw\n"},
      {{"BAD.cr5", "--lines", "5-6", "--station", "0"},
       "roadplot: BAD.cr5: Sequence lines 5 to 6 hold more than 200 points; a baseline takes at most 200.\n"},
      {{"ROAD.cr5", "--lines", "1-3", "--station", "0", "--pvi", "NONE"}, "roadplot: NONE: NONE.PVI does not exist.\n"},
      {{"ROAD.cr5", "--lines", "1-3", "--station", "0", "--pvi", "one"},
       "roadplot: one: ERROR PVI file must have at least two entries.\n"},
      {{"ROAD.cr5", "--lines", "1-3", "--station", "0", "--pvi", "CROSS.PVI"},
       "roadplot: CROSS.PVI: ERROR Vertical curves are crossing between 5+00.00 and 6+00.00.\n"},
  };
  // Taken after all the files are set up, so a difference later is something a run left behind or
  // took away.
  const std::vector<std::string> before = folderListing(job.folder.path());
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    // The output already exists, so each refusal must also leave the old drawing as it was.
    words.insert(words.end(), {"-o", "old.svg"});
    const auto run = job.plot(words);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.output, c.message);
    EXPECT_EQ(readBytes(job.folder.file("old.svg")), "old drawing") << c.message;
    EXPECT_EQ(folderListing(job.folder.path()), before) << c.message;  // no temporary file left
  }
  const auto noFolder = job.plot(ExampleJob::exampleArguments({"-o", "drawings/ROAD.svg"}));
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.output, "roadplot: drawings/ROAD.svg: the folder drawings does not exist\n");
  const auto folder = job.plot(ExampleJob::exampleArguments({"-o", "sheets.svg"}));
  EXPECT_EQ(folder.output, "roadplot: sheets.svg: is a folder, not a file\n");
  const auto usage = job.plot({"ROAD.cr5", "--station", "0"});
  // Wrong usage ends with status 2, while a job that cannot be drawn ends with 1.
  EXPECT_EQ(usage.status, 2);
  // Only the first line is compared, as more text may follow it.
  EXPECT_EQ(usage.output.substr(0, usage.output.find('\n')), "roadplot: missing --lines FIRST-LAST");
  EXPECT_EQ(folderListing(job.folder.path()), before);

  // The same name is overwritten once the run succeeds, which shows that the refusals above, and
  // not the existing file, kept the old contents.
  const auto replaced = job.plot(ExampleJob::exampleArguments({"-o", "old.svg"}));
  ASSERT_EQ(replaced.status, 0) << replaced.output;
  // This job was never staked, so the default choice of staked points gives 0.
  EXPECT_EQ(replaced.output, "old.svg: 5 elements (2 curves), 15 station ticks every 100, 0 points, profile of 4 PVIs\n");
  EXPECT_EQ(nodes(parseSvg(readBytes(job.folder.file("old.svg"))), "//path[@class='arc']").size(), 2u);
}

}  // namespace
