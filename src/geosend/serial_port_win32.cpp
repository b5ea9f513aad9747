// The serial port on Windows: COM1, or the port named by GEOSEND_PORT (COM7,
// or a full device name such as \\.\COM12), at 9600 bit/s 8N1, no flow
// control, reads that never wait.
#include "geosend/serial_port.hpp"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "common/console/stop.hpp"

namespace geosend {

namespace {

// How long a send may wait for the port to take its bytes before the port
// counts as failed (a port without flow control takes them at once).
constexpr DWORD sendMilliseconds = 5000;

// The system's text for a failure, without its closing line end.
std::string reasonOf(DWORD failure) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, failure,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 ? std::string(text, length) : "Error " + std::to_string(failure);
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return reason;
}

console::Stop failure(const std::string& action, const std::string& name, DWORD error) {
  return console::Stop{console::exitError, false, false, {action + " " + name + ": " + reasonOf(error)}};
}

class SerialPort : public SerialDevice {
 public:
  SerialPort(HANDLE port, std::string name) : port_(port), name_(std::move(name)) {}
  ~SerialPort() override { CloseHandle(port_); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  void send(std::string_view bytes) override {
    DWORD written = 0;
    if (!WriteFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      throw failure("Cannot write", name_, GetLastError());
    }
    if (written != bytes.size()) throw failure("Cannot write", name_, ERROR_TIMEOUT);
  }

  std::string takeReceived(std::size_t room) override {
    const DWORD waiting = waitingCount();
    std::string bytes(std::min<std::size_t>({room, 4096, waiting}), '\0');
    if (bytes.empty()) return bytes;
    DWORD got = 0;
    if (!ReadFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
      throw failure("Cannot read", name_, GetLastError());
    }
    bytes.resize(got);
    return bytes;
  }

  bool awaitReceived(Deadline deadline) override {
    for (;;) {
      if (waitingCount() > 0) return true;
      if (WaitClock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  void finishSending() override {
    const Deadline deadline = deadlineAfter(finishingSeconds(lineStatus("Cannot write").cbOutQue));
    while (lineStatus("Cannot write").cbOutQue > 0) {
      if (WaitClock::now() >= deadline) throw failure("Cannot write", name_, ERROR_TIMEOUT);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // What the driver held is on its way: wait for the last bits to leave.
    if (!FlushFileBuffers(port_)) throw failure("Cannot write", name_, GetLastError());
  }

 private:
  // The port's queues; a port that fails (a device gone) ends the program
  // with the action that found it.
  COMSTAT lineStatus(const char* action) {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(port_, &errors, &status)) throw failure(action, name_, GetLastError());
    return status;
  }

  // Received bytes waiting in the port.
  DWORD waitingCount() { return lineStatus("Cannot read").cbInQue; }

  HANDLE port_;
  std::string name_;
};

// The instrument's line: 9600 bit/s, 8 data bits, no parity, 1 stop bit, in
// binary mode; no RTS/CTS, DSR/DTR or XON/XOFF flow control (the instrument
// uses none, and XON/XOFF would swallow bytes 17 and 19). Reads return at
// once with what is waiting; a write may take sendMilliseconds.
// Returns 0, or the system's error when the device refuses.
DWORD setUpLine(HANDLE port) {
  DCB line{};
  line.DCBlength = sizeof line;
  if (!GetCommState(port, &line)) return GetLastError();
  line.BaudRate = CBR_9600;
  line.ByteSize = 8;
  line.Parity = NOPARITY;
  line.StopBits = ONESTOPBIT;
  line.fBinary = TRUE;
  line.fParity = FALSE;
  line.fOutxCtsFlow = FALSE;
  line.fOutxDsrFlow = FALSE;
  line.fDtrControl = DTR_CONTROL_ENABLE;
  line.fDsrSensitivity = FALSE;
  line.fOutX = FALSE;
  line.fInX = FALSE;
  line.fErrorChar = FALSE;
  line.fNull = FALSE;
  line.fRtsControl = RTS_CONTROL_ENABLE;
  line.fAbortOnError = FALSE;
  if (!SetCommState(port, &line)) return GetLastError();
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;  // with both totals 0: return at once
  timeouts.WriteTotalTimeoutConstant = sendMilliseconds;
  if (!SetCommTimeouts(port, &timeouts)) return GetLastError();
  // The receive buffer starts empty, as a freshly opened port's does.
  PurgeComm(port, PURGE_RXCLEAR | PURGE_RXABORT);
  return 0;
}

// "COM7" as the device name Windows opens for every port number.
std::string deviceNameOf(const std::string& port) {
  if (port.rfind("\\\\.\\", 0) == 0) return port;
  return "\\\\.\\" + port;
}

}  // namespace

std::string serialPortName() {
  const char* named = std::getenv("GEOSEND_PORT");
  return named != nullptr && *named != '\0' ? named : "COM1";
}

std::unique_ptr<SerialDevice> openSerialPort(const std::string& device) {
  HANDLE port = CreateFileA(deviceNameOf(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) throw failure("Cannot open serial port", device, GetLastError());
  if (DWORD error = setUpLine(port); error != 0) {
    CloseHandle(port);
    throw failure("Cannot open serial port", device, error);
  }
  return std::make_unique<SerialPort>(port, device);
}

}  // namespace geosend
