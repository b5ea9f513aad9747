// Text files read as streams: block by block, never holding more of a file
// than a block, whatever its size or the length of its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace files {

// The bytes of a file, or of a text in memory, read forward in blocks from a
// byte offset. Streams made by from() share the open file and read it by
// position, each from its own place. A read that fails throws FileError
// ("Cannot read", the file's name and the system's reason).
class TextStream {
 public:
  static constexpr int end = -1;  // get() and peek() at the end

  TextStream() = default;  // an empty text
  explicit TextStream(std::string text, std::size_t start = 0);
  // Opens the file; a file that cannot be opened throws the same way.
  static TextStream openFile(const std::string& name);
  // A stream of the same file or text, at the byte offset.
  TextStream from(std::uint64_t offset) const;

  // The next byte (0-255), or end.
  int get() { return next_ < block_.size() ? static_cast<unsigned char>(block_[next_++]) : getFromNextBlock(); }
  int peek() { return next_ < block_.size() || readBlock() ? static_cast<unsigned char>(block_[next_]) : end; }
  // The next count bytes without taking them (fewer at the end).
  std::string_view lookAhead(std::size_t count);
  void skip(std::uint64_t count);
  // Offset of the next byte.
  std::uint64_t position() const { return blockStart_ + next_; }

 private:
  struct Source;
  int getFromNextBlock() { return readBlock() ? static_cast<unsigned char>(block_[next_++]) : end; }
  // Reads the block after the one held; false at the end.
  bool readBlock();
  std::size_t readMore(std::size_t count);

  std::shared_ptr<const Source> source_;
  std::string block_;
  std::size_t next_ = 0;
  std::uint64_t blockStart_ = 0;
};

// The characters of a text line by line, one at a time, never holding a line.
// Lines end as splitLines has them: at LF, with a CR directly before the LF
// (or before the end of the text) dropped and a lone CR elsewhere kept.
class LineReader {
 public:
  static constexpr int lineEnd = -2;  // after the last character of each line
  static constexpr int end = TextStream::end;

  explicit LineReader(TextStream stream) : stream_(std::move(stream)) {}
  // A character of the line, lineEnd after each line, then end.
  int next();
  // Offset of the byte after the line end just given.
  std::uint64_t position() const { return stream_.position(); }

 private:
  TextStream stream_;
  bool inLine_ = false;
};

// Reads the number items of a text file (profile, superelevation, Roadline):
// each item is the text from its first non-blank character up to the next
// comma or line end, which is consumed. A line end is CR LF, a CR alone, or a
// LF alone (the line end of files made on this machine), so an empty line is
// an empty item in either kind of file. At the end of the data the rest is
// the last item.
class ItemReader {
 public:
  explicit ItemReader(std::string contents, std::size_t start = 0) : stream_(std::move(contents), start) {}
  explicit ItemReader(TextStream stream) : stream_(std::move(stream)) {}
  bool atEnd() { return stream_.peek() == TextStream::end; }
  std::string nextItem();
  // The numeric value of the next item, read without holding the item.
  double nextValue();

 private:
  // Gives each character of the next item to take, and consumes its end.
  template <typename Take>
  void readItem(Take take);

  TextStream stream_;
};

}  // namespace files
