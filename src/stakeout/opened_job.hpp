// The job stakeout works on, opened as ROUTEGEN's start-up opens it, and
// closed on every way out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/files/writer_lock.hpp"
#include "routegen/alignment/element.hpp"
#include "routegen/job/job.hpp"
#include "routegen/staking/offsets.hpp"
#include "stakeout/baseline_position.hpp"
#include "stakeout/request.hpp"

namespace stakeout {

enum class JobUse { read, write };

class OpenedJob {
 public:
  // Opens the job; a file that cannot be used, a bad baseline or a profile
  // that fails its checks is a cli::Failure naming the file, in ROUTEGEN's
  // own words. A baseline that gives no element is refused too.
  OpenedJob(const JobRequest& request, JobUse use);
  ~OpenedJob() { job_.road.coordinates.close(); }
  OpenedJob(const OpenedJob&) = delete;
  OpenedJob& operator=(const OpenedJob&) = delete;

  routegen::Road& road() { return job_.road; }
  const routegen::Road& road() const { return job_.road; }
  const routegen::RunParameters& parameters() const { return job_.parameters; }
  // The coordinate file's name as found (its case may differ from the one typed).
  const std::string& coordinateName() const { return job_.road.coordinates.name(); }
  const std::vector<routegen::BaselineElement>& elements() const { return alignment_.elements; }
  // The baseline's elements computed once, for every walk along it.
  const routegen::Alignment& alignment() const { return alignment_; }
  // Where points lie against the baseline.
  const BaselineLocator& locator() const { return *locator_; }
  // The superelevation file's name, for messages.
  const std::string& superelevationName() const { return superelevationName_; }
  const std::vector<std::vector<std::string>>& warnings() const { return job_.warnings; }

  // The offsets of a point at the horizontal offset with the vertical offset
  // (as verticalOffsetOf gives it): ROUTEGEN's own interpretation. A
  // superelevation that the job's tables cannot give is a cli::Failure on
  // the superelevation file.
  routegen::StakingOffsets offsetsAt(double horizontal, const std::string& vertical) const;

  // Closes the coordinate file, and gives its writers' lock back, right
  // before the new file is renamed over it: on Windows a file that is open,
  // be it only for its lock, cannot be renamed over.
  void closeFile() {
    job_.road.coordinates.close();
    lock_.reset();
  }

 private:
  std::optional<files::WriterLock> lock_;  // held first, given back last
  routegen::Job job_;
  routegen::Alignment alignment_;
  std::optional<BaselineLocator> locator_;
  std::string superelevationName_;
};

}  // namespace stakeout
