// SPDX-License-Identifier: MIT
// Get on real streams, a pipe and a regular file: the outcome of each call
// and the text left unread behind the last one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_input.hpp"
#include "get_outcome.hpp"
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

struct Get_Case {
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
    {"42\n", {Yields(42)}, "\n"},
    {"  \n\t-17 x", {Yields(-17)}, " x"},
    {"+5\n", {Yields(5)}, "\n"},
    {"5 3 8\n", {Yields(5), Yields(3), Yields(8)}, "\n"},
    {" \n \t", {End}, ""},
    {"", {End}, ""},
    {"12", {Yields(12), End}, ""},
    // What ends a token and what stays unread.
    {"12abc\n", {Yields(12), Data}, "abc\n"},
    {"abc\n", {Data}, "abc\n"},
    {"- 5\n", {Data}, " 5\n"},
    {"-", {Data}, ""},
    {"+\n5\n", {Data}, "\n5\n"},
    {"+-5\n", {Data, Yields(-5)}, "\n"},
    {"7\xff", {Yields(7), Data}, "\xff"},  // a byte 255 is no end of input
    {"1__2\n", {Data}, "_2\n"},
    {"12_\n", {Data}, "\n"},
    {"1_000\n", {Yields(1000)}, "\n"},
    {"007\n", {Yields(7)}, "\n"},
    // Based literals.
    {"16#FF#\n", {Yields(255)}, "\n"},
    {"16:ff:\n", {Yields(255)}, "\n"},
    {"16#FF:\n", {Data}, ":\n"},
    {"16#F_F#\n", {Yields(255)}, "\n"},
    {"16#A#\n", {Yields(10)}, "\n"},
    {"16#a#\n", {Yields(10)}, "\n"},
    {"16#Af#\n", {Yields(175)}, "\n"},
    {"16#_F#\n", {Data}, "_F#\n"},
    {"16#F_#\n", {Data}, "\n"},
    {"16##\n", {Data}, "\n"},
    {"8#9#\n", {Data}, "\n"},
    {"8#8#\n", {Data}, "\n"},  // a based digit equal to its base
    {"2#2#\n", {Data}, "\n"},
    {"10#A#\n", {Data}, "\n"},
    {"17#1#\n", {Data}, "\n"},
    {"1#0#\n", {Data}, "\n"},
    {"2#1#E3\n", {Yields(8)}, "\n"},
    {"016#ff#\n", {Yields(255)}, "\n"},
    {"1_6#F#\n", {Yields(15)}, "\n"},
    {"16#FF\n", {Data}, "\n"},
    {"16#1E1#\n", {Yields(481)}, "\n"},  // E is a based digit here
    {"16#FFE", {Data}, ""},
    {"-2#1#E31\n", {Yields(-2147483648)}, "\n"},
    {"2#1#E31\n", {Data}, "\n"},
    // Exponents.
    {"2E3\n", {Yields(2000)}, "\n"},
    {"1e+2\n", {Yields(100)}, "\n"},
    {"1E-3\n", {Data}, "\n"},
    {"12e\n", {Data}, "\n"},
    {"1EA\n", {Data}, "A\n"},
    {"1Ea\n", {Data}, "a\n"},
    {"1E0_9\n", {Yields(1000000000)}, "\n"},
    {"1E1_0\n", {Data}, "\n"},
    {"3E9\n", {Data}, "\n"},
    {"0E99999999999\n", {Yields(0)}, "\n"},
    {"1E+\n", {Data}, "\n"},
    {"1_E2\n", {Data}, "\n"},
    {"1E_2\n", {Data}, "_2\n"},
    // The ends of the range.
    {"2147483647\n", {Yields(2147483647)}, "\n"},
    {"2147483648\n", {Data}, "\n"},
    {"2147483647E1\n", {Data}, "\n"},
    {"-2#1#E32\n", {Data}, "\n"},
    {"-2147483648\n", {Yields(-2147483648)}, "\n"},
    {"-2147483649\n", {Data}, "\n"},
    {"99999999999\n", {Data}, "\n"},
    {"16#FFFFFFFF#\n", {Data}, "\n"},
    {"16#7FFFFFFF#\n", {Yields(2147483647)}, "\n"},
    // Long tokens convert exactly.
    {Repeat('0', 298) + "12\n", {Yields(12)}, "\n"},
    {Repeat('0', 100000) + "2147483647\n", {Yields(2147483647)}, "\n"},
    {"1" + Repeat('0', 300) + "\n", {Data}, "\n"},
    {"2#" + Repeat('0', 500) + "1#E" + Repeat('0', 500) + "30\n", {Yields(1073741824)}, "\n"},
    // Page ends count only in a regular file.
    {"\f5\n", {Yields(5)}, "\n", Source::File},
    {"\f5\n", {Data}, "\f5\n", Source::Pipe},
    // A CR directly followed by LF is read as that LF; a lone CR is text.
    {"5\r\n6\r\n", {Yields(5), Yields(6)}, "\n"},
    {"\r\n\r\n7\r\n", {Yields(7)}, "\n"},
    {"5\rx", {Yields(5), Data}, "\rx"},
    {"\r5\n", {Data}, "\r5\n"},
    {"5\r", {Yields(5), Data}, "\r"},
    {"-\r\n5\n", {Data, Yields(5)}, "\n"},
    {"\r\r\n5\n", {Data, Data}, "\r\n5\n"},
    // A lone CR read at the end of a buffer's worth of input, and at the
    // start of the next.
    {Repeat('0', 4095) + "\rx", {Yields(0), Data}, "\rx"},
    {Repeat('0', 4096) + "\rx", {Yields(0), Data}, "\rx"},
};

TEST(Get, ReadsEachTokenAndLeavesTheRestUnread) {
  for (const auto& test : Cases) {
    if (test.source != Source::File) {
      testing_support::Pipe_Holding pipe(test.input);
      Check(test, pipe.Stream(), "pipe");
    }
    if (test.source != Source::Pipe) {
      std::FILE* file = testing_support::File_Holding(test.input);
      Check(test, file, "regular file");
      std::fclose(file);
    }
  }
}

TEST(Get, CountsLinesPagesAndColumnsOfInput) {
  const struct {
    std::string input;
    console::Count page, line, col;  // after a Get of 12
  } cases[] = {
      {"\n\n\f\n\t 12 x", 2, 2, 5},
      {" \t \n12 x", 1, 2, 3},  // blanks before a line end
      {" \r\n 12 x", 1, 2, 4},
      {"\f 12 x", 2, 1, 4},
  };
  for (const auto& c : cases) {
    std::FILE* stream = testing_support::File_Holding(c.input);
    Console_File file;
    console::Bind(file, stream, console::File_Mode::In_File);
    EXPECT_EQ(console::Get(file), 12) << c.input;
    EXPECT_EQ(file.Page, c.page) << c.input;
    EXPECT_EQ(file.Line, c.line) << c.input;
    EXPECT_EQ(file.Col, c.col) << c.input;
    std::fclose(stream);
  }
}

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
  std::fclose(directory);
}

TEST(Get, RefusesAFileNotOpenForReading) {
  Console_File closed;
  EXPECT_THROW(console::Get(closed), console::Status_Error);
  Console_File output;
  console::Bind(output, stdout, console::File_Mode::Out_File);
  EXPECT_THROW(console::Get(output), console::Mode_Error);
}

}  // namespace
