// Fuzz target: the coordinate file. The input is the whole file, held in a
// memory file opened by name as start-up opens it. Every lookup is compared
// with a plain reading of the bytes; then a few writes, header updates and
// point-number allocations, chosen by the first header bytes (which the
// programs never read), change the file, and after each the lookups still
// agree, the header's bytes 0-29 and 34-37 are as they were and a file of
// whole records still holds only whole records.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "coordinate_reference.hpp"
#include "fuzz_require.hpp"
#include "routegen/coordinates/coordinate_file.hpp"
#include "routegen/coordinates/coordinate_file_error.hpp"
#include "routegen/coordinates/point_numbers.hpp"

namespace {

using routegen::CoordinateFile;
using routegen::headerSize;
using routegen::PointRecord;
using routegen::recordSize;

// Writes further than this past the end are left out: they are sound, but a
// sparse file of gigabytes tells nothing more about the reader.
constexpr std::int64_t reach = 64 * recordSize;

// The memory file every run works on; the coordinate file opens it by name.
int memoryDescriptor() {
  static const int descriptor = memfd_create("fuzz.cr5", MFD_CLOEXEC);
  FUZZ_REQUIRE(descriptor >= 0);
  return descriptor;
}

// The bytes of the file as they are now.
std::string fileBytes() { return fuzzing::fileBytes(memoryDescriptor()); }

int memoryFile(const std::uint8_t* data, std::size_t size) {
  const int descriptor = memoryDescriptor();
  FUZZ_REQUIRE(ftruncate(descriptor, 0) == 0);
  FUZZ_REQUIRE(size == 0 || pwrite(descriptor, data, size, 0) == static_cast<ssize_t>(size));
  return descriptor;
}

void checkRead(CoordinateFile& file, std::int32_t number) {
  const std::string bytes = fileBytes();
  const routegen::FoundPoint found = file.findPoint(number);
  const PointRecord& got = found.point;
  const fuzzing::ReferencePoint expected = fuzzing::referenceRead(bytes, file, number);
  FUZZ_REQUIRE(fuzzing::samePoint(got, expected.point));
  if (got.number == -1) {
    FUZZ_REQUIRE(got.northing == 0.0 && got.easting == 0.0 && got.elevation == routegen::noElevation);
  } else if (file.scanMode()) {
    FUZZ_REQUIRE(routegen::recordOffset(found.record) == expected.offset);
  }
}

// The numbers worth asking for: the ends of the 32-bit range, the header's
// first and last numbers and their neighbours, and those of the first records.
std::vector<std::int32_t> probes(const CoordinateFile& file, const std::string& bytes) {
  std::vector<std::int32_t> numbers = {0, 1, -1, 2, INT32_MIN, INT32_MAX, INT32_MIN + 1};
  for (const std::int64_t base : {std::int64_t{file.firstPointNumber()}, std::int64_t{file.lastPointNumber()}})
    for (std::int64_t d = -2; d <= 2; ++d)
      if (base + d >= INT32_MIN && base + d <= INT32_MAX) numbers.push_back(static_cast<std::int32_t>(base + d));
  for (std::size_t offset = headerSize; offset + 4 <= bytes.size() && numbers.size() < 40; offset += recordSize)
    numbers.push_back(fuzzing::fieldAt<std::int32_t>(bytes, offset));
  return numbers;
}

std::int64_t directOffset(const CoordinateFile& file, std::int64_t number) {
  return headerSize + recordSize * (number - file.firstPointNumber());
}

bool withinReach(const CoordinateFile& file, std::int64_t number) {
  if (file.scanMode()) return true;
  const std::int64_t offset = directOffset(file, number);
  return offset >= 0 && offset <= static_cast<std::int64_t>(fileBytes().size()) + reach;
}

// A point whose fields follow from the choice; every fifth is an empty record
// (northing and easting 0) unless a real point is asked for.
PointRecord pointFor(std::int32_t number, std::uint8_t choice, bool mayBeEmpty = true) {
  PointRecord point;
  point.number = number;
  const bool empty = mayBeEmpty && choice % 5 == 0;
  point.northing = empty ? 0.0 : 1000.25 + choice;
  point.easting = empty ? 0.0 : -2000.5 - choice;
  point.elevation = choice % 3 == 0 ? routegen::noElevation : 100.0 + choice / 8.0;
  point.description = std::string(choice % 20, static_cast<char>('A' + choice % 26));
  return point;
}

// Writes the point (over record k when k is not -1) and reads it back as the
// traversal would.
void writeAndCheck(CoordinateFile& file, const PointRecord& point, std::int64_t k = -1) {
  if (k >= 0) {
    file.writeRecord(k, point);
  } else {
    file.writePoint(point);
  }
  checkRead(file, point.number);
  if (point.northing == 0.0 && point.easting == 0.0) return;
  // A direct-mode record is found at its own place (a scan-mode one only when
  // no earlier record holds the number, which the comparison above covers);
  // a negative number is looked up by its magnitude, at another record.
  PointRecord stored = point;
  stored.description = point.description.substr(0, 16);
  if (!file.scanMode() && point.number > 0) FUZZ_REQUIRE(fuzzing::samePoint(file.readPoint(point.number), stored));
}

// The questions of an allocation answered from the fuzz input: the choices
// cycle through the pattern of yes and no, the numbers through those given
// (each from the file's first point number on, as a dialogue accepts them, or
// the default). After `budget` answers the allocation is ended, so that one
// that keeps asking can never hold a run forever.
class FuzzAnswers : public routegen::PointNumberQuestions {
 public:
  struct UsedUp {};

  FuzzAnswers(std::uint8_t pattern, std::vector<std::int64_t> numbers, int budget)
      : pattern_(pattern), numbers_(std::move(numbers)), budget_(budget) {}

  bool overwriteOccupied(std::int32_t, bool) override { return choose(); }
  std::int32_t searchStart(std::int32_t start, std::int32_t first) override { return number(start, first); }
  bool proceedBeyondEnd(std::int32_t, std::int64_t) override { return choose(); }
  std::int32_t nextPointNumber(std::int32_t next, std::int32_t first) override { return number(next, first); }

 private:
  void spend() {
    if (budget_-- <= 0) throw UsedUp{};
  }
  bool choose() {
    spend();
    return (pattern_ >> (turn_++ % 8)) & 1U;
  }
  std::int32_t number(std::int32_t byDefault, std::int32_t first) {
    spend();
    const std::size_t pick = turn_++ % (numbers_.size() + 1);
    if (pick == numbers_.size() || numbers_[pick] < first) return byDefault;
    return static_cast<std::int32_t>(numbers_[pick]);
  }

  std::uint8_t pattern_;
  std::vector<std::int64_t> numbers_;
  int budget_;
  unsigned turn_ = 0;
};

// One allocation as a station point command makes it, then the write. The
// next point number and the answers stay near the file's end, so that a gap
// filled with empty records stays short.
void allocateAndWrite(CoordinateFile& file, std::uint8_t choice) {
  const std::int64_t first = file.firstPointNumber();
  const std::int64_t last = file.lastPointNumber();
  std::vector<std::int64_t> near;
  for (const std::int64_t v : {last + 1, last, first, first + choice % 8, last - choice % 4})
    if (v >= INT32_MIN && v <= INT32_MAX && v <= last + 200 && withinReach(file, v)) near.push_back(v);
  if (near.empty()) return;
  FuzzAnswers answers(static_cast<std::uint8_t>(choice * 37U), near, 24);
  std::int32_t p = static_cast<std::int32_t>(near[choice % near.size()]);

  const routegen::PointSlot slot = routegen::allocatePointNumber(answers, file, p, {});
  FUZZ_REQUIRE(p <= file.lastPointNumber());
  FUZZ_REQUIRE(fuzzing::fieldAt<std::int32_t>(fileBytes(), 30) == file.lastPointNumber());
  // A number after the header's last one is taken unread; in scan mode an
  // older record beyond that last number, if any, still answers for it.
  const bool shadowed = file.scanMode() && slot.occupiedRecord < 0 && file.readPoint(p).number != -1;
  PointRecord point = pointFor(p, choice, false);
  routegen::writeIntoSlot(file, slot, routegen::fieldsOf(point));
  // The number chosen is free or taken over: the new point is the one found
  // (a negative number of a direct-mode file is looked up by its magnitude).
  point.description = point.description.substr(0, 16);
  if (p > 0 && !shadowed) FUZZ_REQUIRE(fuzzing::samePoint(file.readPoint(p), point));
}

void operate(CoordinateFile& file, std::uint8_t op, std::uint8_t choice) {
  const std::string bytes = fileBytes();
  const std::int64_t records = routegen::wholeRecordsIn(static_cast<std::int64_t>(bytes.size()));
  switch (op % 4) {
    case 0: {  // a point at a record of the file or just after it
      const std::int64_t number = (file.scanMode() ? 1 : file.firstPointNumber()) + choice % (records + 2);
      if (number <= INT32_MAX && withinReach(file, number))
        writeAndCheck(file, pointFor(static_cast<std::int32_t>(number), choice));
      break;
    }
    case 1: {  // a found point written over, as after "O" at the occupied menu
      const auto number = static_cast<std::int32_t>(choice % (records + 2));
      const routegen::FoundPoint found = file.findPoint(number);
      if (found.point.number != -1) writeAndCheck(file, pointFor(number, choice), found.record);
      break;
    }
    case 2:  // the header's last point number raised
      file.storeLastPointNumber(file.lastPointNumber() < INT32_MAX ? file.lastPointNumber() + 1 : INT32_MAX);
      FUZZ_REQUIRE(fuzzing::fieldAt<std::int32_t>(fileBytes(), 30) == file.lastPointNumber());
      break;
    default:
      allocateAndWrite(file, choice);
      break;
  }
}

void checkHeaderKept(const std::string& before) {
  const std::string after = fileBytes();
  FUZZ_REQUIRE(after.size() >= before.size());
  FUZZ_REQUIRE(after.compare(0, 30, before, 0, 30) == 0);
  FUZZ_REQUIRE(after.compare(34, 4, before, 34, 4) == 0);
  if ((before.size() - headerSize) % recordSize == 0) FUZZ_REQUIRE((after.size() - headerSize) % recordSize == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int memory = memoryFile(data, size);
  const std::string name = "/proc/self/fd/" + std::to_string(memory);
  const std::string original(reinterpret_cast<const char*>(data), size);

  CoordinateFile file;
  const routegen::HeaderRead read = file.open(name);
  if (size < static_cast<std::size_t>(headerSize)) FUZZ_REQUIRE(read == routegen::HeaderRead::tooShort);
  if (read != routegen::HeaderRead::ok) {
    FUZZ_REQUIRE(!file.isOpen());
    return 0;
  }
  const auto firstField = fuzzing::fieldAt<std::int32_t>(original, 34);
  FUZZ_REQUIRE(file.scanMode() == (firstField == -1));
  FUZZ_REQUIRE(file.firstPointNumber() == (file.scanMode() ? 1 : firstField));
  FUZZ_REQUIRE(file.lastPointNumber() == fuzzing::fieldAt<std::int32_t>(original, 30));

  for (const std::int32_t number : probes(file, original)) checkRead(file, number);
  try {
    for (std::size_t k = 0; k + 1 < 16; k += 2) {
      operate(file, data[k], data[k + 1]);
      for (const std::int32_t number : probes(file, fileBytes())) checkRead(file, number);
    }
  } catch (const files::FileError& failure) {
    // A write before the first record.
    FUZZ_REQUIRE(failure.action == "Cannot write" && failure.reason == std::strerror(EINVAL));
  } catch (const FuzzAnswers::UsedUp&) {
    // An allocation that went on asking.
  }
  checkHeaderKept(original);
  file.close();
  return 0;
}
