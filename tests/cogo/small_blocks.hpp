// A text handed out a few bytes at a time, so that every record, field and
// line end meets a block boundary somewhere.
#pragma once

#include <algorithm>
#include <string_view>

#include "common/files/read_file.hpp"

namespace cogo_testing {

class SmallBlocks : public files::BlockSource {
 public:
  SmallBlocks(std::string_view text, std::size_t size) : text_(text), size_(size) {}
  std::string_view next() override {
    const std::string_view block = text_.substr(std::min(at_, text_.size()), size_);
    at_ += block.size();
    return block;
  }
  void rewind() override { at_ = 0; }

 private:
  std::string_view text_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace cogo_testing
