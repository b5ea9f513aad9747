#include "routegen/coordinates/scan_index.hpp"

#include <algorithm>

#include "routegen/coordinates/record_io.hpp"

namespace routegen::scan_index {
namespace {

void forget(ScanIndex& index) { index = ScanIndex{}; }

// Adds records from..to-1 in file order; a number already present keeps its
// earlier record. Empty records (-1), and numbers no lookup can ask for (0 and
// below), are left out.
void indexRecords(OpenFile& file, std::int64_t from, std::int64_t to) {
  auto& first = file.scanIndex.firstOffset;
  readRecords(file, from, to, [&](std::int64_t k, const char* bytes) {
    std::int32_t number = record_io::int32At(bytes + numberField);
    if (number > 0) first.try_emplace(number, recordOffset(k));
  });
}

}  // namespace

void readRecords(const OpenFile& file, std::int64_t from, std::int64_t to,
                 const std::function<void(std::int64_t k, const char* bytes)>& visit) {
  // Records read at once: about 180 KB a block.
  constexpr std::int64_t blockRecords = 4096;
  for (std::int64_t block = from; block < to; block += blockRecords) {
    std::int64_t count = std::min(blockRecords, to - block);
    std::string bytes = record_io::readAt(file, recordOffset(block), count * recordSize);
    std::int64_t got = static_cast<std::int64_t>(bytes.size()) / recordSize;
    for (std::int64_t k = 0; k < got; ++k) visit(block + k, bytes.data() + k * recordSize);
  }
}

void synchronise(OpenFile& file, std::int64_t length) {
  ScanIndex& index = file.scanIndex;
  if (index.built && length == index.fileLength) return;
  if (!index.built || length < index.fileLength) {
    forget(index);
    index.built = true;
  }
  std::int64_t whole = wholeRecordsIn(length);
  indexRecords(file, index.wholeRecords, whole);
  index.wholeRecords = whole;
  index.fileLength = length;
}

std::optional<std::int64_t> firstRecordOf(const OpenFile& file, std::int32_t number) {
  const auto& first = file.scanIndex.firstOffset;
  auto found = first.find(number);
  if (found == first.end()) return std::nullopt;
  return found->second;
}

std::optional<std::int32_t> indexedNumberAt(OpenFile& file, std::int64_t offset) {
  const ScanIndex& index = file.scanIndex;
  if (!index.built || offset < headerSize || offset >= recordOffset(index.wholeRecords)) return std::nullopt;
  std::string bytes = record_io::readAt(file, offset, 4);
  if (bytes.size() < 4) return std::nullopt;
  return record_io::int32At(bytes.data());
}

void noteWrite(OpenFile& file, std::int64_t offset, std::int64_t lengthBefore,
               std::optional<std::int32_t> previous, std::int32_t written) {
  ScanIndex& index = file.scanIndex;
  if (!index.built) return;
  std::int64_t record = (offset - headerSize) / recordSize;
  bool onRecordBoundary = offset >= headerSize && (offset - headerSize) % recordSize == 0;
  // Anything the index cannot follow exactly is read again at the next lookup.
  if (lengthBefore != index.fileLength || !onRecordBoundary || record > index.wholeRecords) {
    forget(index);
    return;
  }
  if (record == index.wholeRecords) {
    ++index.wholeRecords;
    previous.reset();
  }
  index.fileLength = std::max(lengthBefore, offset + recordSize);
  if (previous && *previous == written) return;
  auto& first = index.firstOffset;
  if (previous && *previous > 0) {
    auto found = first.find(*previous);
    // The first record of that number is gone: a later one may now be first.
    if (found != first.end() && found->second == offset) {
      forget(index);
      return;
    }
  }
  if (written > 0) {
    auto [found, added] = first.try_emplace(written, offset);
    if (!added && found->second > offset) found->second = offset;
  }
}

}  // namespace routegen::scan_index
