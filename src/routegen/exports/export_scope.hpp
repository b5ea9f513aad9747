// What every export shares: the run parameters kept aside while it runs, and
// the lines it writes to its file and to the screen.
#pragma once

#include <string>

#include "routegen/exports/session.hpp"

namespace console { class TextFileWriter; }

namespace routegen {

// Keeps the run parameters and the profile-in-use flag as they were when an
// export began, and gives them back however the export ends: after its file
// is written, after an empty file name, or when a stop is thrown through it.
// Only the next point number keeps what the export made of it, since the
// points it made stay in the coordinate file.
class ExportScope {
 public:
  explicit ExportScope(Session& session);
  ~ExportScope();
  ExportScope(const ExportScope&) = delete;
  ExportScope& operator=(const ExportScope&) = delete;

  // The points lie on the baseline itself at the plain profile elevation: no
  // horizontal offset, no cross-slope term (nor superelevation), no vertical
  // constant.
  void placeOnBaseline();

 private:
  Session& session_;
  RunParameters parameters_;
  bool profileInUse_;
};

// Writes the line to the file and shows it on the screen as one line.
void writeShown(console::Console& screen, files::TextFileWriter& file, const std::string& line);

// A section line of the road design file: the code and fifty "+".
std::string sectionLine(const std::string& code);

}  // namespace routegen
