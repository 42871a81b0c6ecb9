// SPDX-License-Identifier: MIT
// The command line: either option alone answers, also to a full standard
// output, and every other command line is ignored.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::As_Written;
using testing_support::Command;
using testing_support::Output_To;
using testing_support::Program_Under_Test;
using testing_support::Row_Phrase;
using testing_support::Run_Program;
using testing_support::Run_Result;
using testing_support::Windows_Program;

// The usage text and the version, byte for byte. The usage names the
// program as it is typed, sortlist.exe on Windows, and each spelling of the
// help option; it ends with where the manual is, which on Windows is the
// release zip's MANUAL.txt.
const Expected_Text Synopsis = Windows_Program()
                                   ? "Usage: sortlist.exe\n"
                                     "       sortlist.exe /? | -h | --help | --version\n"
                                   : "Usage: sortlist\n"
                                     "       sortlist -h | --help | --version\n";
const Expected_Text Description =
    "\n"
    "Asks for seven integers on standard input, keeps them in a sorted doubly\n"
    "linked list while they arrive, says where each value after the second was\n"
    "put, and prints the list in ascending order on one line.\n"
    "\n"
    "Values are separated by blanks and line ends. Each is a signed 32-bit\n"
    "integer: decimal digits with an optional sign and _ between digits (-17,\n"
    "1_000); a based literal, also with an optional sign, whose base from 2 to\n"
    "16 is written in decimal and whose digits stand between # or : marks\n"
    "(16#FF#, 2#1010#, 016#FF#; -16#FF# is -255); either form with an exponent\n"
    "(2E3 is 2000, 2#1#E3 is 8), _ between its digits too (1E0_1 is 10).\n"
    "\n";
const Expected_Text Options = Windows_Program() ? "  /?, -h, --help  write this text and exit\n"
                                                  "  --version       write the version and exit\n"
                                                : "  -h, --help  write this text and exit\n"
                                                  "  --version   write the version and exit\n";
const Expected_Text Where_The_Manual_Is =
    Windows_Program()
        ? "The manual has the rest: MANUAL.txt, in the same folder as sortlist.exe.\n"
        : "The manual page has the rest: man sortlist once installed, and before\n"
          "installing, from the source directory: man -l build/release/man/sortlist.1\n";
const Expected_Text Help = Synopsis + Description + Options + "\n" + Where_The_Manual_Is;
const Expected_Text Version =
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

// Either option alone answers without reading the input, --help in each of
// its spellings: -h, and /? on Windows only. Any other command line, near
// misses and both options together among them, is ignored and the dialogue
// runs as ever. An option is given no input: the program would end before
// the test could write it, and the write would then fail.
struct Command_Line_Case {
  Row_Phrase name;
  std::vector<std::string> arguments;
  std::string input;
  Expected_Text output;
};

void PrintTo(const Command_Line_Case& c, std::ostream* out) { *out << Joined(c.arguments); }

const Expected_Text& Seven_Dialogue = Example_Dialogue;

// What /? gets: the usage text on Windows, the dialogue elsewhere.
const Command_Line_Case Slash_Question_Mark =
    Windows_Program()
        ? Command_Line_Case{"a slash and a question mark", {"/?"}, "", Help}
        : Command_Line_Case{"a slash and a question mark", {"/?"}, Seven, Seven_Dialogue};

const Command_Line_Case Command_Line_Cases[] = {
    {"help", {"--help"}, "", Help},
    {"a short h", {"-h"}, "", Help},
    Slash_Question_Mark,
    {"version", {"--version"}, "", Version},
    {"no arguments", {}, Seven, Seven_Dialogue},
    {"an empty argument", {""}, Seven, Seven_Dialogue},
    {"a short h in capitals", {"-H"}, Seven, Seven_Dialogue},
    {"help with one dash", {"-help"}, Seven, Seven_Dialogue},
    {"a short h and version", {"-h", "--version"}, Seven, Seven_Dialogue},
    {"a short h twice", {"-h", "-h"}, Seven, Seven_Dialogue},
    {"a slash and an h", {"/h"}, Seven, Seven_Dialogue},
    {"a question mark", {"?"}, Seven, Seven_Dialogue},
    {"a slash and a question mark behind another argument", {"5", "/?"}, Seven, Seven_Dialogue},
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
  const auto at_row = testing_support::Trace_Row(c.name);
  const Run_Result result = Run_Program({.input = c.input}, With_Arguments(c.arguments));
  Expect_Written("output", result.output, c.output);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.signal, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Command_Line, testing::ValuesIn(Command_Line_Cases),
                         testing_support::Named_Row());

// Each spelling of the two options that the platform under test answers.
struct Option_Spelling {
  Row_Phrase name;
  std::string option;
};

void PrintTo(const Option_Spelling& c, std::ostream* out) { *out << Joined({c.option}); }

std::vector<Option_Spelling> Option_Spellings() {
  std::vector<Option_Spelling> spellings = {
      {"help", "--help"}, {"a short h", "-h"}, {"version", "--version"}};
  if (Windows_Program()) spellings.push_back({"a slash and a question mark", "/?"});
  return spellings;
}

class Standard_Option : public testing::TestWithParam<Option_Spelling> {};

TEST_P(Standard_Option, ToAFullStandardOutputIsADeviceError) {
  const auto at_row = testing_support::Trace_Row(GetParam().name);
  const Run_Result result = Run_Program({.input = "", .output_to = Output_To::Dev_Full},
                                        With_Arguments({GetParam().option}));
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            As_Written(Device_Error("Put_Line: write failed: No space left on device")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

// An option asks nothing of standard input, so an input that cannot be
// asked what it is does not fail it.
TEST_P(Standard_Option, AnswersWithStandardInputClosed) {
  if (Windows_Program()) GTEST_SKIP() << Closed_Under_Wine;
  const auto at_row = testing_support::Trace_Row(GetParam().name);
  const Run_Result result = Run_Program({.input_from = testing_support::Input_From::Closed},
                                        With_Arguments({GetParam().option}));
  Expect_Written("output", result.output, GetParam().option == "--version" ? Version : Help);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Standard_Option, testing::ValuesIn(Option_Spellings()),
                         testing_support::Named_Row());

}  // namespace
