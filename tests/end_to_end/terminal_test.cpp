// SPDX-License-Identifier: MIT
// Conversations with the program: each prompt arrives before the program
// waits, over a pipe and a terminal; what is typed at a terminal behind the
// seventh value; and an interrupt.
#include <csignal>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::Conversation;
using testing_support::Run_Result;
using testing_support::Windows_Program;
using testing_support::With_CR_LF;

const std::string No_Terminal_For_Windows =
    "a Windows program under wine meets a Unix terminal through wine's own console";

// The example's values, each sent only once its prompt has arrived, so a
// prompt held back in a buffer would stall the conversation. The output is
// the example's dialogue, with each value and its line end behind its prompt
// where the terminal echoes what is typed; `written` gives the line ends.
void Converse(Conversation::Over over, std::string (*written)(const std::string&), bool echo) {
  std::vector<std::string> values;
  for (auto at = Seven.find_first_not_of(" \n"); at != std::string::npos;) {
    const auto end = Seven.find_first_of(" \n", at);
    values.push_back(Seven.substr(at, end - at));
    at = Seven.find_first_not_of(" \n", end);
  }
  Conversation conversation(over);
  Expected_Text expected = "";
  std::size_t shown = 0;  // of the dialogue
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Expected_Text& prompt = i == 0 ? First_Prompt : i == 1 ? Second_Prompt : Further_Prompt;
    const auto at = Example_Dialogue.Text().find(prompt.Text(), shown);
    if (at == std::string::npos) {
      ADD_FAILURE_AT(Example_Dialogue.Where(shown).file.c_str(), -1)
          << "no prompt " << testing::PrintToString(prompt.Text()) << " for value " << i + 1;
      return;
    }
    if (!conversation.Await(prompt)) return;
    conversation.Send(values[i] + "\n");
    const std::size_t behind = at + prompt.Text().size();
    expected = expected + Example_Dialogue.Cut(shown, behind - shown);
    if (echo) expected = expected + (values[i] + "\n");
    shown = behind;
  }
  expected = expected + Example_Dialogue.Cut(shown);
  const Run_Result result = conversation.Finish();
  Expect_Written("output", result.output, expected, "", written);
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, 0);
}

TEST(End_To_End, EachPromptArrivesBeforeTheProgramWaitsOnAPipe) {
  Converse(Conversation::Over::Pipe, testing_support::As_Written, false);
}

TEST(End_To_End, EachPromptArrivesBeforeTheProgramWaitsOnATerminal) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  // The terminal echoes what is typed and writes each line end as CR LF.
  Converse(Conversation::Over::Terminal, With_CR_LF, true);
}

TEST(End_To_End, InputEndingAtATerminalPromptEndsThePromptLine) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  Conversation conversation(Conversation::Over::Terminal);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  conversation.End_Input();
  const Run_Result result = conversation.Finish();
  EXPECT_TRUE(result.output.ends_with(First_Prompt.Text() + "\r\n")) << result.output;
  EXPECT_EQ(result.errors, End_Of_Input);
  EXPECT_EQ(result.exit_status, 1);
}

// Ctrl-C ends the program by the system's default: no close, no report.
TEST(End_To_End, AnInterruptAtATerminalPromptEndsWithoutAReport) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  Conversation conversation(Conversation::Over::Terminal);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  conversation.Send("\x03");  // the terminal's interrupt character
  const Run_Result result = conversation.Finish();
  EXPECT_EQ(result.signal, SIGINT) << result.output;
  EXPECT_EQ(result.errors, "");
}

// What is typed behind the seventh value at a terminal, all values on the
// first line. The terminal hands a typed CR on as a line end; an end of
// input typed in the middle of a line sends the line without one, and a
// second one at its start ends the input.
struct Typed_Case {
  testing_support::Row_Phrase name;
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
  const auto at_row = testing_support::Trace_Row(c.name);
  Conversation conversation(Conversation::Over::Terminal);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  conversation.Send(c.typed);
  const Run_Result result = conversation.Finish();
  const Expected_Text ending =
      c.completed ? Printing + Fields({1, 2, 3, 4, 5, 6, 7}) + "\n" + Closing : End + "\n" + Silly;
  EXPECT_TRUE(result.output.ends_with(With_CR_LF(ending))) << result.output;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, c.completed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Typed_Behind_The_Seventh_Value, testing::ValuesIn(Typed_Cases),
                         testing_support::Named_Row());

// A terminal hands the program a whole line at a time, which its input
// buffer takes whole up to Input_Buffer_Size bytes: what lies behind the
// seventh value on that line is gone, and the next reader, here the
// shell's read, gets the next line typed.
TEST(End_To_End, ALongTypedLineIsTakenWholeAndTheNextReaderGetsTheNextLine) {
  if (Windows_Program()) GTEST_SKIP() << No_Terminal_For_Windows;
  const auto program = testing_support::Command(testing_support::Program_Under_Test());
  std::vector<std::string> command = {"/bin/sh", "-c",
                                      "\"$@\"; read -r line; echo \"next reader: [$line]\"", "sh"};
  command.insert(command.end(), program.begin(), program.end());
  Conversation conversation(Conversation::Over::Terminal, command);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  // The longest line a terminal passes on: its line end is the buffer's
  // last byte.
  std::string line = "1 2 3 4 5 6 7 ";
  line.append(console::Input_Buffer_Size - 1 - line.size(), 'R');
  conversation.Send(line + "\n");
  ASSERT_TRUE(conversation.Await("The program is terminating normally."));
  conversation.Send("NEXT\n");
  const Run_Result result = conversation.Finish();
  EXPECT_TRUE(result.output.ends_with("next reader: [NEXT]\r\n")) << result.output;
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(result.exit_status, 0);
}

}  // namespace
