/*
 * Gathers received bytes into lines and acts on each finished one: as a command, or, once "LI="
 * has begun an upload, as a line of the file, until the closing line writes that file out. Replies
 * are not sent from here; they wait in a queue with a due time, which the caller reads with
 * nextDue and empties with takeDue. The times passed in must all count from the same start.
 */
#include "geosim/instrument.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace geosim {

namespace fs = std::filesystem;

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void Instrument::receive(char byte, double now) {
  if (byte == '\n') return;
  if (byte != '\r') {
    // A line longer than any the instrument takes is cut short.
    if (line_.size() < 4096) line_ += byte;
    return;
  }
  std::string line;
  // Empties line_ before the line is acted on, so the next byte starts a new one.
  line.swap(line_);
  if (loading_) {
    loadLine(line);
  } else {
    command(line, now);
  }
}

void Instrument::command(const std::string& line, double now) {
  if (line.empty() || options_.silent) return;
  if (line == "OIC") {
    answer(now + options_.listingDelay, listing());
  } else if (line.rfind("KI=", 0) == 0) {
    std::string name = line.substr(3);
    std::error_code ignored;
    if (isPlainName(name)) fs::remove(fs::path(options_.folder) / name, ignored);
    std::cerr << "geosim: removed " << name << "\n";
  } else if (line.rfind("LI=", 0) == 0) {
    loading_ = true;
    loadName_ = line.substr(3);
    loaded_.clear();
    // Loading is already on, so lines that arrive before a delayed "*" are still stored.
    if (!options_.noAcknowledgement) answer(now + options_.acknowledgementDelay, "*");
  }
}

void Instrument::loadLine(const std::string& line) {
  if (line != "\x04") {
    loaded_.push_back(line);
    return;
  }
  loading_ = false;
  finished_ = true;
  if (!isPlainName(loadName_)) {
    std::cerr << "geosim: refused the name " << loadName_ << "\n";
    return;
  }
  std::ofstream file(fs::path(options_.folder) / loadName_, std::ios::binary | std::ios::trunc);
  for (const std::string& loadedLine : loaded_) file << loadedLine << "\r\n";
  // Closing flushes the stream, so the check below also catches a late write error.
  file.close();
  if (!file) std::cerr << "geosim: cannot write " << loadName_ << "\n";
  std::cerr << "geosim: received " << loadName_ << " (" << loaded_.size() << " lines)\n";
}

void Instrument::answer(double due, std::string bytes) {
  replies_.push_back({due, std::move(bytes)});
  // takeDue and nextDue rely on this order: a "*" due at 3.0 goes ahead of a listing due at 5.0,
  // and replies due together keep the order they were queued in.
  std::stable_sort(replies_.begin(), replies_.end(),
                   [](const Reply& a, const Reply& b) { return a.due < b.due; });
}

// One "15=" item per file held, in name order, then the closing item that
// begins with the character 4; each item on its own CR LF line.
std::string Instrument::listing() const {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no names, leaving just the closing
  // item.
  for (const auto& entry : fs::directory_iterator(options_.folder, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string bytes;
  for (const std::string& name : names) bytes += "15=" + name + "\r\n";
  bytes += "\x04\r\n";
  return bytes;
}

std::string Instrument::takeDue(double now) {
  std::string due;
  auto firstLater = std::find_if(replies_.begin(), replies_.end(),
                                 [now](const Reply& r) { return r.due > now; });
  for (auto reply = replies_.begin(); reply != firstLater; ++reply) due += reply->bytes;
  replies_.erase(replies_.begin(), firstLater);
  return due;
}

double Instrument::nextDue() const { return replies_.empty() ? -1.0 : replies_.front().due; }

}  // namespace geosim
