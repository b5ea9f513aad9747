// cogo: inspect a coordinate file, and move its points to and from CSV.
#include <iostream>

#include "cogo/commands.hpp"
#include "common/console/terminal_mode.hpp"

int main(int argc, char** argv) {
  // A CSV on standard output keeps its CR LF line ends as written.
  console::useBinaryStandardStreams();
  return cli::runTool(cogo::cogoTool(), cli::wordsOf(argc, argv), {std::cout, std::cerr, "cogo"});
}
