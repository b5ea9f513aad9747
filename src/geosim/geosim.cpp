// geosim: a stand-in Geodimeter total station on a pseudo-terminal, to try
// GEOSEND without an instrument. It prints the device to point GEOSEND_PORT
// at on the first line of its output, then answers "OIC", "KI=" and "LI=" from
// a folder that holds the instrument's files.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "geosim/instrument.hpp"

namespace {

constexpr const char* usage =
    "Usage: geosim --dir DIR [options]\n"
    "A simulated Geodimeter on a pseudo-terminal. The first line printed is the\n"
    "device to use, e.g.  GEOSEND_PORT=/dev/pts/5 geosend\n"
    "\n"
    "  --dir DIR             folder of the files the instrument holds: listed as\n"
    "                        \"15=NAME\" items on \"OIC\", removed on \"KI=NAME\",\n"
    "                        written on \"LI=NAME\" from the lines that follow\n"
    "  --silent              answer nothing at all\n"
    "  --no-ack              never acknowledge \"LI=\" with \"*\"\n"
    "  --ack-delay SECONDS   wait this long before the \"*\" (default 0)\n"
    "  --listing-delay SECONDS\n"
    "                        wait this long before the listing (default 0)\n"
    "  --stop-reading-after BYTES\n"
    "                        read no more from the line after this many bytes, as\n"
    "                        an instrument that has hung does\n"
    "  --log FILE            record every byte received (R) and sent (S), one a\n"
    "                        line: direction, seconds since the start, byte value\n"
    "  --timeout SECONDS     give up after this long (default 600)\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "It ends when GEOSEND closes the port, after an upload or not, or at the\n"
    "timeout (exit status 3).\n";

std::optional<double> secondsOf(const char* text) {
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 0)) return std::nullopt;
  return value;
}

// Fills options from the arguments; false (with a message) when they are
// wrong usage.
bool parseOptions(int argc, char** argv, geosim::Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (option == "--help") {
      help = true;
    } else if (option == "--silent") {
      options.silent = true;
    } else if (option == "--no-ack") {
      options.noAcknowledgement = true;
    } else if (option == "--dir" || option == "--log") {
      const char* text = value();
      if (text == nullptr) return std::cerr << "geosim: " << option << " needs a value\n", false;
      (option == "--dir" ? options.folder : options.logFile) = text;
    } else if (option == "--ack-delay" || option == "--listing-delay" || option == "--timeout") {
      const char* text = value();
      std::optional<double> seconds = text ? secondsOf(text) : std::nullopt;
      if (!seconds) return std::cerr << "geosim: " << option << " needs a number of seconds\n", false;
      double& target = option == "--ack-delay"       ? options.acknowledgementDelay
                       : option == "--listing-delay" ? options.listingDelay
                                                     : options.timeout;
      target = *seconds;
    } else if (option == "--stop-reading-after") {
      const char* text = value();
      std::optional<double> bytes = text ? secondsOf(text) : std::nullopt;
      if (!bytes) return std::cerr << "geosim: " << option << " needs a number of bytes\n", false;
      options.readLimit = static_cast<long>(*bytes);
    } else {
      return std::cerr << "geosim: unknown option " << option << "\n" << usage, false;
    }
  }
  if (help) return true;
  if (options.folder.empty()) return std::cerr << "geosim: --dir is required\n" << usage, false;
  return true;
}

// The master side of a new pseudo-terminal whose slave side is raw, so that
// the bytes pass unchanged even before GEOSEND has set the line up.
int openPseudoTerminal(std::string& slaveName) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
  const char* name = ::ptsname(master);
  if (name == nullptr) return -1;
  slaveName = name;
  termios settings{};
  if (::tcgetattr(master, &settings) == 0) {
    ::cfmakeraw(&settings);
    ::tcsetattr(master, TCSANOW, &settings);
  }
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  return master;
}

class Simulator {
 public:
  Simulator(const geosim::Options& options, int master)
      : options_(options), master_(master), instrument_(options), start_(Clock::now()) {
    if (!options.logFile.empty()) log_ = std::fopen(options.logFile.c_str(), "w");
  }
  ~Simulator() {
    if (log_ != nullptr) std::fclose(log_);
  }
  bool logOpen() const { return options_.logFile.empty() || log_ != nullptr; }

  // Runs until the line hangs up or the timeout passes; returns the exit
  // status. After an upload it stays on the line, as an instrument does,
  // until GEOSEND has waited for its port to send everything and let go.
  int run() {
    for (;;) {
      double now = elapsed();
      if (now >= options_.timeout) return std::cerr << "geosim: timeout\n", 3;
      if (!sendDue(now)) return 0;
      // An instrument that has stopped reading still notices the hang-up.
      const bool reading = options_.readLimit < 0 || bytesRead_ < options_.readLimit;
      pollfd entry{master_, static_cast<short>(reading ? POLLIN : 0), 0};
      int ready = ::poll(&entry, 1, waitMilliseconds(now));
      if (ready < 0 && errno != EINTR) return std::perror("geosim: poll"), 1;
      // The master reads as hung up while no one has the slave side open:
      // before GEOSEND opens it and after GEOSEND has closed it.
      bool hungUp = ready > 0 && (entry.revents & POLLHUP) != 0;
      if (ready >= 0 && !hungUp) connected_ = true;
      if (ready > 0 && (entry.revents & POLLIN) != 0) {
        connected_ = true;
        readReceived();
      } else if (hungUp && connected_) {
        if (!instrument_.finished()) std::cerr << "geosim: the line was closed\n";
        return 0;
      } else if (hungUp) {
        ::usleep(20000);
      }
    }
  }

 private:
  using Clock = std::chrono::steady_clock;

  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  int waitMilliseconds(double now) const {
    double until = options_.timeout;
    if (instrument_.nextDue() >= 0 && instrument_.nextDue() < until) until = instrument_.nextDue();
    // Until GEOSEND opens the slave side, look again shortly.
    double wait = connected_ ? until - now : std::min(until - now, 0.02);
    return wait <= 0 ? 0 : static_cast<int>(wait * 1000.0) + 1;
  }

  void record(char direction, char byte, double now) {
    if (log_ == nullptr) return;
    std::fprintf(log_, "%c %.6f %d\n", direction, now, static_cast<unsigned char>(byte));
    std::fflush(log_);
  }

  void readReceived() {
    char buffer[4096];
    std::size_t room = sizeof buffer;
    if (options_.readLimit >= 0) room = std::min<std::size_t>(room, static_cast<std::size_t>(options_.readLimit - bytesRead_));
    ssize_t n = ::read(master_, buffer, room);
    if (n > 0) bytesRead_ += n;
    double now = elapsed();
    for (ssize_t i = 0; i < n; ++i) {
      record('R', buffer[i], now);
      instrument_.receive(buffer[i], now);
    }
  }

  // Sends the replies that are due; false when the line is gone.
  bool sendDue(double now) {
    std::string bytes = instrument_.takeDue(now);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::write(master_, bytes.data() + sent, bytes.size() - sent);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      if (n > 0) {
        for (ssize_t i = 0; i < n; ++i) record('S', bytes[sent + static_cast<std::size_t>(i)], now);
        sent += static_cast<std::size_t>(n);
      } else {
        ::usleep(1000);
      }
    }
    return true;
  }

  geosim::Options options_;
  int master_;
  geosim::Instrument instrument_;
  Clock::time_point start_;
  std::FILE* log_ = nullptr;
  bool connected_ = false;
  long bytesRead_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  geosim::Options options;
  bool help = false;
  if (argc == 2 && std::string_view(argv[1]) == "--version") return std::cout << "geosim " ROUTEGEN_VERSION "\n", 0;
  if (!parseOptions(argc, argv, options, help)) return 2;
  if (help) return std::cout << usage, 0;
  if (!std::filesystem::is_directory(options.folder)) {
    return std::cerr << "geosim: " << options.folder << ": not a folder\n", 1;
  }
  std::string slaveName;
  int master = openPseudoTerminal(slaveName);
  if (master < 0) return std::perror("geosim: cannot open a pseudo-terminal"), 1;
  Simulator simulator(options, master);
  if (!simulator.logOpen()) return std::perror(("geosim: " + options.logFile).c_str()), 1;
  std::cout << slaveName << std::endl;
  int status = simulator.run();
  ::close(master);
  return status;
}
