// A console for the fuzz targets: shows nothing, answers from a short fixed
// script, and ends the input after a bounded number of questions so that a
// menu that waits for one particular key can never hold a run forever.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/console/console.hpp"
#include "common/console/stop.hpp"
#include "fuzz_require.hpp"

namespace fuzzing {

class FuzzConsole : public console::Console {
 public:
  // With no keys given every key wait answers "x"; with no lines every
  // question gets the empty answer. After `budget` answers the input ends.
  explicit FuzzConsole(std::vector<std::string> keys = {}, std::vector<std::string> lines = {},
                       int budget = 64)
      : keys_(std::move(keys)), lines_(std::move(lines)), budget_(budget) {}

  // A new script for the questions that follow.
  void script(std::vector<std::string> keys, std::vector<std::string> lines, int budget) {
    keys_ = std::move(keys);
    lines_ = std::move(lines);
    budget_ = budget;
    keyTurn_ = lineTurn_ = 0;
  }

  void clearScreen() override {}
  void showLine(std::string_view) override {}
  void showText(std::string_view) override {}
  void placeCursor(int, int) override {}
  void soundBell() override {}

  std::string askLine(std::string_view = {}, bool = true) override {
    spend();
    if (lines_.empty()) return {};
    return lines_[lineTurn_++ % lines_.size()];
  }

  console::Key waitForKey() override {
    spend();
    if (keys_.empty()) return "x";
    return keys_[keyTurn_++ % keys_.size()];
  }

  bool pauseUnlessKey(double) override { return false; }

 private:
  void spend() {
    if (budget_-- <= 0) throw console::inputEnded();
  }

  std::vector<std::string> keys_;
  std::vector<std::string> lines_;
  int budget_;
  std::size_t keyTurn_ = 0;
  std::size_t lineTurn_ = 0;
};

}  // namespace fuzzing
