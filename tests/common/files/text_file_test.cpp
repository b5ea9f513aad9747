// Text files: CR LF lines, failures naming the file, lines and items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/files/read_file.hpp"
#include "common/files/text_file.hpp"
#include "common/text/number_checks.hpp"
#include "support/coordinate_fixture.hpp"
#include "support/file_failure.hpp"
#include "support/run_program.hpp"

namespace {

using namespace std::string_literals;

using testing_support::fileFailureLine;

TEST(TextFileWriter, WritesCrLfLinesAndCountsBytes) {
  testing_support::TempFolder folder;
  const std::string name = folder.file("ROAD");
  files::TextFileWriter writer(name);
  writer.writeLine("15=ROAD");
  writer.writeLine("");
  writer.writeLine("64=1");
  EXPECT_EQ(writer.length(), 17);
  writer.close();
  writer.close();  // a second close does nothing
  EXPECT_EQ(files::readWholeFile(name), "15=ROAD\r\n\r\n64=1\r\n");
}

TEST(TextFileWriter, FileThatCannotBeCreated) {
  EXPECT_EQ(fileFailureLine([] { files::TextFileWriter writer("/nonexistent-dir/ROAD"); }),
            "Cannot write /nonexistent-dir/ROAD: No such file or directory");
  testing_support::TempFolder folder;
  const std::string directory = folder.file("ROAD.RL");
  ASSERT_TRUE(std::filesystem::create_directory(directory));
  EXPECT_EQ(fileFailureLine([&] { files::TextFileWriter writer(directory); }),
            "Cannot write " + directory + ": Is a directory");
}

std::vector<std::string> namesIn(const testing_support::TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The new file is made beside the old one, which stays whole until the new
// one is complete and takes its name.
TEST(TextFileWriter, TheOldFileStaysUntilTheNewOneIsClosed) {
  testing_support::TempFolder folder;
  const std::string name = folder.file("ROAD.PL5");
  testing_support::writeBytes(name, "OLD\r\n");
  files::TextFileWriter writer(name);
  writer.writeLine("PT,6");
  writer.writeLine(std::string(200000, 'x'));  // more than is held back
  EXPECT_EQ(files::readWholeFile(name), "OLD\r\n");
  EXPECT_EQ(namesIn(folder).size(), 2u);
  writer.close();
  EXPECT_EQ(files::readWholeFile(name), "PT,6\r\n" + std::string(200000, 'x') + "\r\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"ROAD.PL5"});
}

// A stop while the export runs (a failed write, input ended at a question)
// unwinds past the writer: the new file is removed, the old one kept.
TEST(TextFileWriter, AStopBeforeTheCloseKeepsTheOldFileAndLeavesNoOther) {
  for (const bool old : {true, false}) {
    testing_support::TempFolder folder;
    const std::string name = folder.file("ROAD.RL");
    if (old) testing_support::writeBytes(name, "OLD\r\n");
    const std::vector<std::string> before = namesIn(folder);
    fileFailureLine([&] {
      files::TextFileWriter writer(name);
      writer.writeLine(std::string(200000, 'x'));
      throw files::FileError{"ROAD.cr5", "File too large", "Cannot write"};
    });
    EXPECT_EQ(namesIn(folder), before);
    if (old) {
      EXPECT_EQ(files::readWholeFile(name), "OLD\r\n");
    }
  }
}

TEST(ReadWholeFile, FailuresNameTheFileAndTheReason) {
  EXPECT_EQ(fileFailureLine([] { files::readWholeFile("/nonexistent-dir/ROAD.PVI"); }),
            "Cannot read /nonexistent-dir/ROAD.PVI: No such file or directory");
}

TEST(SplitLines, LineEnds) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(files::splitLines(""), Lines{});
  EXPECT_EQ(files::splitLines("a\r\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(files::splitLines("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(files::splitLines("\n\r\n"), (Lines{"", ""}));
  EXPECT_EQ(files::splitLines("a\rb\r\r\n"), (Lines{"a\rb\r"}));
  EXPECT_EQ(files::splitLines("a\nb\r"), (Lines{"a", "b"}));  // a CR before the end of the file too
}

// A text of more than one block whose line ends fall on the block boundary.
std::string acrossBlocks() {
  std::string text(65535, 'a');
  text += "\r\nb\r";  // CR LF split by the boundary, then a lone CR
  text += std::string(65533, 'c') + "\r\r\n\n\r";
  return text;
}

std::vector<std::string> linesRead(files::TextStream stream) {
  files::LineReader reader(std::move(stream));
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = reader.next()) != files::LineReader::end;) {
    if (c != files::LineReader::lineEnd) {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  return lines;
}

TEST(LineReader, GivesTheLinesSplitLinesGivesFromATextOrAFile) {
  testing_support::TempFolder folder;
  for (const std::string& text : {""s, "a\r\nb\n"s, "a\nb"s, "\n\r\n"s, "a\rb\r\r\n"s, "a\nb\r"s, "\r"s, "\r\r"s,
                                  acrossBlocks()}) {
    EXPECT_EQ(linesRead(files::TextStream(text)), files::splitLines(text)) << text.substr(0, 12);
    testing_support::writeBytes(folder.file("SEQ"), text);
    EXPECT_EQ(linesRead(files::TextStream::openFile(folder.file("SEQ"))), files::splitLines(text))
        << text.substr(0, 12);
  }
}

TEST(TextStream, StreamsOfOneFileReadEachFromItsOwnPlace) {
  testing_support::TempFolder folder;
  const std::string text = acrossBlocks();
  testing_support::writeBytes(folder.file("SEQ"), text);
  files::TextStream whole = files::TextStream::openFile(folder.file("SEQ"));
  files::TextStream later = whole.from(65534);
  EXPECT_EQ(later.lookAhead(3), "a\r\n");
  std::string read;
  for (int c; (c = whole.get()) != files::TextStream::end;) read += static_cast<char>(c);
  EXPECT_EQ(read, text);
  EXPECT_EQ(later.get(), 'a');
  later.skip(3);
  EXPECT_EQ(later.position(), 65538u);
  EXPECT_EQ(later.get(), '\r');
}

TEST(TextStream, FailuresNameTheFileAndTheReason) {
  EXPECT_EQ(fileFailureLine([] { files::TextStream::openFile("/nonexistent-dir/ROAD.SEQ"); }),
            "Cannot read /nonexistent-dir/ROAD.SEQ: No such file or directory");
  EXPECT_EQ(fileFailureLine([] { files::TextStream::openFile("/tmp").get(); }),
            "Cannot read /tmp: Is a directory");
}

std::vector<std::string> allItems(const std::string& contents) {
  files::ItemReader reader(contents);
  std::vector<std::string> items;
  while (!reader.atEnd()) items.push_back(reader.nextItem());
  return items;
}

TEST(ItemReader, ItemsOfProfileAndRoadlineFiles) {
  using Items = std::vector<std::string>;
  const Items three = {"0", "100", "0", "500", "105", "200", "1000", "100", "0"};
  EXPECT_EQ(allItems("0,100,0\r\n500,105,200\r\n1000,100,0\r\n"), three);
  EXPECT_EQ(allItems("0,100,0\n500,105,200\n1000,100,0\n"), three);
  EXPECT_EQ(allItems("0,100,0\r\n500,105,200\r\n1000,100,0"), three);
  // An empty line is an empty item, and shifts the items after it.
  const Items shifted = {"0", "100", "0", "", "500", "105", "200", "1000", "100", "0"};
  EXPECT_EQ(allItems("0,100,0\r\n\r\n500,105,200\r\n1000,100,0\r\n"), shifted);
  EXPECT_EQ(allItems("0,100,0\n\n500,105,200\n1000,100,0\n"), shifted);
  // Blanks before an item are skipped, after it they stay; a CR alone ends it.
  EXPECT_EQ(allItems("  12 , x y,\r7\r"), (Items{"12 ", "x y", "", "7"}));
  EXPECT_EQ(allItems("15=ROAD\r\n64=1+00.000\r\n"), (Items{"15=ROAD", "64=1+00.000"}));
  EXPECT_EQ(allItems(",,"), (Items{"", ""}));
}

// The value of each item, read without holding it, is that of its text.
TEST(ItemReader, ValuesAreThoseOfTheItemsText) {
  const std::string contents = "  12 , x y,\r-7.5e3\r\n\n" + std::string(70000, '0') + "1.25" + std::string(70000, ' ') + "9,";
  files::ItemReader texts(contents), values(contents);
  while (!texts.atEnd()) {
    const std::string item = texts.nextItem();
    EXPECT_EQ(values.nextValue(), text::numericValue(item)) << item.substr(0, 12);
  }
  EXPECT_TRUE(values.atEnd());
}

TEST(ItemReader, StartsWhereTheHeaderEnds) {
  files::ItemReader reader("HEADER\r\n5,6", 8);
  EXPECT_EQ(reader.nextItem(), "5");
  EXPECT_EQ(reader.nextItem(), "6");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.nextItem(), "");
}

}  // namespace
