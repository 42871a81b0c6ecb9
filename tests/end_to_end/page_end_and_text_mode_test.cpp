// SPDX-License-Identifier: MIT
// Characters that read otherwise by where the input comes from: a page end
// separates values in a regular file only, and the Windows text mode reads a
// Ctrl-Z and a CR before a CR LF otherwise than Linux.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::Input_From;
using testing_support::Run_Program;
using testing_support::Windows_Program;

// A page end is a separator in a regular file only: before the first value
// and behind the seventh.
struct Page_End_Case {
  std::string name;
  Ending through_a_pipe;
  Ending from_a_file;
};

// The example's values without the line end behind them.
const std::string Example_Values = Seven.substr(0, Seven.find_last_not_of('\n') + 1);

const std::vector<Page_End_Case> Page_End_Cases = {
    {"a page end before the values",
     {"as text", "\f" + Seven, Opening + First_Prompt + Silly, "", 1},
     {"skipped", "\f" + Seven, Example_Dialogue, "", 0}},
    {"a page end behind the values",
     {"as text", Example_Values + "\f",
      Example_Dialogue.Cut(0, Example_Dialogue.Text().find(Printing)) + Silly, "", 1},
     {"skipped", Example_Values + "\f", Example_Dialogue, "", 0}},
};

class Page_End : public testing::TestWithParam<Sourced<Page_End_Case>> {};

TEST_P(Page_End, IsSkippedOnlyInARegularFile) {
  const auto& run = GetParam();
  const Ending& ending =
      run.input_from == Input_From::Regular_File ? run.row.from_a_file : run.row.through_a_pipe;
  Expect_Ending(ending, Run_Program({.input = ending.input, .input_from = run.input_from}),
                run.name + ", " + ending.name.text);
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
// The example with a CR and a CR LF behind its first value.
const std::string CR_Before_CR_LF =
    Seven.substr(0, Seven.find(' ')) + "\r\r\n" + Seven.substr(Seven.find(' ') + 1);

const std::vector<Text_Mode_Case> Text_Mode_Cases = {
    {"Ctrl-Z after two values",
     {"Ctrl-Z after two values, as text", Ctrl_Z, Placed({}) + Further_Prompt + Silly, "", 1},
     {"Ctrl-Z after two values, as the end of input", Ctrl_Z, Placed({}) + Further_Prompt + "\n",
      End_Of_Input, 1}},
    {"CR before CR LF",
     {"CR before CR LF, as text", CR_Before_CR_LF, Opening + First_Prompt + Second_Prompt + Silly,
      "", 1},
     {"CR before CR LF, as a line end", CR_Before_CR_LF, Example_Dialogue, "", 0}},
};

class Text_Mode : public testing::TestWithParam<Sourced<Text_Mode_Case>> {};

TEST_P(Text_Mode, InputThatOnlyTheWindowsTextModeReadsOtherwise) {
  const auto& run = GetParam();
  const bool text_mode = Windows_Program() && run.input_from == Input_From::Pipe;
  const Ending& ending = text_mode ? run.row.on_windows : run.row.on_linux;
  Expect_Ending(ending, Run_Program({.input = ending.input, .input_from = run.input_from}),
                ending.name.text);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Text_Mode,
                         testing::ValuesIn(Through_A_Pipe_And_From_A_File(Text_Mode_Cases)),
                         testing_support::Named_Row());

}  // namespace
