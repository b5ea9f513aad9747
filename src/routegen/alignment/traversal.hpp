// The baseline traversal: the one driver of everything that produces points.
#pragma once

namespace routegen {

struct ProgramState;

// Walks the baseline in the traversal mode the caller has set, from first to
// last at the interval, and makes a point at every station it visits. The
// place reached is kept in the traversal state for the next call. A walk that
// runs to the end of the list leaves the element index on the closing 0 entry,
// or on entry 200 of a full list; it never moves beyond.
void traverseBaseline(ProgramState& state, double first, double last, double interval);

}  // namespace routegen
