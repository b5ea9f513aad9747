// The questions of a point-number allocation answered from a script, for the
// tests below ROUTEGEN's shell: each question takes the next answer of its
// kind, and is noted in `asked`. A question with no answer left fails the
// test and ends the allocation. Header only: it stands on the coordinate
// file's library, which not every test program links.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "routegen/coordinates/point_numbers.hpp"

namespace testing_support {

class ScriptedPointNumbers : public routegen::PointNumberQuestions {
 public:
  std::deque<bool> overwrite;               // at an occupied number
  std::deque<std::int32_t> searchStarts;    // where a search starts
  std::deque<bool> proceed;                 // far beyond the end
  std::deque<std::int32_t> nextNumbers;     // after declining beyond the end
  std::vector<std::string> asked;           // e.g. "occupied 120", "search 121..125"

  bool overwriteOccupied(std::int32_t number, bool baselinePoint) override {
    asked.push_back("occupied " + std::to_string(number) + (baselinePoint ? " (baseline)" : ""));
    return take(overwrite);
  }
  std::int32_t searchStart(std::int32_t start, std::int32_t) override {
    asked.push_back("search from? " + std::to_string(start));
    return take(searchStarts);
  }
  void searchTries(std::int32_t number) override { lastTried_ = number; }
  void searchEnds() override { asked.push_back("searched to " + std::to_string(lastTried_)); }
  bool proceedBeyondEnd(std::int32_t number, std::int64_t beyond) override {
    asked.push_back("beyond " + std::to_string(number) + " by " + std::to_string(beyond));
    return take(proceed);
  }
  std::int32_t nextPointNumber(std::int32_t next, std::int32_t) override {
    asked.push_back("next? " + std::to_string(next));
    return take(nextNumbers);
  }

 private:
  template <typename T>
  T take(std::deque<T>& answers) {
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << asked.back();
      throw std::logic_error("no answer scripted");
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::int32_t lastTried_ = 0;
};

}  // namespace testing_support
