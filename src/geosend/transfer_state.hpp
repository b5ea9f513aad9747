// What GEOSEND keeps for the whole run: the screen, the link to the
// instrument, and the names and replies of the dialogue.
#pragma once

#include <functional>
#include <string>

#include "common/console/console.hpp"
#include "geosend/link.hpp"

namespace geosend {

struct TransferState {
  TransferState(console::Console& s, Link& l) : screen(s), link(l) {}

  console::Console& screen;
  Link& link;
  std::string message;         // shown above the next question, then emptied
  bool fileExists = true;      // after "OIC": whether the instrument holds the destination
  std::string roadlineFile;    // the Roadline file as it is opened
  std::string destination;     // the name in the instrument, upper case, at most 15 characters
  std::string reply;           // the last reply item or characters taken from the instrument
};

}  // namespace geosend
