#include "routegen/coordinates/file_watch.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "routegen/coordinates/coordinate_file_error.hpp"
#include "routegen/coordinates/record_io.hpp"

namespace routegen::file_watch {
namespace {

// The coarse clock's few milliseconds of resolution are plenty for a
// once-a-second look.
std::int64_t clockNow() { return record_io::coarseClockNanoseconds(); }

// The record boundary at or below length: where this run writes next.
std::int64_t boundaryOf(std::int64_t length) { return std::min(length, recordOffset(wholeRecordsIn(length))); }

[[noreturn]] void throwChanged(const OpenFile& file) { throw CoordinateFileChanged(file.name); }

void step(const OpenFile& file, LookStep done) {
  if (file.watch.afterStep) file.watch.afterStep(done);
}

// Remembers the bytes before the boundary of the known length: the last whole
// record, or the header of a file without records. They lie within the known
// length, so fewer bytes than that mean the file was cut meanwhile.
void remember(OpenFile& file) {
  FileWatch& watch = file.watch;
  const std::int64_t end = boundaryOf(watch.knownLength);
  watch.lookedLength = watch.knownLength;
  watch.rememberedOffset = std::max(std::int64_t{0}, end - recordSize);
  const std::int64_t size = end - watch.rememberedOffset;
  watch.rememberedSize = record_io::readInto(file, watch.rememberedOffset, watch.remembered.data(), size);
  if (watch.rememberedSize != size) throwChanged(file);
  watch.nextLook = clockNow() + watch.lookInterval;
}

// Where a cut leaves a hole, a record ends in zeros; no record this program
// writes ends in three zero bytes (its description field ends in a blank or a
// character of the text, then at most the text's zero byte and the final one).
bool endsInAHole(const char* record) {
  return record[recordSize - 3] == 0 && record[recordSize - 2] == 0 && record[recordSize - 1] == 0;
}

bool rememberedBytesChanged(const OpenFile& file) {
  const FileWatch& watch = file.watch;
  std::array<char, recordSize> now{};
  const std::int64_t got = record_io::readInto(file, watch.rememberedOffset, now.data(), watch.rememberedSize);
  return got != watch.rememberedSize ||
         std::memcmp(now.data(), watch.remembered.data(), static_cast<std::size_t>(got)) != 0;
}

// Records from..to (counted from 0) read back in blocks of a fixed buffer:
// whether one of them ends in a hole, or is no longer there at all.
bool anyRecordEndsInAHole(const OpenFile& file, std::int64_t from, std::int64_t to) {
  constexpr std::int64_t blockRecords = 256;
  std::array<char, blockRecords * recordSize> block{};
  for (std::int64_t k = from; k < to; k += blockRecords) {
    const std::int64_t count = std::min(blockRecords, to - k);
    const std::int64_t got = record_io::readInto(file, recordOffset(k), block.data(), count * recordSize) / recordSize;
    if (got < count) return true;
    for (std::int64_t r = 0; r < got; ++r) {
      if (endsInAHole(block.data() + r * recordSize)) return true;
    }
  }
  return false;
}

// A record this run wrote since the last look ends in a hole or is gone.
// Every record from the boundary of the length at the last look up to the
// known length was written by this run: it writes nothing beyond the end of
// the file.
bool ownRecordsCut(const OpenFile& file) {
  const FileWatch& watch = file.watch;
  return anyRecordEndsInAHole(file, wholeRecordsIn(watch.lookedLength), wholeRecordsIn(watch.knownLength));
}

record_io::FileStatus statusOf(const OpenFile& file) { return record_io::fileStatus(file); }

}  // namespace

void start(OpenFile& file) {
  const record_io::FileStatus status = statusOf(file);
  FileWatch kept = std::move(file.watch);
  file.watch = FileWatch{};
  file.watch.lookInterval = kept.lookInterval;
  file.watch.afterStep = std::move(kept.afterStep);
  file.watch.knownLength = status.length;
  file.watch.named = status.named;
  remember(file);
}

void look(OpenFile& file) {
  const record_io::FileStatus status = statusOf(file);
  step(file, LookStep::statusRead);
  const bool removed = file.watch.named && !status.named;
  if (removed || status.length < file.watch.knownLength || rememberedBytesChanged(file)) throwChanged(file);
  step(file, LookStep::bytesCompared);
  if (ownRecordsCut(file)) throwChanged(file);
  step(file, LookStep::recordsChecked);
  file.watch.knownLength = status.length;
  remember(file);
  step(file, LookStep::bytesRemembered);
}

// The clock is read at every 16th write only (at every write for a look
// interval of 0): a write takes microseconds, so the look comes at most a few
// dozen microseconds after its time.
constexpr int writesPerClockReading = 16;

void beforeWrite(OpenFile& file) {
  FileWatch& watch = file.watch;
  if (watch.writesBeforeClock > 0) {
    --watch.writesBeforeClock;
    return;
  }
  watch.writesBeforeClock = watch.lookInterval > 0 ? writesPerClockReading - 1 : 0;
  if (clockNow() >= watch.nextLook) look(file);
}

void noteWritten(OpenFile& file, std::int64_t offset, std::string_view bytes) {
  FileWatch& watch = file.watch;
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  watch.knownLength = std::max(watch.knownLength, end);
  const std::int64_t from = std::max(offset, watch.rememberedOffset);
  const std::int64_t to = std::min(end, watch.rememberedOffset + watch.rememberedSize);
  if (from < to) {
    std::memcpy(watch.remembered.data() + (from - watch.rememberedOffset), bytes.data() + (from - offset),
                static_cast<std::size_t>(to - from));
  }
}

void noteCutBack(OpenFile& file, std::int64_t length) {
  file.watch.knownLength = length;
  file.watch.lookedLength = std::min(file.watch.lookedLength, length);
}

}  // namespace routegen::file_watch
