// Input files read into memory: whole in one go, or a block at a time for
// files that may be larger than the memory a tool should take.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace files {

// The file's bytes. A file that cannot be opened or read, or a directory,
// throws FileError (staged_file.hpp): "Cannot read", the system's reason.
std::string readWholeFile(const std::string& name);

// Bytes a block at a time, from the start again after rewind().
class BlockSource {
 public:
  virtual ~BlockSource() = default;
  // The next bytes; empty at the end.
  virtual std::string_view next() = 0;
  virtual void rewind() = 0;
};

// A text in memory as one block.
class TextBlocks : public BlockSource {
 public:
  explicit TextBlocks(std::string_view text) : text_(text) {}
  std::string_view next() override {
    std::string_view block = done_ ? std::string_view() : text_;
    done_ = true;
    return block;
  }
  void rewind() override { done_ = false; }

 private:
  std::string_view text_;
  bool done_ = false;
};

// A file read a megabyte at a time. Opening or reading it throws FileError
// as readWholeFile does.
class BlockReader : public BlockSource {
 public:
  explicit BlockReader(const std::string& name);
  ~BlockReader() override;
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;
  std::string_view next() override;
  void rewind() override;

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
};

}  // namespace files
