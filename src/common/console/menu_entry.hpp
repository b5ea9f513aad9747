// One line of a lettered menu: its key, its text and what it does, so that
// the screen and the dispatch come from one table and cannot drift apart.
#pragma once

#include <cstddef>
#include <string>

namespace console {

template <typename Context>
struct MenuEntry {
  char key;          // the letter in upper case; either case is taken
  const char* line;
  void (*action)(Context&);  // nothing to do: nullptr
};

// The keys of the menu, for waitForOneOf.
template <typename Context, std::size_t n>
std::string menuKeys(const MenuEntry<Context> (&entries)[n]) {
  std::string keys;
  for (const auto& entry : entries) keys += entry.key;
  return keys;
}

// Runs the action of the entry with the key.
template <typename Context, std::size_t n>
void runEntry(const MenuEntry<Context> (&entries)[n], char key, Context& context) {
  for (const auto& entry : entries) {
    if (entry.key == key && entry.action != nullptr) entry.action(context);
  }
}

}  // namespace console
