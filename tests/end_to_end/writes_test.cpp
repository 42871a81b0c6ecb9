// SPDX-License-Identifier: MIT
// The program's writes as strace sees them: every prompt, line and field is
// one write, and so is the report.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "console/integer_image.hpp"
#include "end_to_end/common.hpp"
#include "program_run.hpp"

namespace {

using namespace end_to_end;
using testing_support::Command;
using testing_support::Program_Under_Test;
using testing_support::Run_Program;
using testing_support::Windows_Program;

// The writes of one traced run, in order, each as the fd and the bytes.
struct Traced_Write {
  int fd;
  std::string bytes;
};

// The strace command that logs the program's writes to `log`. A program for
// another processor is traced inside its emulator, qemu-user, which makes
// each write of the program as one write of its own.
std::vector<std::string> Tracing_Writes(const std::string& log) {
  std::vector<std::string> command = {Strace,  "-qq", "-e", "trace=write", "-xx", "-s",
                                      "65536", "-o",  log};
  const auto program = Command(Program_Under_Test());
  command.insert(command.end(), program.begin(), program.end());
  return command;
}

// Runs the program under strace. When strace cannot trace here at all, as
// asked of a trivial program first, `why_not` says so; a program that writes
// nothing gives no writes and no reason.
std::vector<Traced_Write> Trace_Writes(const std::string& input, std::string& why_not) {
  if (Windows_Program()) {
    why_not = "under wine the program's writes leave through wine's own descriptors";
    return {};
  }
  why_not = Why_Strace_Cannot("trace", {});
  if (!why_not.empty()) return {};
  const std::string log = testing_support::Temporary_File("");
  // A sanitizer build's leak check cannot run under a tracer.
  Run_Program({.input = input, .environment = {"ASAN_OPTIONS=detect_leaks=0"}},
              Tracing_Writes(log));
  std::ifstream lines(log);
  std::vector<Traced_Write> writes;
  for (std::string line; std::getline(lines, line);) {
    // write(1, "\x54\x68", 2) = 2
    const std::string_view call = "write(";
    if (line.compare(0, call.size(), call) != 0) continue;
    int fd = -1;
    const char* const digits = line.data() + call.size();
    const auto [after, error] = std::from_chars(digits, line.data() + line.size(), fd);
    if (error != std::errc() || std::string_view(after).substr(0, 3) != ", \"") continue;
    // The standard streams only: a coverage build writes its profile at exit.
    if (fd > 2) continue;
    std::string bytes;
    for (auto at = line.find('"') + 1; line.compare(at, 2, "\\x") == 0; at += 4) {
      bytes += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
    }
    writes.push_back({fd, bytes});
  }
  ::unlink(log.c_str());
  return writes;
}

// The writes of the example's dialogue: each prompt, each other line with
// its line end, and behind the line that announces the list each field of
// the list, console::Default_Width wide, then the list's line end.
std::vector<std::string> Dialogue_Writes() {
  const std::string& dialogue = Example_Dialogue;
  std::vector<std::string> writes;
  bool in_list = false;
  for (std::size_t at = 0; at < dialogue.size(); at += writes.back().size()) {
    const auto line_end = dialogue.find('\n', at);
    std::size_t length = line_end == std::string::npos ? line_end : line_end + 1 - at;
    for (const Expected_Text* prompt : {&First_Prompt, &Second_Prompt, &Further_Prompt}) {
      if (dialogue.compare(at, prompt->Text().size(), prompt->Text()) == 0) {
        length = prompt->Text().size();
      }
    }
    if (in_list && dialogue[at] != '\n') length = console::Default_Width;
    writes.push_back(dialogue.substr(at, length));
    in_list = writes.back() == Printing.Text() || (in_list && writes.back() != "\n");
  }
  return writes;
}

TEST(End_To_End, EveryPromptLineAndFieldIsOneWrite) {
  std::string why_not;
  const auto writes = Trace_Writes(Seven, why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  SCOPED_TRACE(testing::Message() << "the example, " << Example_Dialogue.Where(0).file);
  std::vector<std::string> written;
  for (const auto& write : writes) {
    EXPECT_EQ(write.fd, 1) << write.bytes;
    written.push_back(write.bytes);
  }
  EXPECT_EQ(written, Dialogue_Writes());
}

TEST(End_To_End, TheReportIsOneWrite) {
  std::string why_not;
  const auto writes = Trace_Writes("1 2", why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  std::vector<std::string> report_writes;
  for (const auto& write : writes) {
    if (write.fd == 2) report_writes.push_back(write.bytes);
  }
  EXPECT_EQ(report_writes, std::vector<std::string>{End_Of_Input});
  // The close's LF behind the prompt went out before the report began.
  ASSERT_GE(writes.size(), 2u);
  const auto first_report =
      std::find_if(writes.begin(), writes.end(), [](const Traced_Write& w) { return w.fd == 2; });
  ASSERT_NE(first_report, writes.begin());
  EXPECT_EQ(std::prev(first_report)->fd, 1);
  EXPECT_EQ(std::prev(first_report)->bytes, "\n");
}

}  // namespace
