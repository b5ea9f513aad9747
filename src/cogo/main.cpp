// cogo: inspect a coordinate file, and move its points to and from CSV.
#include <iostream>

#include "cogo/commands.hpp"

int main(int argc, char** argv) {
  return cli::runTool(cogo::cogoTool(), cli::wordsOf(argc, argv), {std::cout, std::cerr, "cogo"});
}
