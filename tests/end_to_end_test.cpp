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
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

using testing_support::As_Written;
using testing_support::Command;
using testing_support::Conversation;
using testing_support::Errors_To;
using testing_support::Input_From;
using testing_support::Limited_Heap_Program;
using testing_support::Output_To;
using testing_support::Program_Under_Test;
using testing_support::Run_Program;
using testing_support::Run_Options;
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
    {"a value followed by letters", "5 3 12abc\n",
     Placed({End}) + Further_Prompt + Silly, "", 1},
    {"input cut off inside a token", "1 2 3 -", Placed({End}) + Further_Prompt + Silly, "", 1},
    {"a value out of range", "1 2147483648\n", Opening + First_Prompt + Second_Prompt + Silly,
     "", 1},
    {"empty input", "", Opening + First_Prompt + "\n", End_Of_Input, 1},
    {"one value, then the end of input", "5\n",
     Opening + First_Prompt + Second_Prompt + "\n", End_Of_Input, 1},
    {"three values, then the end of input", "5 3 8",
     Placed({End}) + Further_Prompt + "\n", End_Of_Input, 1},
    {"six values, then the end of input", "1 2 3 4 5 6\n",
     Placed({End, End, End, End}) + Further_Prompt + "\n", End_Of_Input, 1},
};

void Expect_Ending(const Ending& ending, const Run_Result& result, const std::string& how) {
  EXPECT_EQ(result.output, As_Written(ending.output)) << ending.name << ", " << how;
  EXPECT_EQ(result.errors, As_Written(ending.errors)) << ending.name << ", " << how;
  EXPECT_EQ(result.exit_status, ending.exit_status) << ending.name << ", " << how;
  EXPECT_EQ(result.signal, 0) << ending.name << ", " << how;
}

// The ending met with its input through a pipe and from a regular file.
void Expect_Ending_From_Both(const Ending& ending, const std::string& input,
                             const std::string& line_ends) {
  Expect_Ending(ending, Run_Program({.input = input}), "input through a pipe, " + line_ends);
  Expect_Ending(ending, Run_Program({.input = input, .input_from = Input_From::Regular_File}),
                "input from a regular file, " + line_ends);
}

TEST(End_To_End, EveryDialogueEndingThroughAPipeAndFromAFile) {
  for (const auto& ending : Dialogue_Endings) {
    Expect_Ending_From_Both(ending, ending.input, "line ends as given");
    // CR LF line ends read as LF, whatever the platform.
    if (const auto crlf = With_CR_LF(ending.input); crlf != ending.input) {
      Expect_Ending_From_Both(ending, crlf, "line ends CR LF");
    }
  }
}

TEST(End_To_End, APageEndIsSkippedOnlyInARegularFile) {
  const std::string input = "\f5 3 8 1 4 9 4\n";
  Expect_Ending({"a page end before the values", input, Opening + First_Prompt + Silly, "", 1},
                Run_Program({.input = input}), "input through a pipe");
  Expect_Ending({"a page end before the values", input,
                 Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0},
                Run_Program({.input = input, .input_from = Input_From::Regular_File}),
                "input from a regular file");
}

// The text mode of the Windows C runtime reads a Ctrl-Z (code 26) as the end
// of the input, and turns CR LF into LF before the program looks, so that a
// CR in front of a CR LF arrives as the CR of a CR LF. On Linux both are text
// that is not an integer.
TEST(End_To_End, InputThatOnlyTheWindowsTextModeReadsOtherwise) {
  const std::string Ctrl_Z = "5 3\x1a 8 1 4 9 4\n";
  const std::string CR_Before_CR_LF = "5\r\r\n3 8 1 4 9 4\n";
  const struct {
    Ending on_linux;
    Ending on_windows;
  } cases[] = {
      {{"Ctrl-Z after two values, as text", Ctrl_Z, Placed({}) + Further_Prompt + Silly, "", 1},
       {"Ctrl-Z after two values, as the end of input", Ctrl_Z,
        Placed({}) + Further_Prompt + "\n", End_Of_Input, 1}},
      {{"CR before CR LF, as text", CR_Before_CR_LF,
        Opening + First_Prompt + Second_Prompt + Silly, "", 1},
       {"CR before CR LF, as a line end", CR_Before_CR_LF,
        Completed({End, Front, Between, End, Between}, {1, 3, 4, 4, 5, 8, 9}), "", 0}},
  };
  for (const auto& c : cases) {
    const Ending& ending = Windows_Program() ? c.on_windows : c.on_linux;
    Expect_Ending_From_Both(ending, ending.input, "line ends as given");
  }
}

struct Stream_Case {
  std::string name;
  Run_Options options;
  std::string output;
  std::string errors;
  std::string only_on_linux;  // why a Windows program cannot meet the case; empty if it can
};

void PrintTo(const Stream_Case& c, std::ostream* out) { *out << c.name; }

const std::string Seven = "5 3 8 1 4 9 4\n";
const std::string Write_Failed = Report("CONSOLE.DEVICE_ERROR", "Put_Line: write failed");
const std::string Read_Failed = Report("CONSOLE.DEVICE_ERROR", "Get: read failed");
const std::string Closed_Under_Wine =
    "wine's own start-up may open a file in the place of a closed descriptor";

const Stream_Case Stream_Cases[] = {
    {"StandardOutputFull", {.input = Seven, .output_to = Output_To::Dev_Full}, "", Write_Failed,
     ""},
    {"StandardOutputClosed", {.input = Seven, .output_to = Output_To::Closed}, "", Write_Failed,
     Closed_Under_Wine},
    {"StandardOutputAPipeWhoseReaderHasGone",
     {.input = Seven, .output_to = Output_To::Gone_Reader}, "", Write_Failed, ""},
    {"StandardInputClosed", {.input_from = Input_From::Closed}, Opening + First_Prompt + "\n",
     Read_Failed, Closed_Under_Wine},
    {"StandardInputADirectory", {.input_from = Input_From::Directory},
     Opening + First_Prompt + "\n", Read_Failed,
     "Windows does not open a directory as a stream of characters"},
    {"StandardErrorClosedInputEndingEarly", {.input = "1 2", .errors_to = Errors_To::Closed},
     Placed({}) + Further_Prompt + "\n", "", Closed_Under_Wine},
    {"StandardErrorJoinedToStandardOutput",
     {.input = "", .errors_to = Errors_To::Standard_Output},
     Opening + First_Prompt + "\n" + End_Of_Input, "", ""},
};

class Streams : public testing::TestWithParam<Stream_Case> {};

TEST_P(Streams, ThatFailOrAreMissing) {
  const Stream_Case& c = GetParam();
  if (Windows_Program() && !c.only_on_linux.empty()) GTEST_SKIP() << c.only_on_linux;
  const Run_Result result = Run_Program(c.options);
  EXPECT_EQ(result.output, As_Written(c.output));
  EXPECT_EQ(result.errors, As_Written(c.errors));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Streams, testing::ValuesIn(Stream_Cases),
                         [](const auto& info) { return info.param.name; });

const std::string No_Terminal_For_Windows =
    "a Windows program under wine meets a Unix terminal through wine's own console";

// Each value is sent only once its prompt has arrived, so a prompt held back
// in a buffer would stall the conversation.
void Converse(Conversation::Over over, const std::string& line_end, bool echo) {
  Conversation conversation(over);
  const std::vector<std::pair<std::string, std::string>> steps = {
      {First_Prompt, "5"}, {Second_Prompt, "3"}, {Further_Prompt, "8"}, {Further_Prompt, "1"},
      {Further_Prompt, "4"}, {Further_Prompt, "9"}, {Further_Prompt, "4"}};
  std::string expected;
  const auto line = [&](const std::string& text) { return text + line_end; };
  expected = line("The program is beginning.") +
             line("The user will need to insert 7 integers. As they enter numbers, a linked list "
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

TEST(End_To_End, AFailedLineEndInTheCloseIsAProgramError) {
  Conversation conversation(Conversation::Over::Pipe);
  ASSERT_TRUE(conversation.Await(First_Prompt));
  // The prompt is out; the reader goes, then the input ends. The close's LF
  // behind the prompt is the first write to fail.
  conversation.Close_Output();
  conversation.End_Input();
  const Run_Result result = conversation.Finish();
  EXPECT_EQ(result.errors, As_Written(Report("PROGRAM_ERROR", "New_Line: write failed")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.signal, 0);
}

TEST(End_To_End, ExhaustedMemoryForANodeIsReported) {
  const std::string Storage = Report("STORAGE_ERROR", "heap exhausted");
  const struct {
    std::string nodes;
    std::string output;
  } cases[] = {
      {"0", Opening},
      {"1", Opening + First_Prompt + "\n"},
      {"4", Placed({End, End})},
      {"6", Placed({End, End, End, End})},
  };
  for (const auto& c : cases) {
    const Run_Result result =
        Run_Program({.input = "1 2 3 4 5 6 7\n", .environment = {"SORTLIST_TEST_NODES=" + c.nodes}},
                    Command(Limited_Heap_Program()));
    EXPECT_EQ(result.output, As_Written(c.output)) << c.nodes << " nodes";
    EXPECT_EQ(result.errors, As_Written(Storage)) << c.nodes << " nodes";
    EXPECT_EQ(result.exit_status, 1) << c.nodes << " nodes";
  }
}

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
  std::vector<std::string> command = {strace, "-qq", "-e", "trace=write", "-xx", "-s", "65536",
                                      "-o", log};
  const auto program = Command(Program_Under_Test());
  command.insert(command.end(), program.begin(), program.end());
  return command;
}

// Runs the program under strace; empty with a reason when it cannot trace.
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
  char log[] = "/tmp/sortlist-trace-XXXXXX";
  ::close(::mkstemp(log));
  // A sanitizer build's leak check cannot run under a tracer.
  const Run_Result result = Run_Program(
      {.input = input, .environment = {"ASAN_OPTIONS=detect_leaks=0"}},
      Tracing_Writes(strace, log));
  std::ifstream lines(log);
  std::vector<Traced_Write> writes;
  for (std::string line; std::getline(lines, line);) {
    // write(1, "\x54\x68", 2) = 2
    int fd = -1;
    if (std::sscanf(line.c_str(), "write(%d, \"", &fd) != 1) continue;
    std::string bytes;
    for (auto at = line.find('"') + 1; line.compare(at, 2, "\\x") == 0; at += 4) {
      bytes += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
    }
    writes.push_back({fd, bytes});
  }
  ::unlink(log);
  if (writes.empty()) why_not = "tracing is not permitted here: " + result.errors;
  return writes;
}

}  // namespace

TEST(End_To_End, EveryPromptLineAndFieldIsOneWrite) {
  std::string why_not;
  const auto writes = Trace_Writes("5 3 8 1 4 9 4\n", why_not);
  if (writes.empty()) GTEST_SKIP() << why_not;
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
  if (writes.empty()) GTEST_SKIP() << why_not;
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
  const auto first_report = std::find_if(writes.begin(), writes.end(),
                                         [](const Traced_Write& w) { return w.fd == 2; });
  ASSERT_NE(first_report, writes.begin());
  EXPECT_EQ(std::prev(first_report)->fd, 1);
  EXPECT_EQ(std::prev(first_report)->bytes, "\n");
}
