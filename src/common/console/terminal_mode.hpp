// Raw keyboard mode of the terminal, and giving the terminal back: when the
// console is destroyed, at exit, and on SIGINT, SIGTERM, SIGHUP and SIGQUIT
// (on Windows: Ctrl-C and Ctrl-Break, and the console window closing).
#pragma once

namespace console {

// True when fd is a terminal (on Windows: a console).
bool isTerminal(int fd);

// Standard input and output carry bytes unchanged: no CR LF translation on
// systems whose C library would make one.
void useBinaryStandardStreams();

// Saves the terminal's settings on fd and switches it to raw keys: no echo, no
// line buffering, no CR/LF translation on input or output, no flow control;
// signal keys stay on, so Ctrl-C raises SIGINT. False when fd is no terminal.
bool enterRawMode(int fd);

// Gives the terminal the settings saved by enterRawMode back. Harmless to call
// twice, or without raw mode.
void restoreTerminal();

// Installs, once, the handlers that end the program on SIGINT (status 130),
// SIGTERM, SIGHUP and SIGQUIT (128 + the signal) after writing out the held
// screen output and giving the terminal back. SIGPIPE is ignored, so that a
// screen on a closed pipe is a failed write like any other.
void installEndHandlers();

// What those handlers do once the held screen output is written: gives the
// terminal back and ends the program with the signal's status. The ending is
// what the handler gave writeHeldOutputAtSignal: the signal (on Windows, the
// status of the console's control event).
[[noreturn]] void endAfterSignal(int ending);

}  // namespace console
