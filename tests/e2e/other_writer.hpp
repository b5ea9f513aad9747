// Another program writing a job while a test runs a second writer beside it:
// ROUTEGEN waiting at its main menu with the coordinate file open, or a tool
// in the middle of its run, standing as the lock it holds on a file (the
// same lock the tools take: common/files/writer_lock.hpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/files/writer_lock.hpp"
#include "e2e/live_run.hpp"

namespace e2e {

class OtherWriter {
 public:
  // ROUTEGEN in the folder, given the answers that take it to its main menu.
  static std::unique_ptr<OtherWriter> routegen(const std::string& folder, const std::string& answers) {
    std::unique_ptr<OtherWriter> writer(new OtherWriter("ROUTEGEN at its main menu"));
    writer->run_ = std::make_unique<LiveRun>(folder);
    writer->run_->type(answers);
    writer->ready_ = writer->run_->waitForScreen("Pick menu item.\n");
    return writer;
  }
  // A tool writing the file.
  static std::unique_ptr<OtherWriter> tool(const std::string& file) {
    std::unique_ptr<OtherWriter> writer(new OtherWriter("a tool writing " + file));
    writer->lock_.emplace(file);
    writer->ready_ = writer->lock_->holds();
    return writer;
  }

  const std::string& what() const { return what_; }
  // Whether it holds the job now (ROUTEGEN reached its menu).
  bool ready() const { return ready_; }
  std::string screen() { return run_ ? run_->screen() : std::string(); }
  // The other program ends ("E" for ROUTEGEN): its exit status.
  int end() {
    lock_.reset();
    if (!run_) return 0;
    run_->type("E");
    return run_->finish();
  }

 private:
  explicit OtherWriter(std::string what) : what_(std::move(what)) {}
  std::string what_;
  std::unique_ptr<LiveRun> run_;
  std::optional<files::WriterLock> lock_;
  bool ready_ = false;
};

}  // namespace e2e
