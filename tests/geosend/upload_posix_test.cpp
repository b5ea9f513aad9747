// GEOSEND end to end: the real program in scripted mode against the
// simulated instrument on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "geosend/simulated_instrument.hpp"
#include "support/run_program.hpp"
#include "support/windows_twin.hpp"

namespace {

using geosend_testing::contentsOf;
using geosend_testing::runGeosend;
using geosend_testing::SimulatedInstrument;
using testing_support::TempFolder;
using testing_support::writeTextFile;

// The form feed is how the scripted output shows a cleared screen. Both questions begin with one,
// so a question repeated without clearing the screen has to be spelled out by its test.
const std::string roadlineQuestion = "\fEnter roadline file name > ";
const std::string destinationQuestion = "\fEnter Geodimeter destination file name > ";
// Each line is a single item without a comma, so the bytes on the wire and the stored file differ
// from this text only in their line ends.
const std::string roadline = "15=PT1\n64=0.000\n80=1000.000\n37=5000.000\n38=3000.000\n";

// The transcript of an upload: the two questions answered, then the lines.
std::string uploadScreen(const std::string& file, const std::string& destination, const std::string& lines) {
  // The form feed after the file name comes on top of the one that opens the destination question,
  // so two stand in a row there. The last one appears only when the upload has finished.
  return roadlineQuestion + file + "\n\f" + destinationQuestion + destination + "\n\f" + lines + "\f";
}

// Gives the form in which the simulator stores a received file: "15=A\n" becomes "15=A\r\n". The
// text passed in must hold line feeds alone, since a carriage return already there would be
// doubled.
std::string withCrLf(const std::string& linesWithLf) {
  std::string bytes;
  for (char c : linesWithLf) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

// Gives the form the lines have on the wire, where a carriage return alone ends each one: "15=A\n"
// becomes "15=A\r".
std::string withCr(const std::string& linesWithLf) {
  std::string bytes = linesWithLf;
  for (char& c : bytes) if (c == '\n') c = '\r';
  return bytes;
}

TEST(GeosendUpload, SendsEveryLineAfterTheDirectoryAndAcknowledgement) {
  TempFolder folder;
  writeTextFile(folder.file("road.rl"), roadline);
  SimulatedInstrument instrument(folder.path());
  // An item that only begins like the destination does not name it.
  writeTextFile(instrument.file("ROAD1"), "15=OLD\n");

  auto result = runGeosend(folder.path(), instrument.device(), "road.rl\nROAD\n");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, uploadScreen("road.rl", "ROAD", "15=PT1\n64=0.000\n80=1000.000\n37=5000.000\n38=3000.000\n"));
  // Waiting for the simulator to end comes before its log and files are read, as they may still be
  // growing while it runs. It also reaps the process, so the destructor has nothing left to kill.
  EXPECT_EQ(instrument.finish(), 0);
  // The directory command carries a carriage return of its own and gets another as a line, hence
  // the two after OIC. No KI= follows, which shows that ROAD1 was not taken for ROAD.
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ROAD\r" + withCr(roadline) + "\x04\r");
  EXPECT_EQ(contentsOf(instrument.file("ROAD")), withCrLf(roadline));
  EXPECT_EQ(contentsOf(instrument.file("ROAD1")), "15=OLD\r\n");
}

TEST(GeosendUpload, NameAlreadyHeldIsReplacedOnlyAfterYes) {
  struct Case {
    // A single key press, read without Enter and not echoed, so it appears in the script but not
    // in the expected screen.
    std::string key;
    std::string afterQuestion;  // the script after the key
    std::string wire;
    std::string fileAfter;
    std::string screenAfter;
  };
  const std::string question = "\a\n\nROAD already exists.\n\nDo you wish to overwrite it? (Y/N)\n";
  // Only the yes sends KI=, and it goes out before LI=. The other keys, N or not, leave the wire
  // at the directory command and the old file as it was, and the destination question comes back,
  // where an answer of blanks ends the program with status 0.
  const std::vector<Case> cases = {
      {"y", "", "OIC\r\rKI=ROAD\rLI=ROAD\r" + withCr(roadline) + "\x04\r", withCrLf(roadline),
       question + "\f15=PT1\n64=0.000\n80=1000.000\n37=5000.000\n38=3000.000\n\f"},
      {"N", "  \n", "OIC\r\r", "15=OLD\r\n", question + destinationQuestion + "  \n"},
      {"x", "  \n", "OIC\r\r", "15=OLD\r\n", question + destinationQuestion + "  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + c.key);
    TempFolder folder;
    writeTextFile(folder.file("ROAD.RL"), roadline);
    SimulatedInstrument instrument(folder.path());
    writeTextFile(instrument.file("ROAD"), "15=OLD\n");

    // For the key N the script reads "road.rl\nroad\nN  \n": the two blanks after the key already
    // answer the repeated question. The names are typed in lower case, yet ROAD.RL is found and
    // the wire carries ROAD.
    auto result = runGeosend(folder.path(), instrument.device(), "road.rl\nroad\n" + c.key + c.afterQuestion);

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, roadlineQuestion + "road.rl\n\f" + destinationQuestion + "road\n" + c.screenAfter);
    EXPECT_EQ(instrument.finish(), 0);
    EXPECT_EQ(instrument.receivedBytes(), c.wire);
    EXPECT_EQ(contentsOf(instrument.file("ROAD")), c.fileAfter);
  }
}

TEST(GeosendUpload, RoadlineItemsGoOutAsLines) {
  struct Case {
    std::string name;
    std::string file;   // lines of the Roadline file
    std::string lines;  // the lines sent, each ended by CR
  };
  // The comma case turns two file lines into three sent lines, and an empty item still goes out as
  // a bare carriage return. An empty file sends no lines, but the load command and the end of
  // transmission go out all the same.
  const std::vector<Case> cases = {
      {"empty file", "", ""},
      {"comma splits a line", "64=1.250,2\n15=PT1\n", "64=1.250\r2\r15=PT1\r"},
      {"empty line is an empty item", "15=PT1\n\n15=PT2\n", "15=PT1\r\r15=PT2\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeTextFile(folder.file("ROAD.RL"), c.file);
    SimulatedInstrument instrument(folder.path());

    auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nROAD\n");

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(instrument.finish(), 0);
    EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ROAD\r" + c.lines + "\x04\r");
    // Only the presence of the file is checked, because even the upload without lines must create
    // it; the lines themselves were compared on the wire above.
    EXPECT_TRUE(std::filesystem::exists(instrument.file("ROAD")));
  }
}

TEST(GeosendUpload, DestinationOfFifteenCharactersIsTakenSixteenAskAgain) {
  TempFolder folder;
  writeTextFile(folder.file("ROAD.RL"), "15=PT1\n");
  SimulatedInstrument instrument(folder.path());

  // The second name counts 7 + 1 + 7 = 15 characters, as the blank inside belongs to it and is
  // kept on the wire. A refused name brings the question back without a message.
  auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nabcdefgh ijklmnop\nabcdefg ijklmno\n");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, roadlineQuestion + "ROAD.RL\n\f" + destinationQuestion + "abcdefgh ijklmnop\n" +
                               destinationQuestion + "abcdefg ijklmno\n\f15=PT1\n\f");
  EXPECT_EQ(instrument.finish(), 0);
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ABCDEFG IJKLMNO\r15=PT1\r\x04\r");
  EXPECT_EQ(contentsOf(instrument.file("ABCDEFG IJKLMNO")), "15=PT1\r\n");
}

TEST(GeosendUpload, SilentInstrumentGivesBadConnectionAfterTenPolls) {
  TempFolder folder;
  writeTextFile(folder.file("ROAD.RL"), "15=PT1\n");
  SimulatedInstrument instrument(folder.path(), {"--silent"});

  // The k answers "Press any key" and is not echoed; the three blanks then answer the destination
  // question and end the program. A bad connection is therefore no failure of the run, and its
  // status stays 0.
  auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nROAD\nk   \n");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, roadlineQuestion + "ROAD.RL\n\f" + destinationQuestion + "ROAD\n" +
                               "\f\aBad connection!\n\nPress any key to continue.\n" + destinationQuestion + "   \n");
  EXPECT_EQ(instrument.finish(), 0);
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\r");
}

TEST(GeosendUpload, AcknowledgementInTheFourthSecondStartsTheUploadAtTheFourthPoll) {
  TempFolder folder;
  writeTextFile(folder.file("ROAD.RL"), "15=PT1\n64=0.000\n");
  // The polls are a second apart, so an acknowledgement after 3.5 seconds misses the third and is
  // found by the fourth. The wire below must show LI= once: waiting does not repeat the command.
  SimulatedInstrument instrument(folder.path(), {"--ack-delay", "3.5"});

  auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nROAD\n");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(instrument.finish(), 0);
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ROAD\r15=PT1\r64=0.000\r\x04\r");
  EXPECT_EQ(contentsOf(instrument.file("ROAD")), "15=PT1\r\n64=0.000\r\n");
}

TEST(GeosendUpload, NoAcknowledgementEndsWithNoConnection) {
  TempFolder folder;
  writeTextFile(folder.file("ROAD.RL"), "15=PT1\n");
  SimulatedInstrument instrument(folder.path(), {"--no-ack"});

  auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nROAD\n");

  // Unlike a bad connection, which leads back to the destination question, a missing
  // acknowledgement ends the program with status 1. Neither a line nor the end of transmission may
  // follow LI= on the wire.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, roadlineQuestion + "ROAD.RL\n\f" + destinationQuestion + "ROAD\n\f\aNo connection.\n");
  EXPECT_EQ(instrument.finish(), 0);
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ROAD\r");
}

// An instrument that stops reading in the middle of an upload: the lines
// pile up in the line until it takes no more, and GEOSEND ends with a failed
// write within seconds, never reporting the upload complete.
TEST(GeosendUpload, InstrumentThatStopsReadingEndsWithAFailedWrite) {
  TempFolder folder;
  std::string lines;
  // With their line ends these are 9 lines of 505 bytes and 71 of 506, 40471 bytes in all. That is
  // far beyond the 2000 the simulator reads, so the rest has to pile up in the line.
  for (int i = 1; i <= 80; ++i) lines += "15=" + std::string(500, 'P') + std::to_string(i) + "\n";
  writeTextFile(folder.file("ROAD.RL"), lines);
  SimulatedInstrument instrument(folder.path(), {"--stop-reading-after", "2000"});

  auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nROAD\n", 30);

  EXPECT_EQ(result.status, 1);
  const std::string failure = "Cannot write " + instrument.device() + ": Connection timed out\n";
  // Without this check a shorter output would make the subtraction below wrap round and substr
  // throw. Only the end of the output is compared, since how many lines were shown before the
  // failure depends on how much the line takes.
  ASSERT_GE(result.output.size(), failure.size());
  EXPECT_EQ(result.output.substr(result.output.size() - failure.size()), failure);
  EXPECT_EQ(instrument.finish(), 0);
  // The count includes the 13 bytes of the two commands, so 1987 bytes of lines were read: three
  // whole lines and 472 bytes of the fourth.
  EXPECT_EQ(instrument.receivedBytes().size(), 2000u);
  EXPECT_FALSE(std::filesystem::exists(instrument.file("ROAD")));
}

TEST(GeosendUpload, SixtyLinesArriveWholeAndInOrder) {
  TempFolder folder;
  std::string lines;
  // The number in each line makes a lost, doubled or swapped line visible in the comparison. At
  // one line per clock tick of about 0.055 seconds, the sixty take a little over three seconds.
  for (int i = 1; i <= 60; ++i) lines += "15=P" + std::to_string(i) + "\n";
  writeTextFile(folder.file("ROAD.RL"), lines);
  SimulatedInstrument instrument(folder.path());

  auto result = runGeosend(folder.path(), instrument.device(), "ROAD.RL\nROAD\n");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(instrument.finish(), 0);
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ROAD\r" + withCr(lines) + "\x04\r");
  EXPECT_EQ(contentsOf(instrument.file("ROAD")), withCrLf(lines));
}

TEST(GeosendStart, PortThatCannotBeOpenedEndsWithItsReason) {
  TempFolder folder;
  writeTextFile(folder.file("ROAD.RL"), "15=PT1\n");
  writeTextFile(folder.file("plain"), "not a port\n");
  struct Case {
    std::string device;
    std::string reason;
  };
  // The first path does not exist; the second opens as an ordinary file but refuses terminal
  // settings. Both failures come after the roadline file is accepted and before the destination is
  // asked.
  const std::vector<Case> cases = {{folder.file("missing"), "No such file or directory"},
                                   {folder.file("plain"), "Inappropriate ioctl for device"}};
  for (const Case& c : cases) {
    auto result = runGeosend(folder.path(), c.device, "ROAD.RL\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, roadlineQuestion + "ROAD.RL\nCannot open serial port " + c.device + ": " + c.reason + "\n");
  }
}

TEST(GeosendStart, RoadlineQuestionRepeatsWithItsMessageAndEndsOnEmptyAnswer) {
  TempFolder folder;
  // Neither file exists, so the different messages show that the name is judged before the file is
  // looked for. The port is not needed, as the program ends at the first question.
  auto result = runGeosend(folder.path(), folder.file("never-opened"), "roadworks.rl\nnothere.rl\n\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, roadlineQuestion + "roadworks.rl\n\f\aBad file name\n\nEnter roadline file name > nothere.rl\n"
                                              "\f\aFile does not exist.\n\nEnter roadline file name > \n");

  // Here the script runs out instead of giving an empty answer, which is status 2 and not 0.
  auto ended = runGeosend(folder.path(), folder.file("never-opened"), "nothere.rl\n");
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.output, roadlineQuestion + "nothere.rl\n\f\aFile does not exist.\n\nEnter roadline file name > \nInput ended.\n");
}

}  // namespace

// The Windows GEOSEND under Wine with COM1 linked to the simulated instrument:
// Wine's COM1 is the device that $WINEPREFIX/dosdevices/com1 links to. Runs
// where WINDOWS_TWINS names the folder of the Windows executables.
TEST(GeosendOnWindows, UploadsOverCom1) {
  const char* twins = std::getenv("WINDOWS_TWINS");
  const char* prefix = std::getenv("WINEPREFIX");
  if (twins == nullptr || *twins == '\0' || prefix == nullptr || *prefix == '\0') {
    GTEST_SKIP() << "no Windows build to run (WINDOWS_TWINS, WINEPREFIX)";
  }
  TempFolder folder;
  writeTextFile(folder.file("road.rl"), roadline);
  SimulatedInstrument instrument(folder.path());
  const std::filesystem::path com1 = std::filesystem::path(prefix) / "dosdevices" / "com1";
  // An existing link would make create_symlink throw, so it is removed first; removing one that is
  // not there does no harm.
  std::filesystem::remove(com1);
  std::filesystem::create_symlink(instrument.device(), com1);
  // The program runs inside the test's folder, where a relative WINDOWS_TWINS would no longer lead
  // to the executable, so its path is made absolute first.
  auto result = testing_support::runCommand({testing_support::wineProgram(),
                                             std::filesystem::absolute(std::string(twins) + "/geosend.exe").string()},
                                            folder.path(), "road.rl\nROAD\n");
  std::filesystem::remove(com1);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, uploadScreen("road.rl", "ROAD", "15=PT1\n64=0.000\n80=1000.000\n37=5000.000\n38=3000.000\n"));
  EXPECT_EQ(instrument.finish(), 0);
  EXPECT_EQ(instrument.receivedBytes(), "OIC\r\rLI=ROAD\r" + withCr(roadline) + "\x04\r");
  EXPECT_EQ(contentsOf(instrument.file("ROAD")), withCrLf(roadline));
}
