// roadplot: the job's plan and profile as one SVG sheet.
#include <iostream>

#include "common/cli/tool.hpp"
#include "roadplot/plot_tool.hpp"

int main(int argc, char** argv) {
  return cli::runTool(roadplot::plotTool(), cli::wordsOf(argc, argv), {std::cout, std::cerr, "roadplot"});
}
