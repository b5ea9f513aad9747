// landxml: road designs in and out of LandXML.
#include "landxml/tool.hpp"

int main(int argc, char** argv) { return cli::runToolMain(landxml::tool(), argc, argv); }
