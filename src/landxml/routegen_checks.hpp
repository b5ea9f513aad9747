// ROUTEGEN's own checks, run on what the import writes, so that a job it
// makes is one ROUTEGEN accepts.
#pragma once

#include <cstddef>
#include <string>

namespace landxml {

// The entries a PVI file holds (ROUTEGEN reads no more).
inline constexpr std::size_t maxPviEntries = 199;

// ROUTEGEN's message for a PVI file it would stop at, or the empty text.
std::string profileRefusal(const std::string& pviText);

// ROUTEGEN's file-name check.
bool passesFileNameCheck(const std::string& name);

}  // namespace landxml
