#include "cogo/file_copier.hpp"

#include <algorithm>

namespace cogo {

// An offset of -1 stands for the end of the file.
void FileCopier::move(long offset, bool copying) {
  while ((offset < 0 || at_ < offset) && !ended_) {
    if (block_.empty()) {
      block_ = from_.next();
      ended_ = block_.empty();
      continue;
    }
    const std::size_t n = offset < 0 ? block_.size() : std::min(block_.size(), static_cast<std::size_t>(offset - at_));
    if (copying) to_.append(block_.substr(0, n));
    block_.remove_prefix(n);
    at_ += static_cast<long>(n);
  }
}

}  // namespace cogo
