// SPDX-License-Identifier: MIT
// What the two launchers of tests/windows/run share: a pipe for a child's
// output, the start of a child on given standard handles, the reading of a
// pipe, and how wine's loader says that it did not start a child.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace child_process {

// A pipe whose write end a child inherits and whose read end stays with
// this process; false when there is none.
inline bool Output_Pipe(HANDLE& read, HANDLE& write) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  if (CreatePipe(&read, &write, &inherited, 0) == 0) return false;
  (void)SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  return true;
}

// Starts `command` on these standard handles, which it inherits; false when
// it cannot be started.
inline bool Start(std::string command, HANDLE input, HANDLE output, HANDLE errors,
                  PROCESS_INFORMATION& started) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  return CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started) != 0;
}

// Reads what the pipe gives into `text` until it ends with `until`, or
// until the pipe ends when `until` is empty.
inline void Read_Into(HANDLE pipe, std::string& text, std::string_view until = {}) {
  char buffer[512];
  DWORD got = 0;
  while (until.empty() || !text.ends_with(until)) {
    if (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) == 0 || got == 0) return;
    text.append(buffer, got);
  }
}

// Wine's loader words its failure to start a process "wine: ...", some of
// them behind a debug channel's "err:CHANNEL:FUNCTION " (tests/program_run.cpp
// says which), and ends the process with status 1. The program's report
// begins with a line end.
inline bool Wine_Did_Not_Start(DWORD status, std::string_view errors) {
  return status == 1 && (errors.starts_with("wine: ") || errors.starts_with("err:"));
}

}  // namespace child_process
