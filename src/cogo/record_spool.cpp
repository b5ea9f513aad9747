/*
 * Writes records one after another behind a header's worth of zeros and reads them back through a
 * window. The calls must come in order: every add, then finish to flush the writer, then record or
 * placeAsNewFile.
 */
#include "cogo/record_spool.hpp"

#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

// Rounded down to whole records, so none straddles the window's end.
constexpr long recordsAWindow = (1 << 20) / routegen::recordSize;

}  // namespace

RecordSpool::RecordSpool(const std::string& besideName)
    : file_(besideName), writer_(file_), window_(static_cast<std::size_t>(recordsAWindow * routegen::recordSize), '\0') {
  writer_.append(std::string(routegen::headerSize, '\0'));
}

void RecordSpool::add(const routegen::PointRecord& point) {
  const routegen::RecordBytes bytes = routegen::recordBuffer(point, point.number);
  writer_.append(std::string_view(bytes.data(), bytes.size()));
}

// The view points into the window and holds only until a call for a place outside it refills it.
std::string_view RecordSpool::record(long place) {
  if (place < windowFirst_ || place >= windowFirst_ + held_) {
    windowFirst_ = place;
    held_ = file_.readAt(routegen::recordOffset(place), window_.data(), static_cast<long>(window_.size())) /
            routegen::recordSize;
  }
  return std::string_view(window_).substr(static_cast<std::size_t>((place - windowFirst_) * routegen::recordSize),
                                          routegen::recordSize);
}

void RecordSpool::placeAsNewFile(const std::string& header) {
  // The header must be exactly headerSize bytes long: a longer one would overwrite the first
  // record.
  file_.writeAt(0, header);
  file_.commit(files::Existing::refuse);
}

}  // namespace cogo
