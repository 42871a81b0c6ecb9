// SPDX-License-Identifier: MIT
// Standard streams that fail or are missing, and a line end that fails in
// the close.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::Conversation;
using testing_support::Errors_To;
using testing_support::Input_From;
using testing_support::Output_To;
using testing_support::Run_Options;
using testing_support::Run_Program;
using testing_support::Run_Result;
using testing_support::Windows_Program;

struct Stream_Case {
  testing_support::Row_Phrase name;
  Run_Options options;
  Expected_Text output;
  std::string errors;
  std::string only_on_linux;  // why a Windows program cannot meet the case; empty if it can
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; failures then show the row's name.
void PrintTo(const Stream_Case& c, std::ostream* out) { *out << c.name; }

const std::string Limit_Under_Wine = "a file-size limit would bind wine's own files as well";

// A file-size limit that falls right behind the text.
long Length(const std::string& text) { return static_cast<long>(text.size()); }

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
     Opening.Cut(0, 100),
     Device_Error("Put_Line: write failed: File too large"),
     Limit_Under_Wine},
    // A write that fails adds nothing to the line it cuts. A prompt cut at
    // the start of its line stays as cut; behind text written whole, the
    // close's line end meets the limit too.
    {"StandardOutputAFileLimitedRightBehindTheOpening",
     {.input = Seven, .output_to = Output_To::Regular_File, .file_size_limit = Length(Opening)},
     Opening,
     Device_Error("Put: write failed: File too large"),
     Limit_Under_Wine},
    {"StandardOutputAFileLimitedWithinTheFirstPrompt",
     {.input = Seven,
      .output_to = Output_To::Regular_File,
      .file_size_limit = Length(Opening) + 12},
     Opening + First_Prompt.Cut(0, 12),
     Device_Error("Put: write failed: File too large"),
     Limit_Under_Wine},
    {"StandardOutputAFileLimitedRightBehindTheFirstPrompt",
     {.input = Seven,
      .output_to = Output_To::Regular_File,
      .file_size_limit = Length(Opening + First_Prompt)},
     Opening + First_Prompt,
     Report("PROGRAM_ERROR", "New_Line: write failed: File too large"),
     Limit_Under_Wine},
    {"StandardOutputAFileLimitedWithinTheSecondPrompt",
     {.input = Seven,
      .output_to = Output_To::Regular_File,
      .file_size_limit = Length(Opening + First_Prompt) + 12},
     Opening + First_Prompt + Second_Prompt.Cut(0, 12),
     Report("PROGRAM_ERROR", "New_Line: write failed: File too large"),
     Limit_Under_Wine},
    // The set-up asks what standard input is before the dialogue begins.
    {"StandardInputClosed",
     {.input_from = Input_From::Closed},
     "",
     Device_Error("Set_Up: status query failed: Bad file descriptor"),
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
  const auto at_row = testing_support::Trace_Row(c.name);
  if (Windows_Program() && !c.only_on_linux.empty()) GTEST_SKIP() << c.only_on_linux;
  const Run_Result result = Run_Program(c.options);
  Expect_Written("output", result.output, c.output);
  Expect_Report(result.errors, c.errors);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Streams, testing::ValuesIn(Stream_Cases),
                         [](const auto& info) { return info.param.name.text; });

TEST(End_To_End, AFailedLineEndInTheCloseIsAProgramError) {
  Conversation conversation(Conversation::Over::Pipe);
  // Without this wait the reader could go before the prompt is written, and an earlier write would
  // fail.
  ASSERT_TRUE(conversation.Await(First_Prompt));
  // The prompt is out; the reader goes, then the input ends. The close's LF
  // behind the prompt is the first write to fail.
  conversation.Close_Output();
  // Ending the input before closing the reader could let the LF get through.
  conversation.End_Input();
  const Run_Result result = conversation.Finish();
  // The failed close replaces the end-of-input report; it does not add a second one.
  Expect_Report(result.errors, Report("PROGRAM_ERROR", "New_Line: write failed: Broken pipe"));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

}  // namespace
