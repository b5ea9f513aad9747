// The TDS point list (".pl5"): the key points of the road, chained in order.
#pragma once

namespace routegen {

struct ProgramState;

void exportPointList(ProgramState& state);

}  // namespace routegen
