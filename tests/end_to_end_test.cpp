// SPDX-License-Identifier: MIT
// The built program run as a user runs it: every ending, on every
// arrangement of its standard streams, compared byte for byte.
//
// The same tests check a Windows build run under wine (tests/windows/run):
// there every LF the program writes is expected as CR LF, and the cases that
// only Linux can stage are skipped, each with its reason.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using testing_support::As_Written;
using testing_support::Command;
using testing_support::Conversation;
using testing_support::Errors_To;
using testing_support::Input_From;
using testing_support::Limited_Allocator_Program;
using testing_support::Limited_Heap_Program;
using testing_support::Output_To;
using testing_support::Program_Under_Test;
using testing_support::Row_Name;
using testing_support::Run_Options;
using testing_support::Run_Program;
using testing_support::Run_Result;
using testing_support::Windows_Program;
using testing_support::With_CR_LF;

const std::string Opening =
    "The program is beginning.\n"
    "The user will need to insert 7 integers. As they enter numbers, a linked list will be "
    "created and then printed.\n";
const std::string First_Prompt = "Please insert the first value: ";
const std::string Second_Prompt = "Please insert the second value: ";
const std::string Adding = "The first two nodes are created. Adding the rest of the list.\n";
const std::string Further_Prompt = "You really need to insert an integer: ";
const std::string Printing = "The completed list is being printed.\n";
const std::string Closing = "The program is terminating normally.\n";
const std::string Silly =
    "You did something silly.\n"
    "And because I can't seem to get exceptions to work right, YOU, user, are getting kicked out "
    "of my program.\n"
    "The program is not terminating normally. It is terminating abnormally.\n";

const std::string Front = "putting at front";
const std::string End = "putting at end";
const std::string Between = "putting somewhere between";

// The output of a run without echo, up to the placement line of the last
// value given: the first two values, then one placement line for each later.
std::string Placed(const std::vector<std::string>& placements) {
  std::string text = Opening + First_Prompt + Second_Prompt + Adding;
  for (const auto& line : placements) text += Further_Prompt + line + "\n";
  return text;
}

std::string Fields(const std::vector<long>& values) {
  std::string text;
  for (const long value : values) {
    char field[32];
    std::snprintf(field, sizeof field, "%11ld", value);
    text += field;
  }
  return text;
}

std::string Completed(const std::vector<std::string>& placements, const std::vector<long>& list) {
  return Placed(placements) + Printing + Fields(list) + "\n" + Closing;
}

std::string Report(const std::string& full_name, const std::string& message) {
  return "\nraised " + full_name + " : " + message + "\n";
}

const std::string End_Of_Input = Report("CONSOLE.END_ERROR", "Get: end of input");

// A report with the system's reason behind "failed" taken out. The reason
// is the C runtime's own wording, and a Windows one words it its own way.
std::string Without_Reason(std::string report) {
  const std::string failed = "failed";
  const auto at = report.find(failed + ": ");
  if (at == std::string::npos) return report;
  const auto reason = at + failed.size();
  return report.erase(reason, report.find_first_of("\r\n", reason) - reason);
}

// The report on standard error: exactly, or for a Windows program with its
// LFs as CR LF and any reason for a failed operation.
void Expect_Report(const std::string& errors, const std::string& expected) {
  if (Windows_Program()) {
    EXPECT_EQ(Without_Reason(errors), Without_Reason(As_Written(expected)));
  } else {
    EXPECT_EQ(errors, expected);
  }
}

struct Ending {
  std::string name;
  std::string input;
  std::string output;
  std::string errors;
  int exit_status;
};

const std::string Long_Zeros(298, '0');

const std::vector<Ending> Dialogue_Endings = {
    {"the example on one line", "5 3 8 1 4 9 4\n",
     Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0},
    {"the example on seven lines", "5\n3\n8\n1\n4\n9\n4\n",
     Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0},
    {"ascending values", "1 2 3 4 5 6 7\n",
     Completed({End, End, End, End, End}, {1, 2, 3, 4, 5, 6, 7}), "", 0},
    {"descending values", "7 6 5 4 3 2 1",
     Completed({Front, Front, Front, Front, Front}, {1, 2, 3, 4, 5, 6, 7}), "", 0},
    {"seven equal values", "4 4 4 4 4 4 4\n",
     Completed({Front, Front, Front, Front, Front}, {4, 4, 4, 4, 4, 4, 4}), "", 0},
    {"based and exponent forms", "16#FF# 2E3 16:ff: 2#1#E3 1_000 +7 007\n",
     Completed({Front, Front, Between, Front, Front}, {7, 7, 8, 255, 255, 1000, 2000}), "", 0},
    {"the ends of the range", "-2147483648 7 2147483647 -1000000000 -1000000000 0 -2#1#E31\n",
     Completed({End, Between, Between, Between, Front},
               {-2147483648L, -2147483648L, -1000000000, -1000000000, 0, 7, 2147483647}),
     "", 0},
    {"CR LF line ends", "5\r\n3\r\n8\r\n1\r\n4\r\n9\r\n4\r\n",
     Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0},
    {"a token of three hundred characters", Long_Zeros + "12 1 2 3 4 5 6\n",
     Completed({Between, Between, Between, Between, Between}, {1, 2, 3, 4, 5, 6, 12}), "", 0},
    {"bad text at the first prompt", "abc\n", Opening + First_Prompt + Silly, "", 1},
    {"bad text at the second prompt", "1 x\n", Opening + First_Prompt + Second_Prompt + Silly, "",
     1},
    {"bad text at the last prompt", "1 2 3 4 5 6 x\n",
     Placed({End, End, End, End}) + Further_Prompt + Silly, "", 1},
    {"a value followed by letters", "5 3 12abc\n", Placed({End}) + Further_Prompt + Silly, "", 1},
    // Behind the seventh value no Get follows, yet text glued to it is bad
    // input all the same: its placement line stays, no list is printed.
    {"letters glued to the seventh value", "1 2 3 4 5 6 7x\n",
     Placed({End, End, End, End, End}) + Silly, "", 1},
    {"a hexadecimal seventh value in the form of C", "1 2 3 4 5 6 0x7FFFFFFF\n",
     Placed({End, End, End, End, Front}) + Silly, "", 1},
    {"a fraction as the seventh value", "1 2 3 4 5 6 7.5\n",
     Placed({End, End, End, End, End}) + Silly, "", 1},
    {"a comma in the seventh value", "1 2 3 4 5 6 7,0\n", Placed({End, End, End, End, End}) + Silly,
     "", 1},
    {"a lone CR behind the seventh value", "1 2 3 4 5 6 7\r",
     Placed({End, End, End, End, End}) + Silly, "", 1},
    {"a blank behind the seventh value", "1 2 3 4 5 6 7 x",
     Completed({End, End, End, End, End}, {1, 2, 3, 4, 5, 6, 7}), "", 0},
    {"a tab behind the seventh value", "1 2 3 4 5 6 7\tx",
     Completed({End, End, End, End, End}, {1, 2, 3, 4, 5, 6, 7}), "", 0},
    {"input cut off inside a token", "1 2 3 -", Placed({End}) + Further_Prompt + Silly, "", 1},
    {"a value out of range", "1 2147483648\n", Opening + First_Prompt + Second_Prompt + Silly, "",
     1},
    {"empty input", "", Opening + First_Prompt + "\n", End_Of_Input, 1},
    {"one value, then the end of input", "5\n", Opening + First_Prompt + Second_Prompt + "\n",
     End_Of_Input, 1},
    {"three values, then the end of input", "5 3 8", Placed({End}) + Further_Prompt + "\n",
     End_Of_Input, 1},
    {"six values, then the end of input", "1 2 3 4 5 6\n",
     Placed({End, End, End, End}) + Further_Prompt + "\n", End_Of_Input, 1},
};

void Expect_Ending(const Ending& ending, const Run_Result& result, const std::string& how) {
  EXPECT_EQ(result.output, As_Written(ending.output)) << how;
  EXPECT_EQ(result.errors, As_Written(ending.errors)) << how;
  EXPECT_EQ(result.exit_status, ending.exit_status) << how;
  EXPECT_EQ(result.signal, 0) << how;
}

// A row of a table run with its input from one source, a pipe or a regular
// file; its name is the row's with the source's behind.
template <typename Row>
struct Sourced {
  Row row;
  Input_From input_from;
  std::string name;
};

template <typename Row>
void PrintTo(const Sourced<Row>& run, std::ostream* out) {
  *out << run.name;
}

template <typename Row>
std::vector<Sourced<Row>> Through_A_Pipe_And_From_A_File(const std::vector<Row>& rows) {
  std::vector<Sourced<Row>> runs;
  for (const auto& row : rows) {
    runs.push_back({row, Input_From::Pipe, Row_Name(row.name) + "_FromAPipe"});
    runs.push_back({row, Input_From::Regular_File, Row_Name(row.name) + "_FromAFile"});
  }
  return runs;
}

// Each ending as given and, where its input has a line end, with CR LF line
// ends, which read as LF whatever the platform.
std::vector<Ending> With_CR_LF_Variants(const std::vector<Ending>& endings) {
  std::vector<Ending> variants;
  for (const auto& ending : endings) {
    variants.push_back(ending);
    if (const auto crlf = With_CR_LF(ending.input); crlf != ending.input) {
      Ending variant = ending;
      variant.name = Row_Name(ending.name) + "_CRLF";
      variant.input = crlf;
      variants.push_back(variant);
    }
  }
  return variants;
}

using Sourced_Ending = Sourced<Ending>;
class Dialogue : public testing::TestWithParam<Sourced_Ending> {};

TEST_P(Dialogue, EveryEnding) {
  const auto& run = GetParam();
  Expect_Ending(run.row, Run_Program({.input = run.row.input, .input_from = run.input_from}),
                run.name);
}

INSTANTIATE_TEST_SUITE_P(
    End_To_End, Dialogue,
    testing::ValuesIn(Through_A_Pipe_And_From_A_File(With_CR_LF_Variants(Dialogue_Endings))),
    testing_support::Named_Row());

// A page end is a separator in a regular file only: before the first value
// and behind the seventh.
struct Page_End_Case {
  std::string name;
  Ending through_a_pipe;
  Ending from_a_file;
};

const std::vector<Page_End_Case> Page_End_Cases = {
    {"a page end before the values",
     {"as text", "\f5 3 8 1 4 9 4\n", Opening + First_Prompt + Silly, "", 1},
     {"skipped", "\f5 3 8 1 4 9 4\n",
      Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0}},
    {"a page end behind the values",
     {"as text", "5 3 8 1 4 9 4\f", Placed({End, Front, Between, End, Between}) + Silly, "", 1},
     {"skipped", "5 3 8 1 4 9 4\f",
      Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0}},
};

class Page_End : public testing::TestWithParam<Sourced<Page_End_Case>> {};

TEST_P(Page_End, IsSkippedOnlyInARegularFile) {
  const auto& run = GetParam();
  const Ending& ending =
      run.input_from == Input_From::Regular_File ? run.row.from_a_file : run.row.through_a_pipe;
  Expect_Ending(ending, Run_Program({.input = ending.input, .input_from = run.input_from}),
                run.name + ", " + ending.name);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Page_End,
                         testing::ValuesIn(Through_A_Pipe_And_From_A_File(Page_End_Cases)),
                         testing_support::Named_Row());

// The text mode of the Windows C runtime reads a Ctrl-Z (code 26) as the end
// of the input, and turns CR LF into LF before the program looks, so that a
// CR in front of a CR LF arrives as the CR of a CR LF. A Windows program
// keeps that mode for a pipe and reads a regular file as bytes. On Linux,
// and from a file on Windows, both are text that is not an integer.
struct Text_Mode_Case {
  std::string name;
  Ending on_linux;
  Ending on_windows;  // through a pipe
};

const std::string Ctrl_Z = "5 3\x1a 8 1 4 9 4\n";
const std::string CR_Before_CR_LF = "5\r\r\n3 8 1 4 9 4\n";

const std::vector<Text_Mode_Case> Text_Mode_Cases = {
    {"Ctrl-Z after two values",
     {"Ctrl-Z after two values, as text", Ctrl_Z, Placed({}) + Further_Prompt + Silly, "", 1},
     {"Ctrl-Z after two values, as the end of input", Ctrl_Z, Placed({}) + Further_Prompt + "\n",
      End_Of_Input, 1}},
    {"CR before CR LF",
     {"CR before CR LF, as text", CR_Before_CR_LF, Opening + First_Prompt + Second_Prompt + Silly,
      "", 1},
     {"CR before CR LF, as a line end", CR_Before_CR_LF,
      Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0}},
};

class Text_Mode : public testing::TestWithParam<Sourced<Text_Mode_Case>> {};

TEST_P(Text_Mode, InputThatOnlyTheWindowsTextModeReadsOtherwise) {
  const auto& run = GetParam();
  const bool text_mode = Windows_Program() && run.input_from == Input_From::Pipe;
  const Ending& ending = text_mode ? run.row.on_windows : run.row.on_linux;
  Expect_Ending(ending, Run_Program({.input = ending.input, .input_from = run.input_from}),
                ending.name);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Text_Mode,
                         testing::ValuesIn(Through_A_Pipe_And_From_A_File(Text_Mode_Cases)),
                         testing_support::Named_Row());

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
  std::string name;
  std::string input;
  std::string rest;  // what the following reader gets
  int exit_status;   // the program's
  Input_From input_from = Input_From::Regular_File;
};

void PrintTo(const Shared_File_Case& c, std::ostream* out) { *out << c.name; }

// The values 1 to 6 on CR LF lines, blanks, and the seventh value 7 as the
// character at `offset`, followed by `rest`: the input buffer of the C
// library holds 4096 characters, so a CR LF behind the seventh value at
// 4095 stands across the edge of the first buffer.
std::string Seventh_Value_At(std::size_t offset, const std::string& rest) {
  std::string text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
  while (text.size() + 34 < offset) text += std::string(30, ' ') + "\r\n";
  text += std::string(offset - text.size(), ' ');
  return text + "7" + rest;
}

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
  const Run_Result result =
      Run_Program({.input = c.input, .input_from = c.input_from}, Following_Reader_Command());
  EXPECT_EQ(result.output, c.rest);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, c.exit_status);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Shared_Input_File, testing::ValuesIn(Shared_File_Cases),
                         testing_support::Named_Row());

struct Stream_Case {
  std::string name;
  Run_Options options;
  std::string output;
  std::string errors;
  std::string only_on_linux;  // why a Windows program cannot meet the case; empty if it can
};

void PrintTo(const Stream_Case& c, std::ostream* out) { *out << c.name; }

const std::string Seven = "5 3 8 1 4 9 4\n";

std::string Device_Error(const std::string& message) {
  return Report("CONSOLE.DEVICE_ERROR", message);
}

const std::string Closed_Under_Wine =
    "wine's own start-up may open a file in the place of a closed descriptor";
const std::string Limit_Under_Wine = "a file-size limit would bind wine's own files as well";

const Stream_Case Stream_Cases[] = {
    {"StandardOutputFull",
     {.input = Seven, .output_to = Output_To::Dev_Full},
     "",
     Device_Error("Put_Line: write failed: No space left on device"),
     ""},
    {"StandardOutputClosed",
     {.input = Seven, .output_to = Output_To::Closed},
     "",
     Device_Error("Put_Line: write failed: Bad file descriptor"),
     Closed_Under_Wine},
    {"StandardOutputAPipeWhoseReaderHasGone",
     {.input = Seven, .output_to = Output_To::Gone_Reader},
     "",
     Device_Error("Put_Line: write failed: Broken pipe"),
     ""},
    // Everything written before the write that meets the limit stays.
    {"StandardOutputAFileLimitedToNothing",
     {.input = Seven, .output_to = Output_To::Regular_File, .file_size_limit = 0},
     "",
     Device_Error("Put_Line: write failed: File too large"),
     Limit_Under_Wine},
    {"StandardOutputAFileLimitedWithinTheOpening",
     {.input = Seven, .output_to = Output_To::Regular_File, .file_size_limit = 100},
     Opening.substr(0, 100),
     Device_Error("Put_Line: write failed: File too large"),
     Limit_Under_Wine},
    {"StandardInputClosed",
     {.input_from = Input_From::Closed},
     Opening + First_Prompt + "\n",
     Device_Error("Get: read failed: Bad file descriptor"),
     Closed_Under_Wine},
    {"StandardInputADirectory",
     {.input_from = Input_From::Directory},
     Opening + First_Prompt + "\n",
     Device_Error("Get: read failed: Is a directory"),
     "Windows does not open a directory as a stream of characters"},
    {"StandardInputEmptyAndNonBlocking",
     {.input_from = Input_From::Empty_Non_Blocking_Pipe},
     Opening + First_Prompt + "\n",
     Device_Error("Get: read failed: Resource temporarily unavailable"),
     "a Windows program under wine reads through wine's own pipes, which block"},
    // The report is lost, or cut where the limit falls; the status stays 1.
    {"StandardErrorAFileLimitedToNothing",
     {.input = "1 2", .errors_to = Errors_To::Regular_File, .file_size_limit = 0},
     Placed({}) + Further_Prompt + "\n",
     "",
     Limit_Under_Wine},
    {"StandardErrorAFileLimitedWithinTheReport",
     {.input = "1 2", .errors_to = Errors_To::Regular_File, .file_size_limit = 10},
     Placed({}) + Further_Prompt + "\n",
     End_Of_Input.substr(0, 10),
     Limit_Under_Wine},
    {"StandardErrorClosedInputEndingEarly",
     {.input = "1 2", .errors_to = Errors_To::Closed},
     Placed({}) + Further_Prompt + "\n",
     "",
     Closed_Under_Wine},
    {"StandardErrorJoinedToStandardOutput",
     {.input = "", .errors_to = Errors_To::Standard_Output},
     Opening + First_Prompt + "\n" + End_Of_Input,
     "",
     ""},
};

class Streams : public testing::TestWithParam<Stream_Case> {};

TEST_P(Streams, ThatFailOrAreMissing) {
  const Stream_Case& c = GetParam();
  if (Windows_Program() && !c.only_on_linux.empty()) GTEST_SKIP() << c.only_on_linux;
  const Run_Result result = Run_Program(c.options);
  EXPECT_EQ(result.output, As_Written(c.output));
  Expect_Report(result.errors, c.errors);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Streams, testing::ValuesIn(Stream_Cases),
                         [](const auto& info) { return info.param.name; });

// The usage text and the version, byte for byte.
const std::string Usage =
    "Usage: sortlist\n"
    "       sortlist --help | --version\n"
    "\n"
    "Asks for seven integers on standard input, keeps them in a sorted doubly\n"
    "linked list while they arrive, says where each value after the second was\n"
    "put, and prints the list in ascending order on one line.\n"
    "\n"
    "Values are separated by blanks and line ends. Each is a signed 32-bit\n"
    "integer: decimal digits with an optional sign and _ between digits (-17,\n"
    "1_000), a based literal from base 2 to 16 between # or : marks (16#FF#,\n"
    "2#1010#), either form with an exponent (2E3 is 2000, 2#1#E3 is 8).\n"
    "\n"
    "  --help     write this text and exit\n"
    "  --version  write the version and exit\n"
    "\n"
    "The manual page has the rest: man sortlist\n";
const std::string Version =
    "sortlist " SORTLIST_VERSION
    "\n"
    "Copyright (c) 2026 the sortlist developers\n"
    "Licence MIT: you may use, copy, change and pass it on; there is no warranty.\n";

std::vector<std::string> With_Arguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = Command(Program_Under_Test());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text = "the command line";
  for (const auto& argument : arguments) text += " '" + argument + "'";
  return text;
}

// Either option alone answers without reading the input; any other command
// line, near misses and both options together among them, is ignored and the
// dialogue runs as ever. An option is given no input: the program would end
// before the test could write it, and the write would then fail.
struct Command_Line_Case {
  std::string name;
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
};

void PrintTo(const Command_Line_Case& c, std::ostream* out) { *out << Joined(c.arguments); }

const std::string Seven_Dialogue =
    Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9});

const Command_Line_Case Command_Line_Cases[] = {
    {"help", {"--help"}, "", Usage},
    {"version", {"--version"}, "", Version},
    {"no arguments", {}, Seven, Seven_Dialogue},
    {"an empty argument", {""}, Seven, Seven_Dialogue},
    {"a short h", {"-h"}, Seven, Seven_Dialogue},
    {"help cut short", {"--hel"}, Seven, Seven_Dialogue},
    {"help with a letter more", {"--helpx"}, Seven, Seven_Dialogue},
    {"help in capitals", {"--HELP"}, Seven, Seven_Dialogue},
    {"version with an equals sign", {"--version="}, Seven, Seven_Dialogue},
    {"help and version", {"--help", "--version"}, Seven, Seven_Dialogue},
    {"version twice", {"--version", "--version"}, Seven, Seven_Dialogue},
    {"help behind another argument", {"5", "--help"}, Seven, Seven_Dialogue},
};

class Command_Line : public testing::TestWithParam<Command_Line_Case> {};

TEST_P(Command_Line, TheStandardOptionsAnswerAndEveryOtherIsIgnored) {
  const Command_Line_Case& c = GetParam();
  const Run_Result result = Run_Program({.input = c.input}, With_Arguments(c.arguments));
  EXPECT_EQ(result.output, As_Written(c.output));
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.signal, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Command_Line, testing::ValuesIn(Command_Line_Cases),
                         testing_support::Named_Row());

class Standard_Option : public testing::TestWithParam<std::string> {};

TEST_P(Standard_Option, ToAFullStandardOutputIsADeviceError) {
  const Run_Result result =
      Run_Program({.input = "", .output_to = Output_To::Dev_Full}, With_Arguments({GetParam()}));
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            As_Written(Device_Error("Put_Line: write failed: No space left on device")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Standard_Option, testing::Values("--help", "--version"),
                         [](const auto& info) { return Row_Name(info.param); });

const std::string No_Terminal_For_Windows =
    "a Windows program under wine meets a Unix terminal through wine's own console";

// Each value is sent only once its prompt has arrived, so a prompt held back
// in a buffer would stall the conversation.
void Converse(Conversation::Over over, const std::string& line_end, bool echo) {
  Conversation conversation(over);
  const std::vector<std::pair<std::string, std::string>> steps = {
      {First_Prompt, "5"},   {Second_Prompt, "3"},  {Further_Prompt, "8"}, {Further_Prompt, "1"},
      {Further_Prompt, "4"}, {Further_Prompt, "9"}, {Further_Prompt, "4"}};
  std::string expected;
  const auto line = [&](const std::string& text) { return text + line_end; };
  expected = line("The program is beginning.") +
             line(
                 "The user will need to insert 7 integers. As they enter numbers, a linked list "
                 "will be created and then printed.");
  const std::vector<std::string> placements = {"", "", End, Front, Between, End, Between};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!conversation.Await(steps[i].first)) return;
    conversation.Send(steps[i].second + "\n");
    expected += steps[i].first;
    if (echo) expected += line(steps[i].second);
    if (i == 1) expected += line("The first two nodes are created. Adding the rest of the list.");
    if (!placements[i].empty()) expected += line(placements[i]);
  }
  expected += line("The completed list is being printed.") + Fields({1, 3, 4, 4, 5, 8, 9}) +
              line("") + line("The program is terminating normally.");
  const Run_Result result = conversation.Finish();
  EXPECT_EQ(result.output, expected);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, 0);
}

TEST(End_To_End, EachPromptArrivesBeforeTheProgramWaitsOnAPipe) {
  Converse(Conversation::Over::Pipe, As_Written("\n"), false);
}

TEST(End_To_End, EachPromptArrivesBeforeTheProgramWaitsOnATerminal) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  // The terminal echoes what is typed and writes each line end as CR LF.
  Converse(Conversation::Over::Terminal, "\r\n", true);
}

TEST(End_To_End, InputEndingAtATerminalPromptEndsThePromptLine) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  Conversation conversation(Conversation::Over::Terminal);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  conversation.End_Input();
  const Run_Result result = conversation.Finish();
  EXPECT_TRUE(result.output.ends_with(First_Prompt + "\r\n")) << result.output;
  EXPECT_EQ(result.errors, End_Of_Input);
  EXPECT_EQ(result.exit_status, 1);
}

// What is typed behind the seventh value at a terminal, all values on the
// first line. The terminal hands a typed CR on as a line end; an end of
// input typed in the middle of a line sends the line without one, and a
// second one at its start ends the input.
struct Typed_Case {
  std::string name;
  std::string typed;
  bool completed;  // or the bad-input ending
};

void PrintTo(const Typed_Case& c, std::ostream* out) { *out << c.name; }

const Typed_Case Typed_Cases[] = {
    {"a line end", "1 2 3 4 5 6 7\n", true}, {"a blank", "1 2 3 4 5 6 7 \n", true},
    {"a tab", "1 2 3 4 5 6 7\t\n", true},    {"a CR", "1 2 3 4 5 6 7\r", true},
    {"a CR LF", "1 2 3 4 5 6 7\r\n", true},  {"the end of input", "1 2 3 4 5 6 7\x04\x04", true},
    {"a letter", "1 2 3 4 5 6 7x\n", false}, {"a fraction", "1 2 3 4 5 6 7.5\n", false},
};

class Typed_Behind_The_Seventh_Value : public testing::TestWithParam<Typed_Case> {};

TEST_P(Typed_Behind_The_Seventh_Value, AtATerminal) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  const Typed_Case& c = GetParam();
  Conversation conversation(Conversation::Over::Terminal);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  conversation.Send(c.typed);
  const Run_Result result = conversation.Finish();
  const std::string ending =
      c.completed ? Printing + Fields({1, 2, 3, 4, 5, 6, 7}) + "\n" + Closing : End + "\n" + Silly;
  EXPECT_TRUE(result.output.ends_with(With_CR_LF(ending))) << result.output;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, c.completed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Typed_Behind_The_Seventh_Value, testing::ValuesIn(Typed_Cases),
                         testing_support::Named_Row());

TEST(End_To_End, AFailedLineEndInTheCloseIsAProgramError) {
  Conversation conversation(Conversation::Over::Pipe);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  // The prompt is out; the reader goes, then the input ends. The close's LF
  // behind the prompt is the first write to fail.
  conversation.Close_Output();
  conversation.End_Input();
  const Run_Result result = conversation.Finish();
  Expect_Report(result.errors, Report("PROGRAM_ERROR", "New_Line: write failed: Broken pipe"));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

// Through a stand-in for the node allocation, and through the program's own
// over an allocator that fails.
struct Memory_Case {
  std::string name;
  std::string (*program)();
  std::string nodes;
  std::string output;
};

void PrintTo(const Memory_Case& c, std::ostream* out) { *out << c.name; }

std::vector<Memory_Case> Memory_Cases() {
  const struct {
    std::string nodes;
    std::string output;
  } limits[] = {
      {"0", Opening},
      {"1", Opening + First_Prompt + "\n"},
      {"4", Placed({End, End})},
      {"6", Placed({End, End, End, End})},
  };
  std::vector<Memory_Case> cases;
  for (const auto& [name, program] : {std::pair{"LimitedHeap", &Limited_Heap_Program},
                                      std::pair{"LimitedAllocator", &Limited_Allocator_Program}}) {
    for (const auto& limit : limits) {
      cases.push_back(
          {std::string(name) + "_" + limit.nodes + "Nodes", program, limit.nodes, limit.output});
    }
  }
  return cases;
}

class Exhausted_Memory : public testing::TestWithParam<Memory_Case> {};

TEST_P(Exhausted_Memory, ForANodeIsReported) {
  const Memory_Case& c = GetParam();
  const Run_Result result =
      Run_Program({.input = "1 2 3 4 5 6 7\n", .environment = {"SORTLIST_TEST_NODES=" + c.nodes}},
                  Command(c.program()));
  EXPECT_EQ(result.output, As_Written(c.output));
  EXPECT_EQ(result.errors, As_Written(Report("STORAGE_ERROR", "heap exhausted")));
  EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Exhausted_Memory, testing::ValuesIn(Memory_Cases()),
                         testing_support::Named_Row());

}  // namespace

namespace {

// The writes of one traced run, in order, each as the fd and the bytes.
struct Traced_Write {
  int fd;
  std::string bytes;
};

// The strace command that logs the program's writes to `log`. A program for
// another processor is traced inside its emulator, qemu-user, which makes
// each write of the program as one write of its own.
std::vector<std::string> Tracing_Writes(const char* strace, const char* log) {
  std::vector<std::string> command = {strace,  "-qq", "-e", "trace=write", "-xx", "-s",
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
  const char* strace = "/usr/bin/strace";
  if (::access(strace, X_OK) != 0) {
    why_not = "strace is not installed";
    return {};
  }
  if (const Run_Result probe = Run_Program({}, {strace, "-qq", "-o", "/dev/null", "true"});
      probe.exit_status != 0) {
    why_not = "strace cannot trace here: " + probe.errors;
    return {};
  }
  char log[] = "/tmp/sortlist-trace-XXXXXX";
  ::close(::mkstemp(log));
  // A sanitizer build's leak check cannot run under a tracer.
  Run_Program({.input = input, .environment = {"ASAN_OPTIONS=detect_leaks=0"}},
              Tracing_Writes(strace, log));
  std::ifstream lines(log);
  std::vector<Traced_Write> writes;
  for (std::string line; std::getline(lines, line);) {
    // write(1, "\x54\x68", 2) = 2
    int fd = -1;
    if (std::sscanf(line.c_str(), "write(%d, \"", &fd) != 1) continue;
    // The standard streams only: a coverage build writes its profile at exit.
    if (fd > 2) continue;
    std::string bytes;
    for (auto at = line.find('"') + 1; line.compare(at, 2, "\\x") == 0; at += 4) {
      bytes += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
    }
    writes.push_back({fd, bytes});
  }
  ::unlink(log);
  return writes;
}

}  // namespace

TEST(End_To_End, EveryPromptLineAndFieldIsOneWrite) {
  std::string why_not;
  const auto writes = Trace_Writes("5 3 8 1 4 9 4\n", why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  std::vector<std::string> expected = {
      "The program is beginning.\n",
      "The user will need to insert 7 integers. As they enter numbers, a linked list will be "
      "created and then printed.\n",
      First_Prompt, Second_Prompt, Adding};
  for (const auto& placement : {End, Front, Between, End, Between}) {
    expected.push_back(Further_Prompt);
    expected.push_back(placement + "\n");
  }
  expected.push_back(Printing);
  for (const long value : {1, 3, 4, 4, 5, 8, 9}) expected.push_back(Fields({value}));
  expected.push_back("\n");
  expected.push_back(Closing);
  std::vector<std::string> written;
  for (const auto& write : writes) {
    EXPECT_EQ(write.fd, 1) << write.bytes;
    written.push_back(write.bytes);
  }
  EXPECT_EQ(written, expected);
}

TEST(End_To_End, TheReportIsWrittenOneCharacterPerWrite) {
  std::string why_not;
  const auto writes = Trace_Writes("1 2", why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  std::string report;
  std::size_t report_writes = 0;
  for (const auto& write : writes) {
    if (write.fd != 2) continue;
    EXPECT_EQ(write.bytes.size(), 1u);
    report += write.bytes;
    ++report_writes;
  }
  EXPECT_EQ(report, End_Of_Input);
  EXPECT_EQ(report_writes, End_Of_Input.size());
  // The close's LF behind the prompt went out before the report began.
  ASSERT_GE(writes.size(), 2u);
  const auto first_report =
      std::find_if(writes.begin(), writes.end(), [](const Traced_Write& w) { return w.fd == 2; });
  ASSERT_NE(first_report, writes.begin());
  EXPECT_EQ(std::prev(first_report)->fd, 1);
  EXPECT_EQ(std::prev(first_report)->bytes, "\n");
}
