// landxml: road designs in and out of LandXML.
#include "landxml/commands.hpp"

int main(int argc, char** argv) { return cli::runToolMain(landxml::landxmlTool(), argc, argv); }
