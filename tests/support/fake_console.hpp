// The console's test double: answers come from a script, and everything shown
// goes into a transcript in the scripted console's plain form ("\f" for a
// cleared screen, "\a" for the bell, a line feed after every shown line and
// after every echoed answer; placing the cursor writes nothing).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/console/console.hpp"

namespace testing_support {

class FakeConsole : public console::Console {
 public:
  // input: the bytes a user would type. A key wait takes one byte; a line
  // question takes the bytes up to the next "\n".
  explicit FakeConsole(std::string input = {}) : input_(std::move(input)) {}

  void clearScreen() override { transcript_ += '\f'; }
  void showLine(std::string_view text) override { transcript_.append(text); transcript_ += '\n'; }
  void showText(std::string_view text) override { transcript_.append(text); }
  void placeCursor(int, int) override {}
  void soundBell() override { transcript_ += '\a'; }
  std::string askLine(std::string_view prompt, bool moveToNextLine) override;
  console::Key waitForKey() override;
  // A pause ends at once, unless the test moves its clock by it.
  bool pauseUnlessKey(double seconds) override {
    if (onPause) onPause(seconds);
    return false;
  }
  // Drops nothing, as a script: notes where the transcript stood.
  void discardTypedAhead() override { discardedAt_.push_back(transcript_.size()); }

  void type(const std::string& more) { input_ += more; }
  const std::string& transcript() const { return transcript_; }
  // The transcript with its bells and form feeds, taken and emptied.
  std::string takeTranscript() { std::string t; t.swap(transcript_); return t; }
  bool inputLeft() const { return position_ < input_.size(); }
  // The transcript's length at every discardTypedAhead.
  const std::vector<std::size_t>& discardedAt() const { return discardedAt_; }

  std::function<void(double seconds)> onPause;

 private:
  std::string input_;
  std::size_t position_ = 0;
  std::string transcript_;
  std::vector<std::size_t> discardedAt_;
};

}  // namespace testing_support
