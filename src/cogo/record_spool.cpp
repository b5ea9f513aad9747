#include "cogo/record_spool.hpp"

#include "routegen/coordinates/record_layout.hpp"

namespace cogo {
namespace {

constexpr long recordsAWindow = (1 << 20) / routegen::recordSize;

}  // namespace

RecordSpool::RecordSpool(const std::string& besideName) : file_(besideName), writer_(file_) {}

void RecordSpool::add(const routegen::PointRecord& point) {
  const routegen::RecordBytes bytes = routegen::recordBuffer(point, point.number);
  writer_.append(std::string_view(bytes.data(), bytes.size()));
}

std::string_view RecordSpool::record(long place) {
  const long held = static_cast<long>(window_.size()) / routegen::recordSize;
  if (place < windowFirst_ || place >= windowFirst_ + held) {
    windowFirst_ = place;
    window_ = file_.readAt(place * routegen::recordSize, recordsAWindow * routegen::recordSize);
  }
  return std::string_view(window_).substr(static_cast<std::size_t>((place - windowFirst_) * routegen::recordSize),
                                          routegen::recordSize);
}

}  // namespace cogo
