// The temporary files and folders this process has made and not yet put in
// place or removed, so that an end on a signal (Ctrl-C, SIGTERM, SIGHUP)
// takes them away with it. A signal handler reaches nothing but static
// storage, so this is the one piece of process-wide state of the files
// library; it lives only in pending_files.cpp.
#pragma once

#include <string>

namespace files {

// Remembers a temporary file (or folder) until it is forgotten. A name too
// long for the table, or more names than it holds, are not remembered: a
// later run removes what is left (removeAbandonedStagedFiles).
void rememberPending(const std::string& name, bool folder = false);
void forgetPending(const std::string& name);
bool isPending(const std::string& name);

// Removes every remembered file, then every remembered folder, the newest
// first. Async-signal-safe: for a signal handler.
void removePendingAtSignal();

}  // namespace files
