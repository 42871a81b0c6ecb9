// SPDX-License-Identifier: MIT
// Ctrl-C and Ctrl-Break in the order that Windows runs them, through the
// program's own handler, event and wait (src/console/platform.hpp), which
// wine cannot show at a console, as it cuts no read short:
//
//   interrupt_order        runs each row of Rows in a process of its own
//   interrupt_order ROW    is that process
//
// In the row's process the main thread takes the program's path: the
// console's set-up, Get on an empty standard input, and the report of its
// End_Error with exit status 1, the read having left the thread's last error
// as the row gives it. Meanwhile another thread plays Windows' part: after
// a delay it calls the handler list, the program's handler and, as that
// returns FALSE, the default action behind it, which ExitProcess with
// STATUS_CONTROL_C_EXIT is, after a further delay. An interrupted row must
// end with that status and nothing on standard error; a row without an
// interrupt with status 1 and the END_ERROR report. Exits with 0 when every
// row ended so, and with 1, naming each row that did not, when one did not.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "child_process.hpp"
#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_input.hpp"
#include "console/last_chance_handler.hpp"
#include "console/platform.hpp"

namespace {

namespace platform = console::platform;

constexpr DWORD No_Interrupt = ~DWORD{0};

struct Row {
  int line;  // of this file
  std::string_view name;
  DWORD event;          // CTRL_C_EVENT, CTRL_BREAK_EVENT or No_Interrupt
  DWORD last_error;     // the thread's last error as the empty read leaves it
  DWORD handler_after;  // ms from the read to the program's handler
  DWORD default_after;  // ms from the handler to the default action
};

// Behind a read that the key cut short (ERROR_OPERATION_ABORTED) the handler
// comes well inside the long wait, and the default action well before the
// wait that follows the record ends. Behind any other end (here a pipe's,
// ERROR_BROKEN_PIPE) the handler comes inside the short wait, and the default
// action long after that wait's end: a program that missed the record would
// have written its report by then.
constexpr Row Rows[] = {
    {__LINE__, "Ctrl-C behind a read it cut short", CTRL_C_EVENT, ERROR_OPERATION_ABORTED, 1000,
     1000},
    {__LINE__, "Ctrl-Break behind a read it cut short", CTRL_BREAK_EVENT, ERROR_OPERATION_ABORTED,
     1000, 1000},
    {__LINE__, "Ctrl-C in the short wait behind the end of a pipe", CTRL_C_EVENT, ERROR_BROKEN_PIPE,
     10, 1000},
    {__LINE__, "Ctrl-Break in the short wait behind the end of a pipe", CTRL_BREAK_EVENT,
     ERROR_BROKEN_PIPE, 10, 1000},
    {__LINE__, "no interrupt behind a read with ERROR_OPERATION_ABORTED", No_Interrupt,
     ERROR_OPERATION_ABORTED, 0, 0},
    {__LINE__, "no interrupt behind the end of a pipe", No_Interrupt, ERROR_BROKEN_PIPE, 0, 0},
};

constexpr std::string_view End_Of_Input = "\r\nraised CONSOLE.END_ERROR : Get: end of input\r\n";

// The release of Windows' part, set just before the main thread reads.
HANDLE Read_Begins = nullptr;

// Windows' part: the handler list, then the default action.
DWORD WINAPI Deliver(void* row_given) {
  const Row& row = *static_cast<const Row*>(row_given);
  (void)WaitForSingleObject(Read_Begins, INFINITE);
  Sleep(row.handler_after);
  if (platform::Record_Interrupt(row.event) != FALSE) return 0;
  Sleep(row.default_after);
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

// The row's process; its status is the program's, or 2 when the row cannot
// be staged.
int Row_Process(const Row& row) {
  console::Set_Up_Output();
  console::Set_Up_Input();
  if (platform::Interrupt_Recorded == nullptr && !platform::Record_Interrupts()) return 2;
  Read_Begins = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (Read_Begins == nullptr) return 2;
  if (row.event != No_Interrupt &&
      CreateThread(nullptr, 0, Deliver, const_cast<Row*>(&row), 0, nullptr) == nullptr) {
    return 2;
  }
  (void)SetEvent(Read_Begins);
  // A read of NUL at its end succeeds and leaves the last error alone, so
  // that the error stands as the row's read leaves it. Were it changed, a
  // row with ERROR_OPERATION_ABORTED would meet the short wait and fail.
  SetLastError(row.last_error);
  try {
    (void)console::Get();
  } catch (const console::Error& error) {
    console::Last_Chance_Handler(error.Occurrence());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

void Say(const std::string& text) { (void)std::fputs(text.c_str(), stdout); }

// Runs the row's process with standard input the empty NUL device, into
// its exit status and standard error; false, saying why, when it could not.
bool Run_Row(std::size_t at, const std::string& where, DWORD& status, std::string& errors) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE errors_read = nullptr, errors_write = nullptr;
  const HANDLE nothing =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  if (nothing == INVALID_HANDLE_VALUE || !child_process::Output_Pipe(errors_read, errors_write)) {
    Say(where + "no NUL device or no pipe\n");
    return false;
  }
  char self[MAX_PATH];
  (void)GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self;
  command += "\" " + std::to_string(at);
  PROCESS_INFORMATION started = {};
  const bool began = child_process::Start(command, nothing, nothing, errors_write, started);
  (void)CloseHandle(errors_write);
  (void)CloseHandle(nothing);
  if (!began) {
    Say(where + "cannot start the row's process\n");
    return false;
  }
  // The report is far shorter than the pipe holds, so the process never
  // waits on its writes.
  if (WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0) {
    (void)TerminateProcess(started.hProcess, 3);
    Say(where + "still running after 20 s\n");
    return false;
  }
  child_process::Read_Into(errors_read, errors);
  return GetExitCodeProcess(started.hProcess, &status) != 0;
}

// Whether the row's process ended as the row says; when not, says how it
// did. A process that wine did not start is run again, once, saying so.
bool Ends_As_Row_Says(std::size_t at) {
  const Row& row = Rows[at];
  const std::string where =
      std::string(__FILE__) + ":" + std::to_string(row.line) + ": " + std::string(row.name) + ": ";
  DWORD status = 0;
  std::string errors;
  if (!Run_Row(at, where, status, errors)) return false;
  if (child_process::Wine_Did_Not_Start(status, errors)) {
    Say(where + "wine did not start the row's process, which is run again; it said: " + errors);
    errors.clear();
    if (!Run_Row(at, where, status, errors)) return false;
  }
  const bool interrupted = row.event != No_Interrupt;
  if (interrupted ? status == STATUS_CONTROL_C_EXIT && errors.empty()
                  : status == EXIT_FAILURE && errors == End_Of_Input) {
    return true;
  }
  char shown[16];
  (void)std::snprintf(shown, sizeof shown, "0x%lX", static_cast<unsigned long>(status));
  Say(where + "ended with status " + shown + " and standard error [" + errors + "], not " +
      (interrupted ? "with STATUS_CONTROL_C_EXIT and nothing there\n"
                   : "with status 1 and the END_ERROR report\n"));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 2) {
    const std::size_t at = std::strtoul(argv[1], nullptr, 10);
    return at < std::size(Rows) ? Row_Process(Rows[at]) : 2;
  }
  bool all = true;
  for (std::size_t at = 0; at < std::size(Rows); ++at) all = Ends_As_Row_Says(at) && all;
  return all ? EXIT_SUCCESS : EXIT_FAILURE;
}
