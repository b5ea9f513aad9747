// Text files: CR LF lines, failures that end the program, lines and items.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/console/stop.hpp"
#include "common/console/text_file.hpp"
#include "support/run_program.hpp"

namespace {

// Runs an action that has to end in a Stop and hands back its lines, so callers compare only the
// text; the status is checked here. Without a Stop the test fails and the result is empty. Another
// type of exception is not caught and goes on to the test framework.
std::vector<std::string> stopLines(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::Stop& stop) {
    EXPECT_EQ(stop.status, console::exitError);
    return stop.lines;
  }
  ADD_FAILURE() << "no stop";
  return {};
}

TEST(TextFileWriter, WritesCrLfLinesAndCountsBytes) {
  testing_support::TempFolder folder;
  const std::string name = folder.file("ROAD");
  console::TextFileWriter writer(name);
  writer.writeLine("15=ROAD");
  writer.writeLine("");
  writer.writeLine("64=1");
  // Each line counts its CR LF: 7 + 2 for "15=ROAD", 0 + 2 for the empty line and 4 + 2 for "64=1"
  // make 17.
  EXPECT_EQ(writer.length(), 17);
  writer.close();
  writer.close();  // a second close does nothing
  EXPECT_EQ(console::readWholeFile(name), "15=ROAD\r\n\r\n64=1\r\n");
}

TEST(TextFileWriter, FullDeviceEndsTheProgramNamingTheFile) {
  // The stop may come from writeLine or from close, as both run inside the same action.
  const std::vector<std::string> lines = stopLines([] {
    console::TextFileWriter writer("/dev/full");
    writer.writeLine("15=ROAD");
    writer.close();
  });
  EXPECT_EQ(lines, std::vector<std::string>{"Cannot write /dev/full: No space left on device"});
  // A large write fails while it is written, before the close.
  const std::vector<std::string> early = stopLines([] {
    console::TextFileWriter writer("/dev/full");
    // No close follows, so the stop has to come from writeLine itself.
    writer.writeLine(std::string(100000, 'x'));
  });
  EXPECT_EQ(early, std::vector<std::string>{"Cannot write /dev/full: No space left on device"});
}

TEST(TextFileWriter, FileThatCannotBeCreated) {
  // The constructor alone has to stop the program, before a line is written.
  EXPECT_EQ(stopLines([] { console::TextFileWriter writer("/nonexistent-dir/ROAD"); }),
            std::vector<std::string>{"Cannot write /nonexistent-dir/ROAD: No such file or directory"});
}

TEST(ReadWholeFile, FailuresEndTheProgram) {
  EXPECT_EQ(stopLines([] { console::readWholeFile("/nonexistent-dir/ROAD.PVI"); }),
            std::vector<std::string>{"Cannot read /nonexistent-dir/ROAD.PVI: No such file or directory"});
}

// A line feed ends a line and takes at most one CR before it along: "a\rb\r\r\n" keeps its inner
// CR and one of the last two. Text after the last line feed is a line of its own, but a final line
// feed adds no empty line.
TEST(SplitLines, LineEnds) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(console::splitLines(""), Lines{});
  EXPECT_EQ(console::splitLines("a\r\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(console::splitLines("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(console::splitLines("\n\r\n"), (Lines{"", ""}));
  EXPECT_EQ(console::splitLines("a\rb\r\r\n"), (Lines{"a\rb\r"}));
  EXPECT_EQ(console::splitLines("a\nb\r"), (Lines{"a", "b"}));  // a CR before the end of the file too
}

// Asks atEnd before each item, so the result also shows that a separator at the very end adds no
// empty item.
std::vector<std::string> allItems(const std::string& contents) {
  console::ItemReader reader(contents);
  std::vector<std::string> items;
  while (!reader.atEnd()) items.push_back(reader.nextItem());
  return items;
}

TEST(ItemReader, ItemsOfProfileAndRoadlineFiles) {
  using Items = std::vector<std::string>;
  const Items three = {"0", "100", "0", "500", "105", "200", "1000", "100", "0"};
  EXPECT_EQ(allItems("0,100,0\r\n500,105,200\r\n1000,100,0\r\n"), three);
  EXPECT_EQ(allItems("0,100,0\n500,105,200\n1000,100,0\n"), three);
  // The last item needs no line end after it.
  EXPECT_EQ(allItems("0,100,0\r\n500,105,200\r\n1000,100,0"), three);
  // An empty line is an empty item, and shifts the items after it.
  const Items shifted = {"0", "100", "0", "", "500", "105", "200", "1000", "100", "0"};
  EXPECT_EQ(allItems("0,100,0\r\n\r\n500,105,200\r\n1000,100,0\r\n"), shifted);
  EXPECT_EQ(allItems("0,100,0\n\n500,105,200\n1000,100,0\n"), shifted);
  // Blanks before an item are skipped, after it they stay; a CR alone ends it.
  EXPECT_EQ(allItems("  12 , x y,\r7\r"), (Items{"12 ", "x y", "", "7"}));
  EXPECT_EQ(allItems("15=ROAD\r\n64=1+00.000\r\n"), (Items{"15=ROAD", "64=1+00.000"}));
  // Each comma ends one item, so two commas give two empty items, not three.
  EXPECT_EQ(allItems(",,"), (Items{"", ""}));
}

TEST(ItemReader, StartsWhereTheHeaderEnds) {
  // "HEADER" and its CR LF take 8 bytes, so offset 8 is the "5".
  console::ItemReader reader("HEADER\r\n5,6", 8);
  EXPECT_EQ(reader.nextItem(), "5");
  EXPECT_EQ(reader.nextItem(), "6");
  EXPECT_TRUE(reader.atEnd());
  // Reading past the end gives an empty item and no stop, so only atEnd tells it from a real empty
  // item.
  EXPECT_EQ(reader.nextItem(), "");
}

}  // namespace
