// Staking a point costs no allocation: the point, its description, its record
// and its screen line are made in fixed buffers, so that a long A run keeps
// the speed of the two writes per point it needs. Counted by replacing the
// global operator new of this test program.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <new>

#include "common/console/scripted_console.hpp"
#include "routegen/staking/stake.hpp"
#include "staking_job.hpp"
#include "support/point_number_answers.hpp"

namespace {

struct AllocationCount {
  std::atomic<bool> counting{false};
  std::atomic<long> count{0};
};

AllocationCount& allocations() {
  static AllocationCount counted;
  return counted;
}

}  // namespace

// The replacement new takes its blocks from malloc, so they go back to free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (allocations().counting) ++allocations().count;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using staking_testing::at;

// The allocations of one A run over the baseline from its start, storing
// points at an interval of 1 from station first to last.
long allocationsOfARun(staking_testing::Job& job, routegen::PointOutput& output, double first, double last) {
  allocations().count = 0;
  allocations().counting = true;
  routegen::stake(job.road, job.parameters.startStation,
                  {{routegen::TraversalMode::allStations, first, last, 1}, job.parameters.offsets}, {}, output);
  allocations().counting = false;
  return allocations().count;
}

TEST(StakingAllocations, DoNotGrowWithThePointsStaked) {
  // A 20 km tangent with a vertical curve; the points 5 right of it, beyond
  // 10 km, so that their descriptions have 16 characters and more.
  staking_testing::Job job({at(1, 1000, 1000), at(2, 21000, 1000)}, {1, 2});
  job.road.profile.inUse = true;
  job.road.profile.count = 3;
  job.road.profile.row[1] = {0, 100, 0};
  job.road.profile.row[2] = {10000, 150, 400};
  job.road.profile.row[3] = {20000, 120, 0};
  job.road.profile.row[4] = {routegen::endMarker, 0, 0};
  job.parameters.offsets.horizontal = 5;
  job.parameters.offsets.vertical = routegen::VerticalOffset{0.02, false, 5, 0.1};
  const int screen = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(screen, 0);
  {
    console::ScriptedConsole console(-1, screen);
    testing_support::ScriptedPointNumbers pointNumbers;  // the numbers follow on: nothing is asked
    staking_testing::LineReport report(console);
    routegen::StoringOutput storing(pointNumbers, report, job.road.coordinates, job.road.baseline,
                                    job.parameters.nextPointNumber);
    // Once a second a write first looks whether another program cut the file;
    // with no interval every write looks, so the runs cross many looks
    // whatever the machine's speed.
    for (const std::int64_t lookInterval : {routegen::FileWatch::defaultLookInterval, std::int64_t{0}}) {
      SCOPED_TRACE("look interval " + std::to_string(lookInterval) + " ns");
      job.road.coordinates.setLookInterval(lookInterval);
      job.road.coordinates.lookAtNextWrite();
      allocationsOfARun(job, storing, 10000, 10010);  // the first point sets up what later points reuse
      const long few = allocationsOfARun(job, storing, 10000, 10100);
      const long many = allocationsOfARun(job, storing, 10000, 19999);
      EXPECT_EQ(many, few) << "allocations grow with the points staked";
    }
  }
  ::close(screen);
}

}  // namespace
