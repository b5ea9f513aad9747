// GEOSEND's dialogue with the instrument once it has answered "OIC": the
// directory check, the overwrite question and the paced upload.
#pragma once

#include "geosend/transfer_state.hpp"

namespace geosend {

// Seconds the time of day must have passed the last line's time before the
// next line goes out (single precision, as the time of day is).
inline constexpr float pacingStep = 0.01f;

// Reads the rest of the directory listing whose first item is the reply and
// sets fileExists when it names the destination. False when the listing
// broke off or went on past the link's limits.
bool checkDirectory(TransferState& state);

// Asks whether the file the instrument holds may be replaced; on "Y" sends
// "KI=" + destination. True when the destination is accepted.
bool askOverwrite(TransferState& state);

// "LI=" + destination, the acknowledgement wait, the Roadline file's items
// one per tick of the link's time of day, and the end of transmission, complete once the port
// has sent it all. Returns the exit status.
int upload(TransferState& state);

}  // namespace geosend
