/*
 * Serves line questions and key waits from one shared read position in the scripted input, and
 * both throw console::inputEnded once it is used up.
 */
#include "support/fake_console.hpp"

#include "common/console/stop.hpp"

namespace testing_support {

std::string FakeConsole::askLine(std::string_view prompt, bool) {
  transcript_.append(prompt);
  if (position_ >= input_.size()) throw console::inputEnded();
  auto end = input_.find('\n', position_);
  if (end == std::string::npos) end = input_.size();
  std::string answer = input_.substr(position_, end - position_);
  // Steps over the line feed; after a last line without one this is size + 1, which still counts
  // as ended.
  position_ = end + 1;
  transcript_ += answer;
  transcript_ += '\n';
  return answer;
}

console::Key FakeConsole::waitForKey() {
  if (position_ >= input_.size()) throw console::inputEnded();
  return console::Key(1, input_[position_++]);
}

}  // namespace testing_support
