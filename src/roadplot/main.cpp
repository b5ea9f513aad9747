// roadplot: the job's plan and profile as one SVG sheet.
#include "roadplot/tool.hpp"

int main(int argc, char** argv) { return cli::runToolMain(roadplot::tool(), argc, argv); }
