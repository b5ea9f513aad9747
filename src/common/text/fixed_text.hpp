// A text held in a buffer of fixed size, for the paths that must not build a
// string: a staked point's description and its screen line are made into one
// of these, so that staking a point costs no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace text {

class FixedText {
 public:
  // Room for a description of the longest station text of any double, an
  // offset and a point number; what would pass the end is cut off.
  static constexpr std::size_t capacity = 1024;

  FixedText() = default;
  explicit FixedText(std::string_view part) { append(part); }

  void append(std::string_view part) {
    const std::size_t taken = part.size() < capacity - size_ ? part.size() : capacity - size_;
    if (taken == 0) return;
    std::memcpy(chars_.data() + size_, part.data(), taken);
    size_ += taken;
  }
  void append(char c) {
    if (size_ < capacity) chars_[size_++] = c;
  }
  void clear() { size_ = 0; }

  std::string_view view() const { return {chars_.data(), size_}; }
  std::size_t size() const { return size_; }

 private:
  // The size first: a short text and its size share a cache line.
  std::size_t size_ = 0;
  std::array<char, capacity> chars_;  // only the first size_ are set
};

}  // namespace text
