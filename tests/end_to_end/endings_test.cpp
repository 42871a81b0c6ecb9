// SPDX-License-Identifier: MIT
// The built program's endings, compared byte for byte: every row from a
// pipe and from a regular file, with LF line ends and, where the input has a
// line end, with CR LF; and files as Windows tools save them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::Row_Name;
using testing_support::Run_Program;
using testing_support::With_CR_LF;

// Runs the program over a table of inputs and compares output, error text, exit status and signal
// with the row's. The table is widened twice before the tests are made from it, first by line end
// and then by input source, so a new row needs only its plain form. Long_Zeros stands above the
// table because objects in one file are initialised in the order they are defined; with 12 behind
// it, it makes a token of 300 characters.
const std::string Long_Zeros(298, '0');

// The example's values, each on a line of its own.
std::string On_Lines(std::string values) {
  std::replace(values.begin(), values.end(), ' ', '\n');
  return values;
}

const std::vector<Ending> Dialogue_Endings = {
    {"the example on one line", Seven, Example_Dialogue, "", 0},
    {"values equal to the head and to the tail", Equal_Input, Equal_Dialogue, "", 0},
    {"the example on seven lines", On_Lines(Seven), Example_Dialogue, "", 0},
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
    {"CR LF line ends", With_CR_LF(On_Lines(Seven)), Example_Dialogue, "", 0},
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

// Files as Windows tools save them, each line ended with CR LF. The input is
// read as bytes, so the byte order mark in front of the values is text that
// is not an integer: PowerShell 5.1 writes UTF-16 LE behind FF FE with > and
// Out-File, and UTF-8 behind EF BB BF with -Encoding utf8.
std::string UTF_16_LE(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

const std::string UTF_8_Byte_Order_Mark = "\xEF\xBB\xBF";

const std::vector<Ending> Windows_File_Endings = {
    {"UTF-16 with its byte order mark", UTF_16_LE(With_CR_LF(Seven)),
     Opening + First_Prompt + Silly, "", 1},
    {"UTF-8 behind a byte order mark", UTF_8_Byte_Order_Mark + With_CR_LF(Seven),
     Opening + First_Prompt + Silly, "", 1},
};

// Each ending as given and, where its input has a line end, with CR LF line
// ends, which read as LF whatever the platform.
std::vector<Ending> With_CR_LF_Variants(const std::vector<Ending>& endings) {
  std::vector<Ending> variants;
  for (const auto& ending : endings) {
    variants.push_back(ending);
    if (const auto crlf = With_CR_LF(ending.input); crlf != ending.input) {
      Ending variant = ending;
      variant.name.text = Row_Name(ending.name) + "_CRLF";
      variant.input = crlf;
      variants.push_back(variant);
    }
  }
  return variants;
}

// The dialogue's endings with their CR LF variants, then the files of
// Windows tools, whose line ends are CR LF already.
std::vector<Ending> Every_Ending() {
  std::vector<Ending> endings = With_CR_LF_Variants(Dialogue_Endings);
  endings.insert(endings.end(), Windows_File_Endings.begin(), Windows_File_Endings.end());
  return endings;
}

using Sourced_Ending = Sourced<Ending>;
class Dialogue : public testing::TestWithParam<Sourced_Ending> {};

TEST_P(Dialogue, EveryEnding) {
  const auto& run = GetParam();
  Expect_Ending(run.row, Run_Program({.input = run.row.input, .input_from = run.input_from}),
                run.name);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Dialogue,
                         testing::ValuesIn(Through_A_Pipe_And_From_A_File(Every_Ending())),
                         testing_support::Named_Row());

}  // namespace
