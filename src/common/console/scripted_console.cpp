#include "common/console/scripted_console.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/console/descriptor_io.hpp"
#include "common/console/stop.hpp"

namespace console {

void ScriptedConsole::clearScreen() { output_.add('\f'); }

void ScriptedConsole::showLine(std::string_view text) {
  output_.add(text);
  output_.add('\n');
}

void ScriptedConsole::showText(std::string_view text) { output_.add(text); }

void ScriptedConsole::placeCursor(int, int) {}

void ScriptedConsole::soundBell() { output_.add('\a'); }

char ScriptedConsole::nextByte() {
  output_.flush();
  if (position_ >= buffer_.size()) {
    // Anything written through stdio reaches the output before the program
    // waits for its answer.
    std::fflush(stdout);
    buffer_.resize(4096);
    position_ = 0;
    for (;;) {
      ssize_t got = ::read(input_, buffer_.data(), buffer_.size());
      if (got < 0 && errno == EINTR) continue;
      buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      break;
    }
    if (buffer_.empty()) throw inputEnded();
  }
  return buffer_[position_++];
}

std::string ScriptedConsole::askLine(std::string_view prompt, bool) {
  showText(prompt);
  output_.flush();
  std::string answer;
  try {
    for (char c = nextByte(); c != '\n'; c = nextByte()) answer += c;
  } catch (const Stop&) {
    // The closing "Input ended." stands on a line of its own, not after a
    // prompt that shares the answer's line.
    if (!prompt.empty()) output_.add('\n');
    throw;
  }
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  showLine(answer);
  return answer;
}

Key ScriptedConsole::waitForKey() { return Key(1, nextByte()); }

bool ScriptedConsole::pauseUnlessKey(double seconds) {
  output_.flush();
  sleepSeconds(seconds);
  return false;
}

}  // namespace console
