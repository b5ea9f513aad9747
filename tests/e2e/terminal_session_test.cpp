// ROUTEGEN at a real terminal: the program runs from a shell inside a tmux
// pane, every key is typed into the pane, and the checks read the screen as
// the user sees it (capture-pane), the raw bytes the program wrote to the
// terminal (pipe-pane), tmux's bell alert and the terminal settings the shell
// finds after the program has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/job.hpp"
#include "e2e/terminal_pane.hpp"

namespace {

using e2e::countOf;
using e2e::Job;
using e2e::linesOf;
using e2e::shellPrompt;
using e2e::TerminalPane;
using e2e::tmuxInstalled;
using testing_support::readBytes;

// Starts ROUTEGEN from the pane's shell; the shell first keeps the terminal
// settings it has, and reports the program's exit status afterwards.
void startRoutegen(TerminalPane& pane) {
  ASSERT_TRUE(pane.waitForLine(shellPrompt));
  pane.typeLine(std::string("stty -g > tty.before; '") + ROUTEGEN_BINARY + "'; echo \"routegen status $?\"");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter COGO file name >", ""}));
}

// After the program has ended: the shell takes a typed command line again
// (echoed, ended by Enter), and the settings are those from before the start.
void expectTerminalGivenBack(TerminalPane& pane, const Job& job) {
  const std::string command = "stty -a > stty.after; stty -g > tty.after; echo shell answers";
  pane.typeLine(command);
  ASSERT_TRUE(pane.waitForLine(std::string(shellPrompt) + " " + command)) << "typed command not echoed";
  ASSERT_TRUE(pane.waitForLine("shell answers"));
  EXPECT_EQ(readBytes(job.folder.file("tty.after")), readBytes(job.folder.file("tty.before")));
  std::vector<std::string> settings;
  std::istringstream words(readBytes(job.folder.file("stty.after")));
  for (std::string word; words >> word;) settings.push_back(word);
  for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_NE(std::find(settings.begin(), settings.end(), flag), settings.end()) << flag << " is off";
  }
}

const std::vector<std::string> mainMenu = {
    "A - All stations at a specific interval", "O - Odd stations", "C - Change offset parameters",
    "T - TDS files", "G - Geodimeter Roadline", "E - Exit", "", "Pick menu item."};

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// The straight road with a profile of one vertical curve, so that the road
// design file has vertical records.
void writeJob(Job& job) {
  job.writeStraightRoad();
  job.writeText("ROAD.PVI", "0,100,0\n500,105,200\n1000,100,0\n");
}

#define SKIP_WITHOUT_TMUX() \
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed (Debian package tmux); the real-terminal tests need it"

TEST(TerminalSession, AWholeSessionAsTheUserSeesIt) {
  SKIP_WITHOUT_TMUX();
  Job job;
  writeJob(job);
  TerminalPane pane(job.folder.path());
  startRoutegen(pane);
  EXPECT_FALSE(pane.bellFlag());

  // A missing file: the message, with the bell, above the question asked again.
  pane.typeLine("nothere");
  ASSERT_TRUE(pane.waitForRows(0, {"File does not exist.", "", "Enter COGO file name >", ""}));
  EXPECT_TRUE(pane.bellRang());
  EXPECT_NE(pane.raw().find("\aFile does not exist.\r\n\r\nEnter COGO file name >"), std::string::npos);
  pane.forgetBell();

  // Backspace takes back a typed character, on the screen and in the answer.
  pane.type("roaq");
  ASSERT_TRUE(pane.waitForRows(2, {"Enter COGO file name >", "", "roaq"}));
  pane.press("BSpace");
  ASSERT_TRUE(pane.waitForRows(4, {"roa"}));
  pane.typeLine("d");
  ASSERT_TRUE(pane.waitForRows(0, {"Input first line of sequence file. >", "", ""}));
  pane.typeLine("1");
  ASSERT_TRUE(pane.waitForLine("Input last line of sequence file. >"));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter PVI file name >", ""}));
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter first new point number >", "(default = 6)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Input station of point #1 >", "(default = 0+00.00)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Input horizontal offset >", "(default = 0)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, {"Input vertical offset >", "(default = 0)", ""}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  EXPECT_FALSE(pane.bellFlag());

  // Cursor and function keys redraw the menu and start nothing (F1 is
  // ESC O P here, whose "O" must not start the O command).
  const std::string menuEnd = "Pick menu item.";
  const std::size_t drawn = countOf(pane.raw(), menuEnd);
  pane.press("Up");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, drawn + 1));
  pane.press("F1");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, drawn + 2));
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  EXPECT_EQ(pane.raw().find("Input station >"), std::string::npos);

  // Parameters menu: a refused offset with the bell, then -5 as the new default.
  pane.type("c");
  ASSERT_TRUE(pane.waitForRows(0, {"PARAMETERS MENU", "", "P - Point number to be used next", "    (default = 6)"}));
  pane.press("Down");
  ASSERT_TRUE(pane.waitForRaw("PARAMETERS MENU", 2));
  pane.type("h");
  ASSERT_TRUE(pane.waitForRows(0, {"Input horizontal offset >", "(default = 0)", ""}));
  pane.typeLine("12,5");
  ASSERT_TRUE(pane.waitForRows(0, {"12,5 is an invalid horizontal offset.", "", "Input horizontal offset >",
                                   "(default = 0)", ""}));
  EXPECT_TRUE(pane.bellRang());
  pane.forgetBell();
  pane.typeLine("-5");
  ASSERT_TRUE(pane.waitForRows(6, {"H - Horizontal offset", "    (default = -5)", "V - Vertical offset",
                                   "    (default = 0)", "E - Exit", "", "Pick menu item."}));
  pane.type("e");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));

  // A: interval 50 from 0 to 100; the points are listed above the next question.
  pane.type("a");
  ASSERT_TRUE(pane.waitForRows(0, {"Input station interval >"}));
  pane.typeLine("50");
  ASSERT_TRUE(pane.waitForRows(1, {"", "Input first station >"}));
  pane.typeLine("0");
  ASSERT_TRUE(pane.waitForRows(3, {"", "Input last station >"}));
  pane.typeLine("100");
  ASSERT_TRUE(pane.waitForRows(0, {"Input station interval > 50", "", "Input first station > 0", "",
                                   "Input last station > 100", "", "6  0+00.00\\Lt5.00", "7  0+50.00\\Lt5.00",
                                   "8  1+00.00\\Lt5.00", "9  1+00.00\\Lt5.00", "", "Input first station >"}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));

  // O: one station, then an empty answer.
  pane.type("o");
  ASSERT_TRUE(pane.waitForRows(0, {"", "Input station >"}));
  pane.typeLine("150");
  ASSERT_TRUE(pane.waitForRows(0, {"", "Input station > 150", "10  1+50.00\\Lt5.00", "", "Input station >"}));
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  const std::string points = readBytes(job.coordinates());
  EXPECT_EQ(points.size(), 38 + 45u * 10);
  EXPECT_EQ(testing_support::int32At(points, 30), 10);

  // G: the Roadline file; its lines are shown as they are written.
  std::size_t menus = countOf(pane.raw(), menuEnd);
  pane.type("g");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter Roadline file name >"}));
  pane.typeLine("road.rl");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, menus + 1));
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  const std::vector<std::string> roadline = {"15=ROAD.RL",  "80=0.000",   "37=1000.000", "38=1000.000",
                                             "80=100.000",  "37=1000.000", "38=1100.000", "80=300.000",
                                             "37=1000.000", "38=1300.000"};
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RL")), crlf(roadline));
  EXPECT_NE(pane.raw().find("road.rl\r\n\r\n\r\n" + crlf(roadline)), std::string::npos);

  // T then R: the TDS menu ignores a cursor key; the road design export
  // stops with the bell at its starting point until a key is pressed.
  pane.type("t");
  ASSERT_TRUE(pane.waitForRows(0, {"MENU", "", "P - Create a TDS point list", "R - Create a TDS road file",
                                   "E - Exit to main menu", "", "Pick menu item"}));
  pane.press("Left");
  ASSERT_TRUE(pane.waitForRaw("R - Create a TDS road file", 2));
  pane.type("r");
  ASSERT_TRUE(pane.waitForRows(0, {"Enter road design file name >"}));
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForRows(0, {"TDS road design: ROAD.RD5", "", "Starting point:", "11  0+00.00\\Rt0.00", "",
                                   "Record this starting point number.", "Press any key to continue."}));
  EXPECT_TRUE(pane.bellRang());
  pane.forgetBell();
  menus = countOf(pane.raw(), menuEnd);
  pane.type(" ");
  ASSERT_TRUE(pane.waitForRaw(menuEnd, menus + 1));
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  const std::string plus(50, '+');
  EXPECT_EQ(readBytes(job.folder.file("ROAD.RD5")),
            crlf({"HR" + plus, "HL,90.00000,100", "HL,90.00000,200", "VR" + plus, "VG,400,1", "VC,200,1,-1",
                  "XR" + plus, "RT,0,0,TDS_RT", "XL" + plus, "LT,0,0,TDS_LT", "WR" + plus, "WL" + plus}));

  // E: a cleared screen, the shell's status line at the top, the terminal back.
  pane.type("E");
  ASSERT_TRUE(pane.waitForRows(0, {"routegen status 0", shellPrompt}));
  expectTerminalGivenBack(pane, job);
}

TEST(TerminalSession, AFatalDataErrorLeavesItsScreenAndAWorkingShell) {
  SKIP_WITHOUT_TMUX();
  Job job;
  writeJob(job);
  job.writeText("ROAD.SEQ", "Baseline. 1 2 4\n");  // point 4 is an empty record
  TerminalPane pane(job.folder.path());
  startRoutegen(pane);
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForLine("Input first line of sequence file. >"));
  pane.typeLine("1");
  ASSERT_TRUE(pane.waitForLine("Input last line of sequence file. >"));
  pane.typeLine("");
  ASSERT_TRUE(pane.waitForLine("Enter PVI file name >"));
  pane.typeLine("road");
  for (const char* question : {"Enter first new point number >", "Input station of point #1 >",
                               "Input horizontal offset >", "Input vertical offset >"}) {
    ASSERT_TRUE(pane.waitForRows(0, {question}));
    pane.press("Enter");
  }
  ASSERT_TRUE(pane.waitForRows(0, mainMenu));
  pane.type("A");
  ASSERT_TRUE(pane.waitForLine("Input station interval >"));
  pane.typeLine("50");
  ASSERT_TRUE(pane.waitForLine("Input first station >"));
  pane.typeLine("0");
  ASSERT_TRUE(pane.waitForLine("Input last station >"));
  pane.typeLine("1000");
  ASSERT_TRUE(pane.waitForRows(0, {"ERROR!", "", " 4 is an unused point.", "routegen status 1", shellPrompt}));
  EXPECT_TRUE(pane.bellRang());
  expectTerminalGivenBack(pane, job);
  // The points of the first tangent were stored before the stop.
  EXPECT_EQ(testing_support::int32At(readBytes(job.coordinates()), 30), 9);
}

TEST(TerminalSession, CtrlCEndsAtOnceWithStatus130AndGivesTheTerminalBack) {
  SKIP_WITHOUT_TMUX();
  Job job;
  writeJob(job);
  TerminalPane pane(job.folder.path());
  startRoutegen(pane);
  pane.typeLine("road");
  ASSERT_TRUE(pane.waitForLine("Input first line of sequence file. >"));
  pane.type("12");
  ASSERT_TRUE(pane.waitForRows(2, {"12"}));
  pane.press("C-c");
  // The shell's status line may follow the typed answer on its screen line.
  ASSERT_TRUE(pane.waitUntil(
      [](const auto& lines) {
        const std::string ended = "routegen status 130";
        const auto status = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
          return line.size() >= ended.size() && line.compare(line.size() - ended.size(), ended.size(), ended) == 0;
        });
        return status != lines.end() && status + 1 != lines.end() && status[1] == shellPrompt;
      },
      "the status line and the shell prompt below it"));
  expectTerminalGivenBack(pane, job);
}

}  // namespace
