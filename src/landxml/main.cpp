#include <iostream>

#include "landxml/commands.hpp"

int main(int argc, char** argv) {
  return cli::runTool(landxml::landxmlTool(), cli::wordsOf(argc, argv), {std::cout, std::cerr, "landxml"});
}
