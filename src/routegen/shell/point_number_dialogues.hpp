// The surveyor's side of a point-number allocation: the occupied menu, the
// search, the question about a number far beyond the end of the file, and
// "Enter first new point number >".
#pragma once

#include <cstdint>

#include "routegen/coordinates/point_numbers.hpp"

namespace console { class Console; }

namespace routegen {

// "Enter first new point number >": may change the next point number. Asked
// at start-up, from the PARAMETERS MENU and when a number beyond the end of
// the file is declined.
void askNextPointNumber(console::Console& screen, const CoordinateFile& file, std::int32_t& next);

// The allocation's questions asked at the console.
class PointNumberDialogues : public PointNumberQuestions {
 public:
  explicit PointNumberDialogues(console::Console& screen) : screen_(screen) {}

  bool overwriteOccupied(std::int32_t number, bool baselinePoint) override;
  std::int32_t searchStart(std::int32_t start, std::int32_t firstPointNumber) override;
  void searchBegins() override;
  void searchTries(std::int32_t number) override;
  void searchEnds() override;
  bool proceedBeyondEnd(std::int32_t number, std::int64_t beyond) override;
  std::int32_t nextPointNumber(std::int32_t next, std::int32_t firstPointNumber) override;

 private:
  console::Console& screen_;
};

}  // namespace routegen
