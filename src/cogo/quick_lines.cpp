#include "cogo/quick_lines.hpp"

#include <algorithm>

#include "cogo/plain_line.hpp"

namespace cogo {
namespace {

constexpr std::size_t longestRun = 8192;
// A run shorter than this is read on the caller's thread: the threads would
// cost more than they save.
constexpr std::size_t shortestSharedRun = 512;

}  // namespace

void QuickLines::readSlice(Run& run, unsigned slice, unsigned slices) {
  const std::size_t from = run.lines.size() * slice / slices, to = run.lines.size() * (slice + 1) / slices;
  for (std::size_t k = from; k < to; ++k) {
    run.plain[k] = !run.lines[k].empty() && readPlainPoint(run.lines[k], separator_, order_, run.points[k]);
  }
}

// The run of lines where the reader stands, set going on the crew (or read
// at once, when it is short).
void QuickLines::start(CsvReader& reader, Run& run) {
  reader.heldShortLines(run.lines, length_);
  if (run.points.size() < run.lines.size()) run.points.resize(run.lines.size());
  run.plain.assign(run.lines.size(), 0);
  if (threads_ <= 1 || run.lines.size() < shortestSharedRun) {
    readSlice(run, 0, 1);
    return;
  }
  if (!crew_) crew_.emplace(threads_);
  work_ = [this, &run](unsigned slice) { readSlice(run, slice, crew_->size()); };
  crew_->start(work_);
}

std::size_t QuickLines::take(CsvReader& reader, const Take& take) {
  Run& run = runs_[static_cast<std::size_t>(current_)];
  if (!ahead_) start(reader, run);
  if (crew_) crew_->wait();
  ahead_ = false;
  const auto firstOther = std::find(run.plain.begin(), run.plain.end(), 0);
  const auto taken = static_cast<std::size_t>(firstOther - run.plain.begin());
  if (taken == 0) {
    length_ = 1;
    return 0;
  }
  const long firstLine = reader.line();
  reader.passShortLines(taken);
  const bool allPlain = taken == run.lines.size();
  length_ = allPlain ? std::min(2 * length_, longestRun) : 1;
  if (allPlain) {
    // The next run is read while this one is handed on; its lines lie beyond
    // this run's, whose points are copies.
    current_ = 1 - current_;
    start(reader, runs_[static_cast<std::size_t>(current_)]);
    ahead_ = true;
  }
  for (std::size_t k = 0; k < taken; ++k) take(run.points[k], firstLine + static_cast<long>(k));
  return taken;
}

}  // namespace cogo
