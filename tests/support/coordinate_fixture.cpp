/*
 * Builds the bytes of coordinate files and reads numbers back out of them. Values are taken apart
 * and put together by shifts, lowest byte first, so the result does not depend on the machine's
 * byte order. Records are encoded one by one and joined behind the header, and the direct-mode
 * writer first fills absent numbers with empty records, then uses the same path.
 */
#include "support/coordinate_fixture.hpp"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace testing_support {
namespace {

void putDouble(std::string& out, double value) {
  std::uint64_t u;
  std::memcpy(&u, &value, 8);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
}

}  // namespace

std::string fixtureHeaderLead() {
  std::string lead = "TDS-CR5 test job \x01\x02\x03\xff";
  lead.resize(30, '#');
  return lead;
}

std::string recordBytes(const FixturePoint& point) {
  std::string out;
  out += int32Bytes(point.number);
  putDouble(out, point.northing);
  putDouble(out, point.easting);
  putDouble(out, point.elevation);
  // The description takes 17 bytes whatever its length. "PC" gets a zero byte, 13 spaces up to 16
  // and a closing zero. With 15 characters there is no room for spaces, only two zeros, and with
  // 16 a single zero; longer text is cut.
  std::string description = point.description.substr(0, 16);
  description += '\0';
  while (description.size() < 16) description += ' ';
  if (description.size() < 17) description += '\0';
  out += description;
  return out;
}

void writeCoordinateFile(const std::string& path, std::int32_t firstPointNumber,
                         std::int32_t lastPointNumber, const std::vector<FixturePoint>& records) {
  std::string bytes = fixtureHeaderLead();
  bytes += int32Bytes(lastPointNumber);
  bytes += int32Bytes(firstPointNumber);
  for (const auto& record : records) bytes += recordBytes(record);
  writeBytes(path, bytes);
}

void writeDirectFile(const std::string& path, std::int32_t firstPointNumber,
                     std::int32_t lastPointNumber, const std::vector<FixturePoint>& points) {
  std::map<std::int32_t, FixturePoint> byNumber;
  // If a number is listed twice, the later point wins. Points outside first to last are left out.
  for (const auto& p : points) byNumber[p.number] = p;
  std::vector<FixturePoint> records;
  for (std::int32_t n = firstPointNumber; n <= lastPointNumber; ++n) {
    auto found = byNumber.find(n);
    records.push_back(found != byNumber.end() ? found->second : FixturePoint{});
  }
  writeCoordinateFile(path, firstPointNumber, lastPointNumber, records);
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string int32Bytes(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
  return out;
}

std::int32_t int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t u = 0;
  // The cast to unsigned char keeps a byte such as 0xff from being sign-extended over the higher
  // bits. at() throws when the bytes end too early.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + i))) << (8 * i);
  return static_cast<std::int32_t>(u);
}

double doubleAt(const std::string& bytes, std::size_t offset) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes.at(offset + i))) << (8 * i);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

}  // namespace testing_support
