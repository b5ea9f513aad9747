/*
 * Turns record fields into little-endian bytes and back, and reads a stretch of the file into a
 * string. The decoders build a value from single bytes by shifts, so the machine's byte order does
 * not matter to them. The encoders share one template that returns the end of what it wrote, so
 * the next field can start there. None of them checks its buffer: the caller provides 4 bytes for
 * an integer and 8 for a double.
 */
#include "routegen/coordinates/record_io.hpp"

#include <bit>
#include <cstring>

namespace routegen::record_io {

std::string readAt(const OpenFile& file, std::int64_t offset, std::int64_t size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Where the file ends early the string is cut to the bytes read, so its size shows a short
  // record.
  bytes.resize(static_cast<std::size_t>(readInto(file, offset, bytes.data(), size)));
  return bytes;
}

std::int32_t int32At(const char* bytes) {
  std::uint32_t u = 0;
  // Without the cast to unsigned char a byte of 0x80 or more could be sign-extended over the
  // higher bytes. The bytes 2c 01 00 00 give 44 + 256 = 300.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

double doubleAt(const char* bytes) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  double value;
  std::memcpy(&value, &u, sizeof value);
  return value;
}

namespace {

// The fields are little-endian: on a little-endian machine the bytes of the
// value as they lie in memory, copied at once (every staked point writes four).
template <typename Bits, typename Value>
char* putLittleEndian(char* out, Value value) {
  static_assert(sizeof(Bits) == sizeof(Value));
  Bits u;
  std::memcpy(&u, &value, sizeof u);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &u, sizeof u);
    return out + sizeof u;
  } else {
    for (std::size_t i = 0; i < sizeof u; ++i) *out++ = static_cast<char>((u >> (8 * i)) & 0xffU);
    return out;
  }
}

}  // namespace

char* putInt32(char* out, std::int32_t value) { return putLittleEndian<std::uint32_t>(out, value); }

char* putDouble(char* out, double value) { return putLittleEndian<std::uint64_t>(out, value); }

void putInt32(std::string& out, std::int32_t value) {
  char bytes[4];
  out.append(bytes, putInt32(bytes, value));
}

}  // namespace routegen::record_io
