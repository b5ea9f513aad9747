// roadplot: the job's plan and profile as one SVG sheet.
#include "common/cli/tool.hpp"
#include "roadplot/plot_tool.hpp"

int main(int argc, char** argv) { return cli::runToolMain(roadplot::plotTool(), argc, argv); }
