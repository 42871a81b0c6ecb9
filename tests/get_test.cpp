// SPDX-License-Identifier: MIT
// Get on real streams, a pipe and a regular file: the outcome of each call
// and the text left unread behind the last one.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_input.hpp"
#include "get_outcome.hpp"
#include "row_name.hpp"
#include "temporary_streams.hpp"

namespace {

using console::Console_File;

using testing_support::Call_Get;
using testing_support::Describe;
using testing_support::Outcome;

Outcome Yields(std::int32_t value) { return {Outcome::Value, value}; }
const Outcome Data{Outcome::Data_Error};
const Outcome End{Outcome::End_Error};

enum class Source { Both, Pipe, File };

// A row of the table: what successive calls of Get on the input yield, and
// what is left unread behind the last. Most rows hold for either source.
struct Get_Case {
  std::string name;
  std::string input;
  std::vector<Outcome> outcomes;  // of successive calls
  std::string unread;
  Source source = Source::Both;
};

void Check(const Get_Case& test, std::FILE* stream, const char* source) {
  Console_File file;
  console::Bind(file, stream, console::File_Mode::In_File);
  std::vector<Outcome> outcomes;
  for (std::size_t call = 0; call < test.outcomes.size(); ++call)
    outcomes.push_back(Call_Get(file));
  std::string got, want;
  for (const auto& o : outcomes) got += Describe(o) + " ";
  for (const auto& o : test.outcomes) want += Describe(o) + " ";
  const std::string input = test.input.size() > 40 ? test.input.substr(0, 40) + "..." : test.input;
  EXPECT_EQ(got, want) << "input \"" << input << "\" from a " << source;
  EXPECT_EQ(testing_support::Unread(file), test.unread)
      << "input \"" << input << "\" from a " << source;
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

const std::vector<Get_Case> Cases = {
    // Blanks, line ends and signs.
    {"a value and a line end", "42\n", {Yields(42)}, "\n"},
    {"blanks and line ends before a negative value", "  \n\t-17 x", {Yields(-17)}, " x"},
    {"a plus sign", "+5\n", {Yields(5)}, "\n"},
    {"three values on a line", "5 3 8\n", {Yields(5), Yields(3), Yields(8)}, "\n"},
    {"only blanks and line ends", " \n \t", {End}, ""},
    {"empty input", "", {End}, ""},
    {"a value at the end of input", "12", {Yields(12), End}, ""},
    // What ends a token and what stays unread.
    {"letters right behind a value", "12abc\n", {Yields(12), Data}, "abc\n"},
    {"letters", "abc\n", {Data}, "abc\n"},
    {"a blank behind a sign", "- 5\n", {Data}, " 5\n"},
    {"a sign at the end of input", "-", {Data}, ""},
    {"a line end behind a sign", "+\n5\n", {Data}, "\n5\n"},
    {"two signs", "+-5\n", {Data, Yields(-5)}, "\n"},
    // A byte 255 is no end of input.
    {"a byte 255 behind a value", "7\xff", {Yields(7), Data}, "\xff"},
    {"two underscores in a row", "1__2\n", {Data}, "_2\n"},
    {"a trailing underscore", "12_\n", {Data}, "\n"},
    {"an underscore between digits", "1_000\n", {Yields(1000)}, "\n"},
    {"leading zeros", "007\n", {Yields(7)}, "\n"},
    // Based literals.
    {"a based literal between hash marks", "16#FF#\n", {Yields(255)}, "\n"},
    {"a based literal between colons", "16:ff:\n", {Yields(255)}, "\n"},
    {"based marks that differ", "16#FF:\n", {Data}, ":\n"},
    {"an underscore between based digits", "16#F_F#\n", {Yields(255)}, "\n"},
    {"an upper case based digit", "16#A#\n", {Yields(10)}, "\n"},
    {"a lower case based digit", "16#a#\n", {Yields(10)}, "\n"},
    {"based digits of both cases", "16#Af#\n", {Yields(175)}, "\n"},
    {"an underscore before the based digits", "16#_F#\n", {Data}, "_F#\n"},
    {"an underscore after the based digits", "16#F_#\n", {Data}, "\n"},
    {"no based digits", "16##\n", {Data}, "\n"},
    {"a based digit above its base", "8#9#\n", {Data}, "\n"},
    {"a based digit equal to its base", "8#8#\n", {Data}, "\n"},
    {"a binary digit 2", "2#2#\n", {Data}, "\n"},
    {"a letter digit in base 10", "10#A#\n", {Data}, "\n"},
    {"base 17", "17#1#\n", {Data}, "\n"},
    {"base 1", "1#0#\n", {Data}, "\n"},
    {"a based literal with an exponent", "2#1#E3\n", {Yields(8)}, "\n"},
    {"a base with a leading zero", "016#ff#\n", {Yields(255)}, "\n"},
    {"a base with an underscore", "1_6#F#\n", {Yields(15)}, "\n"},
    {"no closing based mark", "16#FF\n", {Data}, "\n"},
    {"an E among the based digits", "16#1E1#\n", {Yields(481)}, "\n"},  // E is a based digit here
    {"based digits cut off by the end of input", "16#FFE", {Data}, ""},
    {"minus 2 to the 31st as a based literal", "-2#1#E31\n", {Yields(-2147483648)}, "\n"},
    {"2 to the 31st as a based literal", "2#1#E31\n", {Data}, "\n"},
    // Exponents.
    {"an exponent", "2E3\n", {Yields(2000)}, "\n"},
    {"a lower case exponent with a plus sign", "1e+2\n", {Yields(100)}, "\n"},
    {"a negative exponent", "1E-3\n", {Data}, "\n"},
    {"a negative exponent that leaves a whole value", "10E-1\n", {Data}, "\n"},
    {"an exponent without digits", "12e\n", {Data}, "\n"},
    {"an exponent of a letter", "1EA\n", {Data}, "A\n"},
    {"an exponent of a lower case letter", "1Ea\n", {Data}, "a\n"},
    {"an underscore in the exponent", "1E0_9\n", {Yields(1000000000)}, "\n"},
    {"an exponent of 10 with an underscore", "1E1_0\n", {Data}, "\n"},
    {"an exponent beyond the range", "3E9\n", {Data}, "\n"},
    // An exponent whose power wraps round 64 bits: 10 and 2 to the 64th and
    // beyond are 0 modulo 2 to the 64th.
    {"an exponent of 99", "1E99\n", {Data}, "\n"},
    {"2 to the 64th as a based literal", "2#1#E64\n", {Data}, "\n"},
    // Exponents at and beyond the bound at which they are held.
    {"an exponent of 2 to the 32nd", "1E4294967296\n", {Data}, "\n"},
    {"zero with an exponent of 2 to the 32nd", "0E4294967296\n", {Yields(0)}, "\n"},
    {"zero with a huge exponent", "0E99999999999\n", {Yields(0)}, "\n"},
    {"an exponent sign without digits", "1E+\n", {Data}, "\n"},
    {"an underscore before the exponent", "1_E2\n", {Data}, "\n"},
    {"an underscore after the exponent mark", "1E_2\n", {Data}, "_2\n"},
    // The ends of the range.
    {"the highest value", "2147483647\n", {Yields(2147483647)}, "\n"},
    {"one above the highest value", "2147483648\n", {Data}, "\n"},
    {"the highest value times ten", "2147483647E1\n", {Data}, "\n"},
    {"minus 2 to the 32nd as a based literal", "-2#1#E32\n", {Data}, "\n"},
    {"2 to the 32nd as a based literal", "2#1#E32\n", {Data}, "\n"},
    // 8 times 16 to the 7th is 2 to the 31st.
    {"2 to the 31st in base 16", "16#8#E7\n", {Data}, "\n"},
    {"minus 2 to the 31st in base 16", "-16#8#E7\n", {Yields(-2147483648)}, "\n"},
    {"7 times 16 to the 7th", "16#7#E7\n", {Yields(1879048192)}, "\n"},
    {"minus 9 times 16 to the 7th", "-16#9#E7\n", {Data}, "\n"},
    {"8 times 16 to the 6th", "16#8#E6\n", {Yields(134217728)}, "\n"},
    {"the lowest value", "-2147483648\n", {Yields(-2147483648)}, "\n"},
    {"one below the lowest value", "-2147483649\n", {Data}, "\n"},
    {"eleven digits", "99999999999\n", {Data}, "\n"},
    {"eight based digits F", "16#FFFFFFFF#\n", {Data}, "\n"},
    {"the highest value as a based literal", "16#7FFFFFFF#\n", {Yields(2147483647)}, "\n"},
    // Long tokens convert exactly.
    {"a value behind 298 zeros", Repeat('0', 298) + "12\n", {Yields(12)}, "\n"},
    {"the highest value behind 100000 zeros",
     Repeat('0', 100000) + "2147483647\n",
     {Yields(2147483647)},
     "\n"},
    {"a one and 300 zeros", "1" + Repeat('0', 300) + "\n", {Data}, "\n"},
    // 100000 times 2 to the 64th, plus 7: 25 digits that would wrap round to 7.
    {"25 digits", "1844674407370955161600007\n", {Data}, "\n"},
    {"based digits and exponent behind 500 zeros each",
     "2#" + Repeat('0', 500) + "1#E" + Repeat('0', 500) + "30\n",
     {Yields(1073741824)},
     "\n"},
    // Page ends count only in a regular file.
    {"a page end before a value", "\f5\n", {Yields(5)}, "\n", Source::File},
    {"a page end before a value", "\f5\n", {Data}, "\f5\n", Source::Pipe},
    // A CR directly followed by LF is read as that LF; a lone CR is text.
    {"CR LF line ends", "5\r\n6\r\n", {Yields(5), Yields(6)}, "\n"},
    {"empty CR LF lines before a value", "\r\n\r\n7\r\n", {Yields(7)}, "\n"},
    {"a lone CR behind a value", "5\rx", {Yields(5), Data}, "\rx"},
    {"a lone CR before a value", "\r5\n", {Data}, "\r5\n"},
    {"a lone CR at the end of input", "5\r", {Yields(5), Data}, "\r"},
    {"a CR LF behind a sign", "-\r\n5\n", {Data, Yields(5)}, "\n"},
    {"a CR before a CR LF", "\r\r\n5\n", {Data, Data}, "\r\n5\n"},
    // A lone CR read at the end of a buffer's worth of input, and at the
    // start of the next.
    {"a lone CR at the end of a buffer", Repeat('0', 4095) + "\rx", {Yields(0), Data}, "\rx"},
    {"a lone CR at the start of the next buffer",
     Repeat('0', 4096) + "\rx",
     {Yields(0), Data},
     "\rx"},
};

// One row read from one source: a pipe or a regular file.
template <typename Row>
struct Run {
  Row row;
  Source from;
  std::string name;
};

template <typename Row>
void PrintTo(const Run<Row>& run, std::ostream* out) {
  *out << run.name;
}

// Each row from each source it holds for, named by its phrase and source.
template <typename Row>
std::vector<Run<Row>> Runs_Of(const std::vector<Row>& rows) {
  std::vector<Run<Row>> runs;
  for (const auto& row : rows) {
    const std::string name = testing_support::Row_Name(row.name);
    if (row.source != Source::File) runs.push_back({row, Source::Pipe, name + "_FromAPipe"});
    if (row.source != Source::Pipe) runs.push_back({row, Source::File, name + "_FromAFile"});
  }
  return runs;
}

// Calls `check` with a stream that holds the run's input from its source,
// and the source's name.
template <typename Row, typename Check>
void With_Stream(const Run<Row>& run, Check check) {
  if (run.from == Source::Pipe) {
    testing_support::Pipe_Holding pipe(run.row.input);
    check(pipe.Stream(), "pipe");
  } else {
    std::FILE* file = testing_support::File_Holding(run.row.input);
    check(file, "regular file");
    (void)std::fclose(file);
  }
}

class Get_Table : public testing::TestWithParam<Run<Get_Case>> {};

TEST_P(Get_Table, ReadsEachTokenAndLeavesTheRestUnread) {
  const auto& run = GetParam();
  With_Stream(run, [&](std::FILE* stream, const char* source) { Check(run.row, stream, source); });
}

INSTANTIATE_TEST_SUITE_P(Get, Get_Table, testing::ValuesIn(Runs_Of(Cases)),
                         testing_support::Named_Row());

// Behind the last value read no Get follows: what ended it is looked at
// alone, and stays unread. In a regular file the stream is left on it, the
// CR of a CR LF included (the file's character 1, behind the 7).
struct Value_End_Case {
  std::string name;
  std::string input;  // a 7, then what ends it
  bool ended;         // or Data_Error
  std::string unread;
  Source source = Source::Both;
};

const std::vector<Value_End_Case> Value_End_Cases = {
    {"a blank", "7 x", true, " x"},
    {"a tab", "7\tx", true, "\tx"},
    {"a line end", "7\nx", true, "\nx"},
    {"a CR LF", "7\r\nx", true, "\nx"},
    {"the end of input", "7", true, ""},
    {"a page end in a file", "7\fx", true, "\fx", Source::File},
    {"a page end in a pipe", "7\fx", false, "\fx", Source::Pipe},
    {"a letter", "7x", false, "x"},
    {"a point", "7.5", false, ".5"},
    {"a lone CR", "7\rx", false, "\rx"},
    {"a lone CR at the end of input", "7\r", false, "\r"},
};

class Value_End : public testing::TestWithParam<Run<Value_End_Case>> {};

TEST_P(Value_End, IsASeparatorOrTheEndOfInput) {
  const auto& run = GetParam();
  With_Stream(run, [&](std::FILE* stream, const char* source) {
    Console_File file;
    console::Bind(file, stream, console::File_Mode::In_File);
    EXPECT_EQ(Describe(Call_Get(file)), "7") << source;
    bool ended = true;
    try {
      console::Check_Value_End(file);
    } catch (const console::Data_Error&) {
      ended = false;
    }
    EXPECT_EQ(ended, run.row.ended) << source;
    if (file.Is_Regular_File) {
      EXPECT_EQ(std::ftell(stream), 1) << source;
    }
    EXPECT_EQ(testing_support::Unread(file), run.row.unread) << source;
  });
}

INSTANTIATE_TEST_SUITE_P(Get, Value_End, testing::ValuesIn(Runs_Of(Value_End_Cases)),
                         testing_support::Named_Row());

struct Position_Case {
  std::string name;
  std::string input;
  console::Count page, line, col;  // after a Get of 12
};

void PrintTo(const Position_Case& c, std::ostream* out) { *out << c.name; }

const Position_Case Position_Cases[] = {
    {"line ends and a page end before blanks", "\n\n\f\n\t 12 x", 2, 2, 5},
    {"blanks before a line end", " \t \n12 x", 1, 2, 3},
    {"a blank and a CR LF", " \r\n 12 x", 1, 2, 4},
    {"a page end first", "\f 12 x", 2, 1, 4},
};

class Get_Position : public testing::TestWithParam<Position_Case> {};

TEST_P(Get_Position, CountsLinesPagesAndColumnsOfInput) {
  const Position_Case& c = GetParam();
  std::FILE* stream = testing_support::File_Holding(c.input);
  Console_File file;
  console::Bind(file, stream, console::File_Mode::In_File);
  EXPECT_EQ(console::Get(file), 12);
  EXPECT_EQ(file.Page, c.page);
  EXPECT_EQ(file.Line, c.line);
  EXPECT_EQ(file.Col, c.col);
  (void)std::fclose(stream);
}

INSTANTIATE_TEST_SUITE_P(Get, Get_Position, testing::ValuesIn(Position_Cases),
                         testing_support::Named_Row());

TEST(Get, ReportsAStreamThatCannotBeRead) {
  std::FILE* directory = std::fopen("/", "r");
  ASSERT_NE(directory, nullptr);
  Console_File file;
  console::Bind(file, directory, console::File_Mode::In_File);
  try {
    console::Get(file);
    FAIL() << "no error";
  } catch (const console::Device_Error& error) {
    EXPECT_EQ(error.Occurrence().Message(), "Get: read failed: Is a directory");
  }
  (void)std::fclose(directory);
}

// Where the read behind some text fails: the first Get either returns its
// value, having read nothing more, or meets the failure. The character
// behind a CR is read by the Get that reads the CR, to tell a CR LF.
struct Read_Failure_Case {
  std::string name;
  std::string text;    // read before the failure
  std::string result;  // of the first Get: its value, or the error's message
};

const Read_Failure_Case Read_Failure_Cases[] = {
    {"before any text", "", "Get: read failed: Input/output error"},
    {"behind a value", "12", "Get: read failed: Input/output error"},
    {"behind a blank behind a value", "12 ", "12"},
    {"behind a CR LF behind a value", "12\r\n", "12"},
    {"behind a CR behind a value", "12\r", "Get: read failed: Input/output error"},
    {"behind a CR before a value", "\r", "Get: read failed: Input/output error"},
    {"behind a blank and a CR", " \r", "Get: read failed: Input/output error"},
};

void PrintTo(const Read_Failure_Case& c, std::ostream* out) { *out << c.name; }

class Read_Failure : public testing::TestWithParam<Read_Failure_Case> {};

TEST_P(Read_Failure, EndsTheGetThatMeetsIt) {
  const Read_Failure_Case& c = GetParam();
  testing_support::Failing_Reader reader(c.text);
  Console_File file;
  console::Bind(file, reader.Stream(), console::File_Mode::In_File);
  std::string result;
  try {
    result = std::to_string(console::Get(file));
  } catch (const console::Device_Error& error) {
    result = error.Occurrence().Message();
  }
  EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Get, Read_Failure, testing::ValuesIn(Read_Failure_Cases),
                         testing_support::Named_Row());

TEST(Get, RefusesAFileNotOpenForReading) {
  Console_File closed;
  EXPECT_THROW(console::Get(closed), console::Status_Error);
  Console_File output;
  console::Bind(output, stdout, console::File_Mode::Out_File);
  EXPECT_THROW(console::Get(output), console::Mode_Error);
}

}  // namespace
