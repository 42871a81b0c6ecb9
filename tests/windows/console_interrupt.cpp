// SPDX-License-Identifier: MIT
// Starts the Windows program on this process's console, its standard input
// that console and its outputs pipes, waits for its first prompt, and then
// either sends Ctrl-C to the console or types Ctrl-Z and Enter there:
//
//   console_interrupt ctrl-c PROGRAM
//   console_interrupt ctrl-z PROGRAM
//
// After Ctrl-C the program must end with nothing on standard error, its
// prompt line left as it was (no close ran), and the status of a process
// that Windows' default action ended: STATUS_CONTROL_C_EXIT, or under wine,
// whose default action ends the process with 0, that too. After Ctrl-Z and
// Enter the input has ended: status 1, the prompt line ended, and the
// CONSOLE.END_ERROR report. Exits with 0 when the program ended so, and with
// 1, saying why, when it did not; with 2 when there is no console to run it
// on or wine did not start it. Under wine the console is made of the
// terminal that wine is started on.
#include <string>
#include <string_view>

#include <windows.h>

#include "child_process.hpp"

namespace {

// Where this program's findings go: its standard output, a console or not.
void Say(std::string_view text) {
  DWORD written = 0;
  (void)WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                  &written, nullptr);
}

// The console's Ctrl-C reaches every process on it, this one too, which
// takes no action.
BOOL WINAPI Ignore_Interrupt(DWORD) { return TRUE; }

bool Under_Wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Types Ctrl-Z and then Enter at the console, as key presses and releases.
bool Type_Ctrl_Z_And_Enter(HANDLE console) {
  struct Key {
    WORD code;
    char character;
    DWORD control;
  };
  const Key keys[] = {{'Z', '\x1a', LEFT_CTRL_PRESSED}, {VK_RETURN, '\r', 0}};
  INPUT_RECORD records[4] = {};
  int at = 0;
  for (const Key& key : keys) {
    for (const BOOL down : {TRUE, FALSE}) {
      KEY_EVENT_RECORD& event = records[at].Event.KeyEvent;
      records[at++].EventType = KEY_EVENT;
      event.bKeyDown = down;
      event.wRepeatCount = 1;
      event.wVirtualKeyCode = key.code;
      event.uChar.AsciiChar = key.character;
      event.dwControlKeyState = key.control;
    }
  }
  DWORD written = 0;
  return WriteConsoleInputA(console, records, 4, &written) != 0 && written == 4;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view key = argc == 3 ? argv[1] : "";
  if (key != "ctrl-c" && key != "ctrl-z") {
    Say("usage: console_interrupt ctrl-c|ctrl-z PROGRAM\n");
    return 2;
  }
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  const HANDLE console =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) {
    Say("console_interrupt: this process has no console to start the program on\n");
    return 2;
  }
  (void)SetConsoleCtrlHandler(Ignore_Interrupt, TRUE);
  HANDLE output_read = nullptr, output_write = nullptr, errors_read = nullptr,
         errors_write = nullptr;
  if (!child_process::Output_Pipe(output_read, output_write) ||
      !child_process::Output_Pipe(errors_read, errors_write)) {
    Say("console_interrupt: no pipe\n");
    return 2;
  }
  PROCESS_INFORMATION started = {};
  const std::string command = std::string("\"") + argv[2] + "\"";
  if (!child_process::Start(command, console, output_write, errors_write, started)) {
    Say("console_interrupt: cannot start " + command + "\n");
    return 2;
  }
  (void)CloseHandle(output_write);
  (void)CloseHandle(errors_write);

  // The first prompt, the first text that ends without a line end; the
  // program then waits in its first read, or is about to.
  std::string output;
  child_process::Read_Into(output_read, output, ": ");
  Sleep(200);
  if (key == "ctrl-c" ? GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) == 0
                      : !Type_Ctrl_Z_And_Enter(console)) {
    Say("console_interrupt: cannot send " + std::string(key) + " to the console\n");
    (void)TerminateProcess(started.hProcess, 3);
    return 2;
  }
  if (WaitForSingleObject(started.hProcess, 10000) != WAIT_OBJECT_0) {
    Say("console_interrupt: the program was still running 10 s after " + std::string(key) + "\n");
    (void)TerminateProcess(started.hProcess, 3);
    return 1;
  }
  child_process::Read_Into(output_read, output);
  std::string errors;
  child_process::Read_Into(errors_read, errors);
  DWORD status = 0;
  (void)GetExitCodeProcess(started.hProcess, &status);
  if (child_process::Wine_Did_Not_Start(status, errors)) {
    Say("console_interrupt: wine did not start the program; it said: " + errors);
    return 2;
  }

  bool ended_so = false;
  if (key == "ctrl-c") {
    ended_so = errors.empty() && output.ends_with(": ") &&
               (status == STATUS_CONTROL_C_EXIT || (status == 0 && Under_Wine()));
  } else {
    ended_so = status == 1 && output.ends_with(": \r\n") &&
               errors.find("raised CONSOLE.END_ERROR") != std::string::npos;
  }
  if (ended_so) return 0;
  Say("console_interrupt: after " + std::string(key) + " the program ended with status " +
      std::to_string(static_cast<long>(status)) + ", its output ending with [" +
      output.substr(output.size() < 40 ? 0 : output.size() - 40) + "] and its standard error [" +
      errors + "]\n");
  return 1;
}
