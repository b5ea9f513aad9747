#include "routegen/coordinates/file_watch.hpp"

#include <algorithm>
#include <cerrno>

#include "common/console/stop.hpp"
#include "routegen/coordinates/record_io.hpp"
#include "routegen/coordinates/scan_index.hpp"

namespace routegen::file_watch {
namespace {

constexpr std::int64_t lookInterval = 1'000'000'000;  // ns: a look at least once a second while writing

// The coarse clock's few milliseconds of resolution are plenty for a
// once-a-second look.
std::int64_t clockNow() { return record_io::coarseClockNanoseconds(); }

// The record boundary at or below length: where this run writes next.
long boundaryOf(long length) { return std::min(length, recordOffset(wholeRecordsIn(length))); }

// Remembers the bytes before the boundary of the known length: the last whole
// record, or the header of a file without records.
void remember(CoordinateFile& file) {
  FileWatch& watch = file.watch;
  const long end = boundaryOf(watch.knownLength);
  watch.lookedLength = watch.knownLength;
  watch.rememberedOffset = std::max(0L, end - recordSize);
  watch.remembered = record_io::readAt(file, watch.rememberedOffset, end - watch.rememberedOffset);
  watch.nextLook = clockNow() + lookInterval;
}

// Where a cut leaves a hole, a record ends in zeros; no record this program
// writes ends in three zero bytes (its description field ends in a blank or a
// character of the text, then at most the text's zero byte and the final one).
bool endsInAHole(const char* record) {
  return record[recordSize - 3] == 0 && record[recordSize - 2] == 0 && record[recordSize - 1] == 0;
}

// The remembered bytes changed, or a record this run wrote since the last look
// ends in a hole. Every record from the boundary of the length at the last
// look up to the known length was written by this run: it writes nothing
// beyond the end of the file.
bool cutSinceLastLook(const CoordinateFile& file) {
  const FileWatch& watch = file.watch;
  const auto size = static_cast<long>(watch.remembered.size());
  if (record_io::readAt(file, watch.rememberedOffset, size) != watch.remembered) return true;
  bool cut = false;
  scan_index::readRecords(file, wholeRecordsIn(watch.lookedLength), wholeRecordsIn(watch.knownLength),
                          [&cut](long, const char* record) { cut = cut || endsInAHole(record); });
  return cut;
}

record_io::FileStatus statusOf(const CoordinateFile& file) { return record_io::fileStatus(file); }

[[noreturn]] void stopChanged(const CoordinateFile& file) {
  throw console::Stop{console::exitError, false, false,
                      {file.name + " was removed or cut short by another program."}};
}

}  // namespace

void start(CoordinateFile& file) {
  const record_io::FileStatus status = statusOf(file);
  file.watch = FileWatch{};
  file.watch.knownLength = status.length;
  file.watch.named = status.named;
  remember(file);
}

void look(CoordinateFile& file) {
  const record_io::FileStatus status = statusOf(file);
  const long length = status.length;
  const bool removed = file.watch.named && !status.named;
  if (removed || length < file.watch.knownLength || cutSinceLastLook(file)) stopChanged(file);
  file.watch.knownLength = length;
  remember(file);
}

void beforeWrite(CoordinateFile& file) {
  if (clockNow() >= file.watch.nextLook) look(file);
}

void noteWritten(CoordinateFile& file, long offset, const std::string& bytes) {
  FileWatch& watch = file.watch;
  const long end = offset + static_cast<long>(bytes.size());
  watch.knownLength = std::max(watch.knownLength, end);
  const long from = std::max(offset, watch.rememberedOffset);
  const long to = std::min(end, watch.rememberedOffset + static_cast<long>(watch.remembered.size()));
  if (from < to) {
    watch.remembered.replace(static_cast<std::size_t>(from - watch.rememberedOffset), static_cast<std::size_t>(to - from),
                             bytes, static_cast<std::size_t>(from - offset), static_cast<std::size_t>(to - from));
  }
}

void noteCutBack(CoordinateFile& file, long length) {
  file.watch.knownLength = length;
  file.watch.lookedLength = std::min(file.watch.lookedLength, length);
}

}  // namespace routegen::file_watch
