// SPDX-License-Identifier: MIT
// What a reader that follows the program on its standard input gets: what
// the program left unread in a shared regular file, and of a pipe what it did
// not take into its input buffer.
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::Command;
using testing_support::Input_From;
using testing_support::Limited_Heap_Program;
using testing_support::Program_Under_Test;
using testing_support::Run_Program;
using testing_support::Run_Result;
using testing_support::Windows_Program;

// A regular file given as standard input is shared with whoever reads it
// after the program: the program leaves the file's offset where its reading
// stopped, so the character that ended the last token is the first that the
// next reader gets, both characters of a CR LF or a lone CR included. A pipe
// cannot be given anything back: the next reader gets only what the program
// did not take into its input buffer.
// The program, its output thrown away, then cat on the same standard input;
// the exit status is the program's. The program is started by its command,
// through the runner when there is one.
std::vector<std::string> Following_Reader_Command() {
  std::vector<std::string> command = {"/bin/sh", "-c",
                                      "\"$@\" >/dev/null; status=$?; cat; exit $status", "sh"};
  const auto program = Command(Program_Under_Test());
  command.insert(command.end(), program.begin(), program.end());
  return command;
}

// What a reader that follows the program on a shared input file gets.
struct Shared_File_Case {
  testing_support::Row_Phrase name;
  std::string input;
  std::string rest;  // what the following reader gets
  int exit_status;   // the program's
  Input_From input_from = Input_From::Regular_File;
  off_t offset = 0;  // into the file, behind a hole, where the input and standard input start
};

void PrintTo(const Shared_File_Case& c, std::ostream* out) { *out << c.name; }

// The values 1 to 6 on CR LF lines, blanks, and the seventh value 7 as the
// character at `offset`, followed by `rest`: the input buffer of the C
// library holds 4096 characters, so a CR LF behind the seventh value at
// 4095 stands across the edge of the first buffer.
std::string Seventh_Value_At(std::size_t offset, const std::string& rest) {
  std::string text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
  while (text.size() + 34 < offset) text.append(30, ' ').append("\r\n");
  text += std::string(offset - text.size(), ' ');
  return text + "7" + rest;
}

constexpr off_t GiB = off_t{1} << 30;

const Shared_File_Case Shared_File_Cases[] = {
    {"a blank behind the seventh value", "1 2 3 4 5 6 7 REST\n", " REST\n", 0},
    {"a tab behind the seventh value", "1 2 3 4 5 6 7\tREST\n", "\tREST\n", 0},
    {"a page end behind the seventh value", "1 2 3 4 5 6 7\fREST\n", "\fREST\n", 0},
    {"a line end behind the seventh value", "1 2 3 4 5 6 7\nREST\n", "\nREST\n", 0},
    {"a CR LF behind the seventh value", "1 2 3 4 5 6 7\r\nREST\r\n", "\r\nREST\r\n", 0},
    {"the end of input behind the seventh value", "1 2 3 4 5 6 7", "", 0},
    // Text glued to the seventh value is bad input, and stays unread.
    {"a lone CR behind the seventh value", "1 2 3 4 5 6 7\rREST\n", "\rREST\n", 1},
    {"a letter behind the seventh value", "1 2 3 4 5 6 7x REST\n", "x REST\n", 1},
    {"a fraction behind the seventh value", "1 2 3 4 5 6 7.5\n", ".5\n", 1},
    // The bad token is taken whole; what ended it stays.
    {"a lone CR before the bad input", "1 2\rx REST\n", "\rx REST\n", 1},
    {"a CR LF behind a bad token", "1 2 3e\r\nREST\r\n", "\r\nREST\r\n", 1},
    {"a doubled underscore", "1 2 3 1__0 REST\n", "_0 REST\n", 1},
    {"a digit beyond the base", "1 2 3 16#FG# REST\n", "G# REST\n", 1},
    {"a value out of range", "1 2 3 2147483648 REST\n", " REST\n", 1},
    // CR LF lines, the seventh value's CR LF before, across and behind the
    // edge of the first input buffer.
    {"a CR LF behind the seventh value inside the first buffer",
     Seventh_Value_At(4093, "\r\nREST\r\n"), "\r\nREST\r\n", 0},
    {"a CR LF behind the seventh value across the buffer edge",
     Seventh_Value_At(4094, "\r\nREST\r\n"), "\r\nREST\r\n", 0},
    {"a CR LF behind the seventh value behind the buffer edge",
     Seventh_Value_At(4095, "\r\nREST\r\n"), "\r\nREST\r\n", 0},
    {"a lone CR behind the seventh value at the buffer edge", Seventh_Value_At(4094, "\rREST\r\n"),
     "\rREST\r\n", 1},
    // Standard input opened at 3 GiB and at 5 GiB into a sparse file: past
    // what a 32-bit long holds, and past what 32 bits hold at all.
    {"a CR LF behind the seventh value past 2 GiB into the file", "1 2 3 4 5 6 7\r\nREST\r\n",
     "\r\nREST\r\n", 0, Input_From::Regular_File, 3 * GiB},
    {"a CR LF behind the seventh value past 4 GiB into the file", "1 2 3 4 5 6 7\r\nREST\r\n",
     "\r\nREST\r\n", 0, Input_From::Regular_File, 5 * GiB},
    // A pipe's reader gets what lies behind the program's last read: of a
    // short input nothing, of a long one what the buffer did not reach.
    {"a CR LF behind the seventh value through a pipe", "1 2 3 4 5 6 7\r\nREST\r\n", "", 0,
     Input_From::Pipe},
    {"a long input through a pipe",
     Seventh_Value_At(100, "\r\n" + std::string(4000, ' ') + "REST\n"),
     std::string(7, ' ') + "REST\n", 0, Input_From::Pipe},  // its last 12 of 4108 characters
};

class Shared_Input_File : public testing::TestWithParam<Shared_File_Case> {};

TEST_P(Shared_Input_File, KeepsWhatWasLeftUnread) {
  const Shared_File_Case& c = GetParam();
  const auto at_row = testing_support::Trace_Row(c.name);
  const Run_Result result =
      Run_Program({.input = c.input, .input_from = c.input_from, .input_offset = c.offset},
                  Following_Reader_Command());
  EXPECT_EQ(result.output, c.rest);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, c.exit_status);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Shared_Input_File, testing::ValuesIn(Shared_File_Cases),
                         testing_support::Named_Row());

// A shared input file whose position calls fail: strace makes every lseek
// on it fail with EIO, or only the one numbered `failing`, counted from 1
// among the calls on that file (strace's -P keeps the count to the file, so
// that an emulator's own calls, made while it loads the program, are not
// counted). A run either ends with status 1 and the report of the failed
// call, or ends as it does without the fault; it never ends with status 0
// and the next reader elsewhere. The program's calls on a CR LF file: the
// set-up's query (1), the step back over the CR LF behind the seventh value
// (2), the C library's own set of the offset behind it, whose failure it
// does not report (3), and the close's hand-over (4). On an LF file: the
// query (1) and the hand-over (2).
struct Failed_Position_Case {
  testing_support::Row_Phrase name;
  std::string input;
  int failing;           // 0: every call
  Expected_Text output;  // the program's standard output
  std::string report;    // the message of its CONSOLE.DEVICE_ERROR; empty: status 0, no report
  // What the next reader gets; not compared when the failed run read some of
  // the file and owes it no place.
  std::optional<std::string> rest;
  std::string nodes{};         // SORTLIST_TEST_NODES of the limited-heap build; empty: the program
  std::string call = "lseek";  // the calls made to fail, as strace names them
};

void PrintTo(const Failed_Position_Case& c, std::ostream* out) { *out << c.name; }

const std::string With_CR_LF = "1 2 3 4 5 6 7\r\nREST\r\n";
const std::string With_LF = "1 2 3 4 5 6 7\nREST\n";
const Expected_Text Seven_Placed = Completed({End, End, End, End, End}, {1, 2, 3, 4, 5, 6, 7});

const Failed_Position_Case Failed_Position_Cases[] = {
    // Nothing is read: the whole file is the next reader's.
    {"every call failing", With_CR_LF, 0, "", "Set_Up: position query failed: Input/output error",
     With_CR_LF},
    {"the query at the set-up failing", With_CR_LF, 1, "",
     "Set_Up: position query failed: Input/output error", With_CR_LF},
    // Without its status, a regular file would be read as a stream in which
    // an FF is text.
    {"the status query at the set-up failing", With_CR_LF, 1, "",
     "Set_Up: status query failed: Input/output error", With_CR_LF, "", "%fstat"},
    {"the step back over a CR LF failing", With_CR_LF, 2,
     Placed({End, End, End, End}) + Further_Prompt + "\n",
     "Get: push-back failed: Input/output error", std::nullopt},
    {"a failure that the C library does not report", With_CR_LF, 3, Seven_Placed, "",
     "\r\nREST\r\n"},
    {"the hand-over behind a CR LF failing", With_CR_LF, 4, Seven_Placed,
     "Close: position set failed: Input/output error", std::nullopt},
    {"the hand-over behind an LF failing", With_LF, 2, Seven_Placed,
     "Close: position set failed: Input/output error", std::nullopt},
    // The unfinished line is ended, and the failed hand-over is reported in
    // place of the STORAGE_ERROR that ended the run.
    {"the hand-over failing behind an unfinished line", With_LF, 2, Opening + First_Prompt + "\n",
     "Close: position set failed: Input/output error", std::nullopt, "1"},
};

// Why lseek cannot be made to fail here, or empty when it can.
std::string Why_No_Failed_Seeks() {
  if (Windows_Program()) return "under wine a file's position is set by wine's own calls";
  return Why_Strace_Cannot("inject faults", {"-e", "inject=lseek:error=EIO:when=1"});
}

class Failed_Position_Call : public testing::TestWithParam<Failed_Position_Case> {};

TEST_P(Failed_Position_Call, EndsWithItsReportOrLeavesTheNextReaderItsPlace) {
  const Failed_Position_Case& c = GetParam();
  const auto at_row = testing_support::Trace_Row(c.name);
  if (const auto why_not = Why_No_Failed_Seeks(); !why_not.empty()) GTEST_SKIP() << why_not;
  const std::string output_file = testing_support::Temporary_File("");
  // The program under strace, its output to that file, then cat; strace
  // is given the input file by its name.
  const std::string script =
      "out=$1 strace=$2; shift 2; \"$strace\" -P \"$(readlink -f /dev/stdin)\" \"$@\" >\"$out\";"
      " status=$?; cat; exit $status";
  const std::string fault = "inject=" + c.call + ":error=EIO" +
                            (c.failing == 0 ? "" : ":when=" + std::to_string(c.failing));
  std::vector<std::string> command = {"/bin/sh", "-c", script, "sh",        output_file, Strace,
                                      "-qq",     "-f", "-o",   "/dev/null", "-e",        fault};
  const auto program = Command(c.nodes.empty() ? Program_Under_Test() : Limited_Heap_Program());
  command.insert(command.end(), program.begin(), program.end());
  std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
  if (!c.nodes.empty()) environment.push_back("SORTLIST_TEST_NODES=" + c.nodes);
  const Run_Result result = Run_Program(
      {.input = c.input, .input_from = Input_From::Regular_File, .environment = environment},
      command);
  std::ifstream written(output_file);
  const std::string output{std::istreambuf_iterator<char>(written), {}};
  ::unlink(output_file.c_str());
  Expect_Written("output", output, c.output);
  EXPECT_EQ(result.errors, c.report.empty() ? "" : Device_Error(c.report));
  EXPECT_EQ(result.exit_status, c.report.empty() ? 0 : 1);
  if (c.rest) {
    EXPECT_EQ(result.output, *c.rest);
  }
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Failed_Position_Call, testing::ValuesIn(Failed_Position_Cases),
                         testing_support::Named_Row());

}  // namespace
