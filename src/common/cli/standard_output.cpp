/*
 * A stream buffer that gathers output up to 65536 bytes and writes it to a descriptor in large
 * pieces. Single characters come in through overflow, runs of them through xsputn, and both send
 * held bytes on through writeOut. The first write error stays in error_ and stops all later
 * writing.
 */
#include "common/cli/standard_output.hpp"

#include <cerrno>

#include "common/console/descriptor_io.hpp"

namespace cli {
namespace {

constexpr std::size_t heldAtMost = 1 << 16;

}  // namespace

StandardOutput::StandardOutput(int descriptor) : descriptor_(descriptor) { held_.reserve(heldAtMost); }

bool StandardOutput::writeOut(const char* bytes, std::size_t size) {
  while (size > 0 && error_ == 0) {
    const long n = console::writeSome(descriptor_, bytes, size);
    // The call was interrupted by a signal, so the same bytes are tried again.
    if (n == -EINTR) continue;
    if (n < 0) error_ = static_cast<int>(-n);
    if (n == 0) error_ = ENOSPC;  // no progress and no reason: taken as a full disk
    if (n <= 0) break;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return error_ == 0;
}

bool StandardOutput::flushHeld() {
  const bool written = writeOut(held_.data(), held_.size());
  // Cleared after a failure too, so that held text cannot pile up once writing has stopped.
  held_.clear();
  return written;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  // An eof argument brings no character and only asks for a flush; 0 means success because it
  // differs from eof.
  if (traits_type::eq_int_type(c, traits_type::eof())) return flushHeld() ? 0 : traits_type::eof();
  held_ += traits_type::to_char_type(c);
  if (held_.size() >= heldAtMost && !flushHeld()) return traits_type::eof();
  return c;
}

std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize size) {
  if (error_ != 0) return 0;
  const auto count = static_cast<std::size_t>(size);
  if (held_.size() + count <= heldAtMost) {
    held_.append(bytes, count);
    return size;
  }
  // Held bytes go out first to keep the order. With 60000 held and 10000 coming, the 60000 are
  // written and the 10000 held; a run of 65536 or more is written directly, without a copy.
  if (!flushHeld()) return 0;
  if (count >= heldAtMost) return writeOut(bytes, count) ? size : 0;
  held_.append(bytes, count);
  return size;
}

int StandardOutput::sync() { return flushHeld() ? 0 : -1; }

}  // namespace cli
