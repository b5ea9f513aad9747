// cogo: inspect a coordinate file, and move its points to and from CSV.
#include "cogo/tool.hpp"

int main(int argc, char** argv) { return cli::runToolMain(cogo::tool(), argc, argv); }
