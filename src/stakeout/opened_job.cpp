#include "stakeout/opened_job.hpp"

#include "common/cli/tool.hpp"
#include "routegen/shell/alignment_screens.hpp"
#include "routegen/shell/job_screens.hpp"

namespace stakeout {
namespace {

routegen::Job openedJob(const JobRequest& request, JobUse use) {
  routegen::JobChoices choices;
  choices.coordinateFile = request.coordinateFile;
  choices.firstLine = static_cast<int>(request.firstLine);
  choices.lastLine = static_cast<int>(request.lastLine);
  choices.startStation = request.startStation;
  choices.pviFile = request.pvi.value_or("");
  // The one place where stakeout opens the coordinate file for writing: a
  // stake that writes holds it open from here until the new points are in
  // place (the writers' lock is taken before, see OpenedJob).
  choices.access = use == JobUse::write ? routegen::FileAccess::readAndWrite : routegen::FileAccess::readOnly;
  return routegen::openJob(choices);
}

// The superelevation file beside the PVI file, as the start-up names it.
std::string superelevationNameOf(const std::string& pvi) {
  const std::size_t dot = pvi.rfind('.');
  const std::size_t slash = pvi.find_last_of("/\\");
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasDot ? pvi.substr(0, dot) : pvi) + ".SUP";
}

}  // namespace

OpenedJob::OpenedJob(const JobRequest& request, JobUse use) {
  if (request.pvi) {
    // A PVI file that cannot be used is named itself, as roadplot names it.
    routegen::PviFile pvi;
    const std::string refusal = routegen::checkPviAnswer(*request.pvi, pvi);
    if (!refusal.empty()) throw cli::Failure{*request.pvi, refusal};
  }
  // One writer per job: a stake holds the writers' lock from before it reads
  // the file until the new points are in place; another writer meanwhile is
  // refused at once ("stakeout: JOB.cr5: in use by another program").
  if (use == JobUse::write) lock_.emplace(request.coordinateFile);
  try {
    job_ = openedJob(request, use);
  } catch (const routegen::JobError& error) {
    throw cli::Failure{request.coordinateFile, routegen::jobErrorText(error)};
  } catch (const routegen::ProfileError& error) {
    throw cli::Failure{request.coordinateFile, routegen::profileErrorLine(error)};
  }
  if (request.pvi) superelevationName_ = superelevationNameOf(*request.pvi);
  alignment_ = routegen::alignmentOf(job_.road.coordinates, job_.road.baseline, request.startStation);
  if (alignment_.fault) {
    job_.road.coordinates.close();
    throw cli::Failure{request.coordinateFile, routegen::alignmentReason(routegen::AlignmentError{*alignment_.fault})};
  }
  if (alignment_.elements.empty()) {
    job_.road.coordinates.close();
    throw cli::Failure{request.coordinateFile, "sequence lines " + std::to_string(request.firstLine) + "-" +
                                                   std::to_string(request.lastLine) + " give no tangent or curve"};
  }
  locator_.emplace(alignment_.elements);
}

routegen::StakingOffsets OpenedJob::offsetsAt(double horizontal, const std::string& vertical) const {
  routegen::StakingOffsets offsets{horizontal, std::nullopt};
  if (vertical == routegen::noElevations) return offsets;
  routegen::VerticalOffset terms;
  const std::string message = routegen::interpretVerticalOffset(terms, horizontal, job_.road.superelevation, vertical);
  if (!message.empty()) throw cli::Failure{superelevationName_, message};
  offsets.vertical = terms;
  return offsets;
}

}  // namespace stakeout
