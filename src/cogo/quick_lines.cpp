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

void QuickLines::readSlice(unsigned slice, unsigned slices, FieldOrder order) {
  const std::size_t from = lines_.size() * slice / slices, to = lines_.size() * (slice + 1) / slices;
  for (std::size_t k = from; k < to; ++k) {
    plain_[k] = !lines_[k].empty() && readPlainPoint(lines_[k], separator_, order, points_[k]);
  }
}

std::size_t QuickLines::take(CsvReader& reader, FieldOrder order, const Take& take) {
  reader.heldShortLines(lines_, run_);
  if (points_.size() < lines_.size()) points_.resize(lines_.size());
  plain_.assign(lines_.size(), 0);
  if (threads_ <= 1 || lines_.size() < shortestSharedRun) {
    readSlice(0, 1, order);
  } else {
    if (!crew_) crew_.emplace(threads_);
    const std::function<void(unsigned)> work = [&](unsigned slice) { readSlice(slice, crew_->size(), order); };
    crew_->start(work);
    crew_->wait();
  }
  const std::size_t taken =
      static_cast<std::size_t>(std::find(plain_.begin(), plain_.end(), 0) - plain_.begin());
  for (std::size_t k = 0; k < taken; ++k) take(points_[k], reader.line() + static_cast<long>(k));
  if (taken > 0) reader.passShortLines(taken);
  run_ = taken == lines_.size() ? std::min(2 * run_, longestRun) : 1;
  return taken;
}

}  // namespace cogo
