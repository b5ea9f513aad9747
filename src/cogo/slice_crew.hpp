// A small fixed crew of worker threads that share out one piece of work a
// round: each takes its own slice (0 to size()-1) of the round's work, while
// the thread that started the round goes on with its own (reading the next
// block of records, handing on the last one). A crew of one has no thread:
// its round is done at once on the caller's thread, the same work in the
// same order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cogo {

class SliceCrew {
 public:
  explicit SliceCrew(unsigned size);
  // Waits for a round still at work, then ends the threads.
  ~SliceCrew();
  SliceCrew(const SliceCrew&) = delete;
  SliceCrew& operator=(const SliceCrew&) = delete;

  unsigned size() const { return size_; }

  // Sets work(slice) going for every slice; the round before must be waited
  // for. The work must stay alive until wait() returns.
  void start(const std::function<void(unsigned slice)>& work);

  // Returns when every slice of the round is done; the first failure of a
  // slice is thrown here.
  void wait();

 private:
  void serve(unsigned slice);
  void waitIdle(std::unique_lock<std::mutex>& lock);

  unsigned size_;
  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  const std::function<void(unsigned)>* work_ = nullptr;
  std::uint64_t round_ = 0;
  unsigned busy_ = 0;
  bool ending_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> workers_;
};

// The machine's threads, at most four.
unsigned machineCrewSize();
// The crew for writing out `records` records: the machine's, and one alone
// for a small file.
unsigned crewSizeFor(std::int64_t records);

}  // namespace cogo
