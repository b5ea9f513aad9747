// Picking the alignment and the design profile an import works on.
#pragma once

#include <optional>
#include <string>

#include "landxml/design.hpp"

namespace landxml {

// The alignment of that name, or the only one when no name is given;
// otherwise refused (cli::Failure on fileName) with the names there are.
const Alignment& chooseAlignment(const Design& design, const std::optional<std::string>& name,
                                 const std::string& fileName);

// The same for the alignment's design profiles; none when it has none and no
// name is given.
const DesignProfile* chooseProfile(const Alignment& alignment, const std::optional<std::string>& name,
                                   const std::string& fileName);

// Names as a list for messages: "Main Road", "Ramp A".
template <typename Items>
std::string nameList(const Items& items) {
  std::string list;
  for (const auto& item : items) list += (list.empty() ? "\"" : ", \"") + item.name + "\"";
  return list;
}

}  // namespace landxml
