/*
 * Keeps the names in a fixed static table, so that the signal path needs no allocation and no
 * lock. A slot belongs to a name while its used flag is set: rememberPending sets the flag last,
 * and forgetPending and the signal path clear it, which frees the slot for another name.
 */
#include "common/files/pending_files.hpp"

#include <csignal>
#include <cstring>

#include "common/files/staged_file_platform.hpp"

namespace files {
namespace {

constexpr std::size_t slotCount = 32;
constexpr std::size_t longestName = 4095;

struct Slot {
  char name[longestName + 1];
  bool folder;
  volatile std::sig_atomic_t used;
};

Slot* slots() {
  static Slot table[slotCount];
  return table;
}

}  // namespace

// The name is copied in before the slot is marked used, so that a handler
// never reads half a name.
void rememberPending(const std::string& name, bool folder) {
  // Exactly 4095 characters still fit, with the closing zero in the extra byte.
  if (name.size() > longestName) return;
  for (std::size_t i = 0; i < slotCount; ++i) {
    Slot& slot = slots()[i];
    if (slot.used) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.folder = folder;
    slot.used = 1;
    return;
  }
}

void forgetPending(const std::string& name) {
  for (std::size_t i = 0; i < slotCount; ++i) {
    Slot& slot = slots()[i];
    if (slot.used && name == slot.name) slot.used = 0;
  }
}

bool isPending(const std::string& name) {
  for (std::size_t i = 0; i < slotCount; ++i) {
    const Slot& slot = slots()[i];
    if (slot.used && name == slot.name) return true;
  }
  return false;
}

void removePendingAtSignal() {
  // Files go first, because a folder can only be removed once it is empty.
  for (bool folders : {false, true}) {
    for (std::size_t i = slotCount; i-- > 0;) {
      Slot& slot = slots()[i];
      if (!slot.used || slot.folder != folders) continue;
      platform::removeAtSignal(slot.name, folders);
      slot.used = 0;
    }
  }
}

}  // namespace files
