// What every export shares: the lines it writes to its file and to the screen.
#pragma once

#include <string>

#include "routegen/exports/session.hpp"

namespace files { class TextFileWriter; }

namespace routegen {

// Writes the line to the file and shows it on the screen as one line.
void writeShown(console::Console& screen, files::TextFileWriter& file, const std::string& line);

// A section line of the road design file: the code and fifty "+".
std::string sectionLine(const std::string& code);

}  // namespace routegen
