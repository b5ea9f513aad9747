// What `cogo info` finds in a coordinate file: its counts, and everything in
// it that does not fit its header or its access mode.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cogo/problem_list.hpp"
#include "routegen/coordinates/coordinate_file.hpp"

namespace cogo {

struct FileHeader {
  bool scanMode = false;
  std::int32_t firstPointNumber = 1;  // as stored: -1 in scan mode
  std::int32_t lastPointNumber = 0;
  std::int64_t length = 0;  // of the whole file, in bytes
};

struct FileFacts {
  std::int64_t records = 0;  // whole records
  std::int64_t points = 0;
  std::int64_t emptyRecords = 0;
  std::vector<std::string> problems;  // the first problemsShown found
  std::int64_t problemCount = 0;      // all of them
};

// Takes the whole records in file order and then tells what it found.
// Records are named for a person, counted from 1.
class FileSurvey {
 public:
  explicit FileSurvey(const FileHeader& header) : header_(header) {}

  void add(std::int64_t k, const routegen::PointRecord& record);
  FileFacts finish();

 private:
  void note(std::string problem);
  void noteNumbersAgain();

  FileHeader header_;
  FileFacts facts_;
  std::vector<std::string> headerProblems_;
  std::vector<std::pair<std::int32_t, std::int64_t>> stored_;  // scan mode: number and record of each point
  std::int32_t highest_ = 0;
  std::int64_t highestRecord_ = 0;
};

}  // namespace cogo
