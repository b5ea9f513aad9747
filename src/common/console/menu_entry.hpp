// One line of a lettered menu: its key, its text and what it does, so that
// the screen and the dispatch come from one table and cannot drift apart.
#pragma once

namespace console {

template <typename Context>
struct MenuEntry {
  char key;
  const char* line;
  void (*action)(Context&);
};

}  // namespace console
