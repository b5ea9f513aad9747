// A tool's standard output as a stream buffer of its own, so that a failed
// write (a full disk, /dev/full) is known with the system's
// reason and becomes "tool: standard output: reason", status 1.
#pragma once

#include <streambuf>
#include <string>

namespace cli {

class StandardOutput : public std::streambuf {
 public:
  explicit StandardOutput(int descriptor);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // 0, or the system's reason (an errno value) of the first failed write;
  // everything after it is dropped.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize size) override;
  int sync() override;

 private:
  bool writeOut(const char* bytes, std::size_t size);
  bool flushHeld();

  int descriptor_;
  int error_ = 0;
  std::string held_;
};

}  // namespace cli
