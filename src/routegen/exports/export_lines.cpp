/*
 * Sends an export's line to its file first and then to the screen, and builds the section lines.
 */
#include "routegen/exports/export_lines.hpp"

#include "common/console/console.hpp"
#include "common/files/text_file.hpp"

namespace routegen {

void writeShown(console::Console& screen, files::TextFileWriter& file, const std::string& line) {
  file.writeLine(line);
  screen.showLine(line);
}

std::string sectionLine(const std::string& code) { return code + std::string(50, '+'); }

}  // namespace routegen
