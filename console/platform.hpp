// The few stream services that differ between platforms, each as one inline
// function over a C stream. Nothing else in the program asks which platform
// it runs on.
#pragma once

#include <csignal>
#include <cstdio>

#include <sys/stat.h>

namespace console::platform {

// One character, or EOF; no per-character locking, as the program has a
// single thread.
inline int Read_Character(std::FILE* stream) noexcept { return getc_unlocked(stream); }

// Whether the stream's descriptor is a regular disk file.
inline bool Is_Regular_File(std::FILE* stream) noexcept {
  struct stat status {};
  return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

// A write to a pipe whose reader has gone then fails like any other write,
// instead of ending the process by a signal.
inline void Ignore_Broken_Pipe() noexcept { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace console::platform
