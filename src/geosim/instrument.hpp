// The simulated Geodimeter: answers the commands it receives on its serial
// line from a folder that stands for the instrument's file memory.
#pragma once

#include <string>
#include <vector>

namespace geosim {

struct Options {
  std::string folder;          // the files the instrument holds
  bool silent = false;         // answers nothing at all
  bool noAcknowledgement = false;
  double acknowledgementDelay = 0.0;  // seconds from "LI=" to "*"
  double listingDelay = 0.0;          // seconds from "OIC" to the listing
  long readLimit = -1;         // bytes read from the line before it stops reading (-1: no limit)
  std::string logFile;         // every byte received and sent, with its time
  double timeout = 600.0;      // seconds until the simulator gives up
};

// Works on the lines of the serial dialogue: commands end at a carriage
// return (line feeds are ignored). After "LI=" + name every line up to the one
// that holds only the character 4 is loaded into the file of that name.
class Instrument {
 public:
  explicit Instrument(const Options& options) : options_(options) {}

  // One byte from the line, received at the given time (seconds).
  void receive(char byte, double now);
  // The bytes whose time to go out has come, taken.
  std::string takeDue(double now);
  // When the next reply falls due; a negative value when none is waiting.
  double nextDue() const;
  // True once an upload has ended with the end-of-transmission line.
  bool finished() const { return finished_; }

 private:
  struct Reply {
    double due;
    std::string bytes;
  };
  void command(const std::string& line, double now);
  void loadLine(const std::string& line);
  void answer(double due, std::string bytes);
  std::string listing() const;

  Options options_;
  std::string line_;
  bool loading_ = false;
  std::string loadName_;
  std::vector<std::string> loaded_;
  std::vector<Reply> replies_;
  bool finished_ = false;
};

// A name the instrument can hold: no directory part, not "." or "..".
bool isPlainName(const std::string& name);

}  // namespace geosim
