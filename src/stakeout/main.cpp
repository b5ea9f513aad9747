// stakeout: several offsets staked in one pass, and staked or built points
// checked against the design.
#include "stakeout/tool.hpp"

int main(int argc, char** argv) { return cli::runToolMain(stakeout::tool(), argc, argv); }
