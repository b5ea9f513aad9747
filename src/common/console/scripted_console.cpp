#include "common/console/scripted_console.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/console/descriptor_io.hpp"
#include "common/console/stop.hpp"

namespace console {

void ScriptedConsole::clearScreen() { writeAll(output_, "\f"); }

void ScriptedConsole::showLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  writeAll(output_, line);
}

void ScriptedConsole::showText(std::string_view text) { writeAll(output_, text); }

void ScriptedConsole::placeCursor(int, int) {}

void ScriptedConsole::soundBell() { writeAll(output_, "\a"); }

char ScriptedConsole::nextByte() {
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
  std::string answer;
  try {
    for (char c = nextByte(); c != '\n'; c = nextByte()) answer += c;
  } catch (const Stop&) {
    // The closing "Input ended." stands on a line of its own, not after a
    // prompt that shares the answer's line.
    if (!prompt.empty()) writeAll(output_, "\n");
    throw;
  }
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  showLine(answer);
  return answer;
}

Key ScriptedConsole::waitForKey() { return Key(1, nextByte()); }

bool ScriptedConsole::pauseUnlessKey(double seconds) {
  sleepSeconds(seconds);
  return false;
}

}  // namespace console
