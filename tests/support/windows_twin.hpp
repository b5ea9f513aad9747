// The Windows twin of a run: the same program cross-built for Windows, run
// under Wine on a copy of the job folder with the same input, must show the
// same screens and leave the same files, byte for byte.
//
// Switched on by WINDOWS_TWINS, the folder of the Windows executables (with
// Wine's own WINEPREFIX and WINEDEBUG as the caller sets them). Runs of a
// program without a twin there, runs with a changed environment (a serial
// port) and runs that time out are not compared. The run's folder in the
// input, the arguments and what is printed stands for the copy's; files
// named outside the folder are read where they are.
//
// On a busy machine Wine now and then runs a program and hands back nothing
// of it: not a byte of its screen or messages (once, not even the program's
// writes to its files). A twin that printed nothing where the Linux run
// printed something, or that printed nothing and ended with another status,
// is run once more on a fresh copy of the folder, and the retry is said on
// standard error; the second run is compared as it is.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace testing_support {

// The Wine program that runs the twins: $WINE, else wine on PATH.
std::string wineProgram();

class WindowsTwin {
 public:
  // The twin of a run about to start in folder, with a copy of the folder as
  // it is now; nothing when the run is not to be compared.
  static std::unique_ptr<WindowsTwin> prepare(const std::string& binary, const std::string& folder,
                                              const std::map<std::string, std::string>& environment);
  // Runs the twin and reports every difference from the Linux run as a test
  // failure.
  void compare(const RunResult& linux, const std::vector<std::string>& arguments, const std::string& input,
               double timeoutSeconds) const;
  // The same for a tool's run, its standard output and error compared apart.
  void compare(const CommandResult& linux, const std::vector<std::string>& arguments, double timeoutSeconds) const;

 private:
  std::vector<std::string> command(const std::vector<std::string>& arguments) const;
  std::string shown(const std::string& printed) const;
  std::string program() const;  // the executable's file name, for messages
  void compareStatus(int linux, int windows) const;
  void compareText(const char* what, const std::string& linux, const std::string& windows) const;
  void compareFiles() const;
  // Puts the copy back as the folder was before the run, for a second try.
  void freshCopy() const;

  WindowsTwin(std::string executable, std::string folder) : executable_(std::move(executable)), folder_(std::move(folder)) {}
  std::string executable_;
  std::string folder_;  // the job folder of the Linux run
  TempFolder copy_;     // its copy for the Windows run
  TempFolder original_;  // the folder as it was before the Linux run
};

}  // namespace testing_support
