// The sections of the road design file that come from the profile and the
// superelevation tables.
#pragma once

#include "routegen/exports/session.hpp"

namespace console { class TextFileWriter; }

namespace routegen {

// "VR" and its grades and vertical curves from the start station on; with a
// profile that does not cover the start station (or drops after it) the
// message screen, and the section line alone.
void writeVerticalSection(Session& session, files::TextFileWriter& file);

// "SR" and "SL" with their records, each only when its side has entries
// reaching past the start station.
void writeSuperelevationSections(Session& session, files::TextFileWriter& file);

}  // namespace routegen
