// Text streams: a file or a text read by position in blocks, its lines and
// its number items one character at a time.
#include "common/files/text_stream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/files/plain_file.hpp"
#include "common/files/staged_file.hpp"
#include "common/text/number_checks.hpp"

namespace files {

namespace {

// Bytes read at a time.
constexpr std::size_t blockSize = 65536;

FileError cannotRead(const std::string& name, int error) { return FileError{name, std::strerror(error), "Cannot read"}; }

}  // namespace

// The open file (read by position) or the text that streams read.
struct TextStream::Source {
  std::string name;
  // Below zero, the bytes come from text and there is nothing to close.
  int descriptor = -1;
  std::string text;

  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source() {
    if (descriptor >= 0) plain_file::closeFile(descriptor);
  }

  // May give fewer bytes than count; 0 means the end. For a text, the offset is checked first,
  // because the subtraction below it would wrap around for an offset past the end.
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) const {
    if (descriptor < 0) {
      if (offset >= text.size()) return 0;
      const std::size_t n = std::min<std::size_t>(count, text.size() - static_cast<std::size_t>(offset));
      text.copy(into, n, static_cast<std::size_t>(offset));
      return n;
    }
    const long n = plain_file::readAt(descriptor, into, count, offset);
    if (n < 0) throw cannotRead(name, errno);
    return static_cast<std::size_t>(n);
  }
};

TextStream::TextStream(std::string text, std::size_t start) : blockStart_(start) {
  auto source = std::make_shared<Source>();
  source->text = std::move(text);
  source_ = std::move(source);
}

TextStream TextStream::openFile(const std::string& name) {
  auto source = std::make_shared<Source>();
  source->name = name;
  source->descriptor = plain_file::openForReading(name);
  if (source->descriptor < 0) throw cannotRead(name, errno);
  TextStream stream;
  stream.source_ = std::move(source);
  return stream;
}

// Only the source is shared. The new stream starts with no block held, so its position() is the
// offset and its reading leaves this stream's place alone.
TextStream TextStream::from(std::uint64_t offset) const {
  TextStream stream;
  stream.source_ = source_;
  stream.blockStart_ = offset;
  return stream;
}

// Appends to the block held, so the bytes from next_ on stay valid for lookAhead(). The second
// resize cuts off what a short read left unfilled.
std::size_t TextStream::readMore(std::size_t count) {
  if (!source_) return 0;
  const std::size_t held = block_.size();
  block_.resize(held + count);
  const std::size_t got = source_->readAt(blockStart_ + held, block_.data() + held, count);
  block_.resize(held + got);
  return got;
}

// Call it only when the held block is used up: blockStart_ moves on by the whole block, which
// keeps position() unchanged when next_ goes back to 0.
bool TextStream::readBlock() {
  blockStart_ += block_.size();
  block_.clear();
  next_ = 0;
  return readMore(blockSize) > 0;
}

// The block grows past blockSize when count needs it. The view points into block_, so the next
// read or skip can invalidate it.
std::string_view TextStream::lookAhead(std::size_t count) {
  while (block_.size() - next_ < count && readMore(blockSize) > 0) {
  }
  return std::string_view(block_).substr(next_, count);
}

// position() needs the old next_, so it is taken before the reset.
void TextStream::skip(std::uint64_t count) {
  blockStart_ = position() + count;
  block_.clear();
  next_ = 0;
}

// "a\r\nb" gives a, lineEnd, b, lineEnd, end: inLine_ supplies the lineEnd that a last line
// without LF lacks, and keeps a text ending in LF from getting one more.
int LineReader::next() {
  int c = stream_.get();
  if (c == '\r') {
    const int after = stream_.peek();
    if (after == '\n') stream_.get();
    if (after == '\n' || after == end) c = '\n';
  }
  if (c == '\n' || (c == end && inLine_)) {
    inLine_ = false;
    return lineEnd;
  }
  if (c != end) inLine_ = true;
  return c;
}

// "1,,2" gives "1", "" and "2". Only leading blanks are dropped; those before the comma go to
// take.
template <typename Take>
void ItemReader::readItem(Take take) {
  while (stream_.peek() == ' ') stream_.get();
  for (;;) {
    const int c = stream_.get();
    if (c == TextStream::end || c == ',') return;
    if (c == '\r') {
      if (stream_.peek() == '\n') stream_.get();
      return;
    }
    if (c == '\n') return;  // a line end of this machine's own text files
    take(static_cast<char>(c));
  }
}

std::string ItemReader::nextItem() {
  std::string item;
  readItem([&item](char c) { item += c; });
  return item;
}

double ItemReader::nextValue() {
  text::NumericValueReader number;
  readItem([&number](char c) { number.add(c); });
  return number.value();
}

}  // namespace files
