// Builds small coordinate files for tests, byte by byte, independently of the
// program's own reader and writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct FixturePoint {
  std::int32_t number = -1;  // -1 for an empty record
  double northing = 0.0;
  double easting = 0.0;
  double elevation = -9999.0;
  std::string description;   // at most 16 characters
};

// The 30 leading header bytes every fixture carries; runs must leave them alone.
std::string fixtureHeaderLead();

// The 45 bytes of one record as the file stores it.
std::string recordBytes(const FixturePoint& point);

// Writes a coordinate file: header (lead bytes, last point number at 30, first
// point number at 34, -1 for scan mode), then the records in the order given.
void writeCoordinateFile(const std::string& path, std::int32_t firstPointNumber,
                         std::int32_t lastPointNumber, const std::vector<FixturePoint>& records);

// A direct-mode file holding points first..last, where points not listed are
// empty records.
void writeDirectFile(const std::string& path, std::int32_t firstPointNumber,
                     std::int32_t lastPointNumber, const std::vector<FixturePoint>& points);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// The four bytes of a number as the file stores it (little-endian), and back.
std::string int32Bytes(std::int32_t value);
std::int32_t int32At(const std::string& bytes, std::size_t offset);
double doubleAt(const std::string& bytes, std::size_t offset);

}  // namespace testing_support
