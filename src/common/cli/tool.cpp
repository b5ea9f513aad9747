/*
 * Turns a table of subcommands and the words of a command line into output, messages and an exit
 * status. runToolMain puts a StandardOutput buffer under std::cout and calls runTool, which
 * answers version and help words itself and hands other valid calls to runSubcommand. There a
 * UsageError, Failure, files::FileError or console::Stop becomes a message on the error stream and
 * a status. Help and version text leaves runTool unchecked, so runToolMain asks the buffer for an
 * error once more after its last flush.
 */
#include "common/cli/tool.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "common/cli/process.hpp"
#include "common/cli/standard_output.hpp"
#include "common/console/command_line.hpp"
#include "common/console/stop.hpp"
#include "common/console/terminal_mode.hpp"
#include "common/files/staged_file.hpp"

namespace cli {
namespace {

bool isHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

// The pointer leads into the tool's own table, so it is valid only as long as that table; null
// means that no name matches.
const Subcommand* findSubcommand(const Tool& tool, std::string_view name) {
  for (const Subcommand& sub : tool.subcommands) {
    if (sub.name == name) return &sub;
  }
  return nullptr;
}

// The size is tested first, because front() must not be called on an empty table.
bool isSingleCommand(const Tool& tool) {
  return tool.subcommands.size() == 1 && tool.subcommands.front().name.empty();
}

// "tool sub usage", or "tool usage" for a tool of one command.
std::string commandLine(const Tool& tool, const Subcommand& sub) {
  std::string line(tool.name);
  if (!sub.name.empty()) line.append(" ").append(sub.name);
  return line.append(" ").append(sub.usage);
}

void showToolHelp(const Tool& tool, std::ostream& out) {
  out << tool.name << ": " << tool.summary << "\n\nUsage:\n";
  for (const Subcommand& sub : tool.subcommands) {
    out << "  " << commandLine(tool, sub) << '\n';
  }
  out << "\nSubcommands:\n";
  for (const Subcommand& sub : tool.subcommands) {
    // Pads the name to ten columns: a name of 5 characters gets 5 blanks. One of ten or more still
    // gets one blank, and the test keeps the unsigned subtraction from wrapping.
    out << "  " << sub.name << std::string(sub.name.size() < 10 ? 10 - sub.name.size() : 1, ' ')
        << sub.summary << '\n';
  }
  out << "\n'" << tool.name << " SUBCOMMAND --help' tells more of each.\n";
}

void showSubcommandHelp(const Tool& tool, const Subcommand& sub, std::ostream& out) {
  out << "Usage: " << commandLine(tool, sub) << "\n\n" << sub.help;
  if (!sub.help.empty() && sub.help.back() != '\n') out << '\n';
}

// A null sub means that no subcommand is known yet, so the general form is shown. The status is
// returned so that callers can pass it straight on.
int usageFault(const Tool& tool, const Subcommand* sub, const std::string& message, std::ostream& err) {
  err << tool.name << ": " << message << '\n';
  if (sub != nullptr) {
    err << "Usage: " << commandLine(tool, *sub) << '\n';
  } else {
    err << "Usage: " << tool.name << " SUBCOMMAND ...   (" << tool.name << " --help)\n";
  }
  return exitUsage;
}

int runSubcommand(const Tool& tool, const Subcommand& sub, const std::vector<std::string>& rest,
                  const Streams& streams) {
  // A help word anywhere in the words wins, and before they are parsed, so help is given even
  // beside wrong options.
  if (std::any_of(rest.begin(), rest.end(), [](const std::string& w) { return isHelpWord(w); })) {
    showSubcommandHelp(tool, sub, streams.out);
    return exitDone;
  }
  try {
    Arguments arguments(rest, sub.options);
    const int status = sub.run(arguments, streams);
    // Done before the status is returned: results that could not be written throw a Failure here,
    // and exitFailed replaces whatever status run gave.
    requireWritten(streams.out);
    return status;
  } catch (const UsageError& fault) {
    return usageFault(tool, &sub, fault.message, streams.err);
  } catch (const Failure& failure) {
    say(streams, failure);
    return exitFailed;
  } catch (const files::FileError& fault) {
    say(streams, Failure{fault.name, fault.reason});
    return exitFailed;
  } catch (const console::Stop& stop) {
    say(streams, failureFromStop({}, stop));
    return exitFailed;
  }
}

}  // namespace

// A tool's own standard output knows the system's reason.
void requireWritten(std::ostream& out) {
  // Bytes may still sit in the buffer, so only after the flush does the stream's state tell
  // whether they were taken.
  out.flush();
  if (out) return;
  // The stream may have another kind of buffer; the cast then gives null and the general reason is
  // used.
  const auto* output = dynamic_cast<const StandardOutput*>(out.rdbuf());
  throw Failure{"standard output", output != nullptr && output->error() != 0 ? std::strerror(output->error())
                                                                              : "cannot be written"};
}

Failure failureFromStop(std::string file, const console::Stop& stop) {
  std::string reason;
  for (const std::string& line : stop.lines) {
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    std::size_t last = line.find_last_not_of(' ');
    if (!reason.empty()) reason += ' ';
    reason += line.substr(first, last - first + 1);
  }
  return Failure{std::move(file), reason.empty() ? "stopped" : reason};
}

std::string failureText(std::string_view tool, const Failure& failure) {
  std::string text(tool);
  text += ": ";
  if (!failure.file.empty()) {
    text += failure.file;
    if (failure.line > 0) text += ':' + std::to_string(failure.line);
    text += ": ";
  }
  return text + failure.reason;
}

void say(const Streams& streams, const Failure& failure) {
  streams.err << failureText(streams.tool, failure) << '\n';
}

int runTool(const Tool& tool, const std::vector<std::string>& words, const Streams& streams) {
  if (words.size() == 1 && words.front() == "--version") {
    streams.out << console::versionLine(tool.name) << '\n';
    return exitDone;
  }
  if (isSingleCommand(tool)) {
    const Subcommand& only = tool.subcommands.front();
    // Only "help" needs an answer here; "--help" and "-h" are found by runSubcommand.
    if (words.size() == 1 && words.front() == "help") {
      showSubcommandHelp(tool, only, streams.out);
      return exitDone;
    }
    return runSubcommand(tool, only, words, streams);
  }
  // Must come before front(), which needs at least one word.
  if (words.empty()) return usageFault(tool, nullptr, "no subcommand given", streams.err);
  const std::string& first = words.front();
  if (isHelpWord(first) || (first == "help" && words.size() == 1)) {
    showToolHelp(tool, streams.out);
    return exitDone;
  }
  // "help" alone was answered above, so words[1] exists here; words after it are ignored.
  if (first == "help") {
    const Subcommand* sub = findSubcommand(tool, words[1]);
    if (sub == nullptr) return usageFault(tool, nullptr, "no subcommand " + words[1], streams.err);
    showSubcommandHelp(tool, *sub, streams.out);
    return exitDone;
  }
  const Subcommand* sub = findSubcommand(tool, first);
  if (sub == nullptr) return usageFault(tool, nullptr, "no subcommand " + first, streams.err);
  return runSubcommand(tool, *sub, std::vector<std::string>(words.begin() + 1, words.end()), streams);
}

// Standard output goes through a buffer that keeps the reason of a failed
// write; standard error, tied to it, comes after what was written before it.
int runToolMain(const Tool& tool, int argc, char** argv) {
  prepareProcess();
  console::useBinaryStandardStreams();
  // With argc 0 the range from argv + 1 to argv + argc would run backwards, hence the test.
  std::vector<std::string> words = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
  StandardOutput output(1);
  std::streambuf* usual = std::cout.rdbuf(&output);
  int status = runTool(tool, words, Streams{std::cout, std::cerr, tool.name});
  // Flushed while output is still the buffer, so that the last bytes go through it and a failure
  // is recorded in its error().
  std::cout.flush();
  // output is local, so std::cout must have its usual buffer back before this function returns.
  // Changing the buffer also clears the stream's error state, which is why the result is read from
  // output.
  std::cout.rdbuf(usual);
  // What the subcommand's own check did not catch: help, usage text.
  if (output.error() != 0 && status == exitDone) {
    // Reached only with status 0: a write failure that runSubcommand has reported already gave 1
    // and is not named twice.
    std::cerr << failureText(tool.name, Failure{"standard output", std::strerror(output.error())}) << '\n';
    status = exitFailed;
  }
  return status;
}

}  // namespace cli
