// What all three exports share: the run parameters are as before when the
// export ends, also after an empty file name, and an existing file is
// replaced only after "Y".
#include <gtest/gtest.h>

#include <filesystem>

#include "export_job.hpp"
#include "routegen/exports/point_list.hpp"
#include "routegen/exports/road_design.hpp"
#include "routegen/exports/roadline.hpp"

namespace {

using exports_test::Job;

struct ExportCase {
  const char* name;
  void (*command)(routegen::Session&);
  const char* typedName;     // as typed at the name question
  const char* acceptedName;  // as the dialogue accepts it
  const char* afterName;     // typing the export needs once the name is accepted
};

const ExportCase exportCases[] = {
    {"Roadline", routegen::exportRoadline, "road.rl", "ROAD.RL", ""},
    {"PointList", routegen::exportPointList, "road", "ROAD.PL5", ""},
    {"RoadDesign", routegen::exportRoadDesign, "road", "ROAD.RD5", " "},
};

class EveryExport : public testing::TestWithParam<ExportCase> {
 protected:
  // A tangent, a curve and a tangent, with profile and superelevation, and
  // run parameters that a user might have set.
  void SetUp() override {
    job.points({{1, 1000, 1000, 0, "A"}, {2, 1000, 1300, 0, "PC"}, {3, 700, 1300, 0, "RP"},
                {4, 700, 1600, 0, "PT"}, {5, 400, 1600, 0, "END"}});
    job.baseline({1, 2, -3, 4, 5});
    job.profile({{0, 100, 0}, {500, 105, 200}, {1000, 100, 0}});
    job.superelevation({{0, 0.04}, {1000, 0.02}}, {{0, -0.02}, {1000, -0.06}});
    auto& run = job.parameters;
    run.startStationText = "0";
    run.horizontalOffsetText = "-3.5";
    run.offsets.horizontal = -3.5;
    job.verticalOffset("S+.25");
    before = run;
  }

  void expectParametersAsBefore() {
    const auto& run = job.parameters;
    EXPECT_EQ(run.startStationText, before.startStationText);
    EXPECT_EQ(run.startStation, before.startStation);
    EXPECT_EQ(run.horizontalOffsetText, before.horizontalOffsetText);
    EXPECT_EQ(run.offsets.horizontal, before.offsets.horizontal);
    EXPECT_EQ(run.verticalOffsetText, before.verticalOffsetText);
    ASSERT_TRUE(run.offsets.vertical);
    EXPECT_EQ(run.offsets.vertical->crossSlope, before.offsets.vertical->crossSlope);
    EXPECT_EQ(run.offsets.vertical->superelevationSlope, before.offsets.vertical->superelevationSlope);
    EXPECT_EQ(run.offsets.vertical->slopeDistance, before.offsets.vertical->slopeDistance);
    EXPECT_EQ(run.offsets.vertical->constant, before.offsets.vertical->constant);
    EXPECT_TRUE(job.road.profile.inUse);
  }

  Job job;
  routegen::RunParameters before;
};

TEST_P(EveryExport, ParametersAsBeforeAfterTheFileIsWritten) {
  const auto& c = GetParam();
  job.run(c.command, job.typed(c.typedName) + "\n" + c.afterName);
  EXPECT_FALSE(job.screen.inputLeft());
  EXPECT_FALSE(job.contents(c.acceptedName).empty());
  expectParametersAsBefore();
}

TEST_P(EveryExport, EmptyNameWritesNothingAndChangesNoParameter) {
  const auto& c = GetParam();
  const auto coordinatesBefore = testing_support::readBytes(job.folder.file("ROAD.cr5"));
  job.run(c.command, "\n");
  EXPECT_FALSE(job.screen.inputLeft());
  EXPECT_FALSE(std::filesystem::exists(job.accepted(c.acceptedName)));
  EXPECT_EQ(testing_support::readBytes(job.folder.file("ROAD.cr5")), coordinatesBefore);
  EXPECT_EQ(job.parameters.nextPointNumber, before.nextPointNumber);
  expectParametersAsBefore();
}

TEST_P(EveryExport, DeclinedOverwriteLeavesTheFileAloneAndYReplacesIt) {
  const auto& c = GetParam();
  const std::string existing = job.accepted(c.acceptedName);
  testing_support::writeBytes(existing, "keep this\r\n");
  const std::string screen = job.run(c.command, job.typed(c.typedName) + "\nn\n");
  EXPECT_NE(screen.find(existing + " already exists.\nDo you wish to overwrite it? (Y/N)\n"), std::string::npos);
  EXPECT_EQ(testing_support::readBytes(existing), "keep this\r\n");
  expectParametersAsBefore();

  job.run(c.command, job.typed(c.typedName) + "\ny" + c.afterName);
  EXPECT_FALSE(job.screen.inputLeft());
  EXPECT_EQ(job.contents(c.acceptedName).find("keep this"), std::string::npos);
  expectParametersAsBefore();
}

// Standard input ending at any question of the point-number allocation.
class InputEndsAtPointNumbers : public routegen::PointNumberQuestions {
 public:
  bool overwriteOccupied(std::int32_t, bool) override { throw console::inputEnded(); }
  std::int32_t searchStart(std::int32_t, std::int32_t) override { throw console::inputEnded(); }
  bool proceedBeyondEnd(std::int32_t, std::int64_t) override { throw console::inputEnded(); }
  std::int32_t nextPointNumber(std::int32_t, std::int32_t) override { throw console::inputEnded(); }
};

// A stop thrown through an export (here the end of input at the starting
// point's key wait, or a failing point number question) leaves no offset
// changed.
TEST_P(EveryExport, StopThroughTheExportStillGivesEverythingBack) {
  const auto& c = GetParam();
  // Point 6 onward is free, but the next point number 1 is taken: the point
  // number question comes up and input ends there (the Roadline stores no
  // point and ends normally).
  job.parameters.nextPointNumber = 1;
  before.nextPointNumber = 1;
  job.screen.type(job.typed(c.typedName) + "\n");
  bool stopped = false;
  try {
    InputEndsAtPointNumbers pointNumbers;
    routegen::Session session{job.screen, pointNumbers, job.road, job.parameters, job.place};
    c.command(session);
  } catch (const console::Stop& stop) {
    stopped = true;
    EXPECT_EQ(stop.status, console::exitInputEnded);
  }
  EXPECT_EQ(stopped, std::string(c.name) != "Roadline");
  expectParametersAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Exports, EveryExport, testing::ValuesIn(exportCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
