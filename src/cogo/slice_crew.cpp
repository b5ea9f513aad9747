/*
 * Runs one function on several threads, one slice number each, round after round. start publishes
 * the work under the mutex and raises the round number; a worker that sees a number it has not
 * done runs its slice unlocked, then counts busy_ down, and the last one wakes the waiter. A wait
 * must come between two starts, since a second start overwrites work_ and busy_ that running
 * slices still depend on.
 */
#include "cogo/slice_crew.hpp"

#include <algorithm>
#include <utility>

namespace cogo {
namespace {

constexpr unsigned mostThreads = 4;
// Below this many records the threads would cost more than they save.
constexpr std::int64_t fewRecords = 4096;

}  // namespace

SliceCrew::SliceCrew(unsigned size) : size_(std::max(size, 1u)) {
  if (size_ == 1) return;
  workers_.reserve(size_);
  for (unsigned slice = 0; slice < size_; ++slice) workers_.emplace_back([this, slice] { serve(slice); });
}

SliceCrew::~SliceCrew() {
  {
    std::unique_lock lock(mutex_);
    // Workers test ending_ before the round number, so setting it with a round still open could
    // let one leave without doing its slice.
    waitIdle(lock);
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void SliceCrew::start(const std::function<void(unsigned)>& work) {
  if (workers_.empty()) {
    try {
      work(0);
    } catch (...) {
      // Kept for wait to throw, so that a caller meets a failure at the same place as with
      // threads.
      failure_ = std::current_exception();
    }
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    busy_ = size_;
    ++round_;
  }
  started_.notify_all();
}

void SliceCrew::wait() {
  std::unique_lock lock(mutex_);
  waitIdle(lock);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void SliceCrew::waitIdle(std::unique_lock<std::mutex>& lock) {
  finished_.wait(lock, [this] { return busy_ == 0; });
}

void SliceCrew::serve(unsigned slice) {
  std::uint64_t done = 0;
  for (;;) {
    std::unique_lock lock(mutex_);
    // The round number, unlike the notification, is not lost: a worker that gets here after start
    // has notified still finds the round, and none runs the same round twice.
    started_.wait(lock, [&] { return ending_ || round_ != done; });
    if (ending_) return;
    done = round_;
    const std::function<void(unsigned)>& work = *work_;
    lock.unlock();
    std::exception_ptr failed;
    try {
      work(slice);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    if (failed && !failure_) failure_ = failed;
    if (--busy_ == 0) finished_.notify_all();
  }
}

unsigned machineCrewSize() { return std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads); }

unsigned crewSizeFor(std::int64_t records) { return records < fewRecords ? 1 : machineCrewSize(); }

}  // namespace cogo
