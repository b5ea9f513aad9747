// The bytes of one file carried into a staged file up to given offsets, with
// stretches of them passed over where the staged file gets others instead.
#pragma once

#include <string_view>

#include "common/files/read_file.hpp"
#include "common/files/staged_file.hpp"

namespace cogo {

class FileCopier {
 public:
  FileCopier(files::BlockSource& from, files::BlockWriter& to) : from_(from), to_(to) {}

  // Copies the bytes from where the copy stands up to the offset (or to the
  // end of the file, if it ends sooner).
  void copyUpTo(long offset) { move(offset, true); }
  // Passes over that many bytes (those there are).
  void skip(long count) { move(at_ + count, false); }
  void copyRest() { move(-1, true); }

 private:
  void move(long offset, bool copying);

  files::BlockSource& from_;
  files::BlockWriter& to_;
  std::string_view block_;
  long at_ = 0;
  bool ended_ = false;
};

}  // namespace cogo
