// SPDX-License-Identifier: MIT
// Lines, prompts and integer fields as they reach a real stream, and the
// counters the end-of-run close relies on.
#include "console/text_output.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_image.hpp"
#include "console/stream_failure.hpp"
#include "nothrow_allocation_limit.hpp"
#include "row_name.hpp"
#include "temporary_streams.hpp"

namespace {

using console::Console_File;
using testing_support::Contents;
using testing_support::Number_Name;
using testing_support::Write_Recorder;

// A text in which every character tells its place, so that a byte lost,
// doubled or moved shows.
std::string Numbered_Text(std::size_t length) {
  std::string text;
  // The 90 characters from `!` to `z` repeat, so index 90 is `!` again. None of them is a space or
  // an LF, which keeps the text one line.
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('!' + i % 90);
  return text;
}

// Only a std::int32_t is written as a field, in a Field's width; texts go out
// as text. Whatever would reach those overloads by a silent conversion does
// not compile: Put('x') would otherwise write "        120".
template <typename Value>
concept Puttable_In_A_File = requires(console::Console_File& file, Value value) {
  console::Put(file, value);
};
// The same question for the overloads that take no file.
template <typename Value>
concept Puttable = requires(Value value) {
  console::Put(value);
};
// The value is a std::int32_t, which is accepted, so only the width's type can make this fail.
// Both overloads must accept it.
template <typename Width>
concept A_Width = requires(console::Console_File& file, Width width) {
  console::Put(file, std::int32_t{1}, width);
  console::Put(std::int32_t{1}, width);
};
template <typename Spacing>
concept A_Spacing = requires(console::Console_File& file, Spacing spacing) {
  console::New_Line(file, spacing);
  console::New_Line(spacing);
};
template <typename Value, typename Width>
concept Field_Of = requires(Value value, Width width) {
  console::Integer_Field(value, width);
};

// An unscoped enumeration converts silently to an integer, so it could slip in as a value or a
// width.
enum Unscoped_Enumeration { Seven = 7 };

// True only when the type is turned away in every position: as a value or text, as a width, as a
// line count, and as either argument of Integer_Field. The last two tests pair it with an accepted
// type, so that a refusal can come from this type alone.
template <typename Type>
constexpr bool Refused =
    !Puttable_In_A_File<Type> && !Puttable<Type> && !A_Width<Type> && !A_Spacing<Type> &&
    !Field_Of<Type, console::Field> && !Field_Of<std::int32_t, Type>;

// These four lines keep the refusals below meaningful: a concept that no type satisfied, through a
// renamed function for instance, would make Refused true for everything.
static_assert(Puttable_In_A_File<std::int32_t> && Puttable<std::int32_t>);
static_assert(Puttable_In_A_File<const char*> && Puttable<decltype("text")>);
static_assert(Puttable_In_A_File<std::string_view> && Puttable<std::string>);
static_assert(A_Width<console::Field> && A_Spacing<int> && Field_Of<std::int32_t, console::Field>);
// Each type from here on is one the language would convert to std::int32_t by itself, by promotion
// or by narrowing, so refusing it takes overloads that rule it out.
static_assert(Refused<char> && Refused<signed char> && Refused<unsigned char> && Refused<bool>);
static_assert(Refused<char8_t> && Refused<char16_t> && Refused<char32_t> && Refused<wchar_t>);
static_assert(Refused<short> && Refused<unsigned short> && Refused<unsigned> && Refused<long>);
static_assert(Refused<long long> && Refused<std::uint32_t> && Refused<std::int64_t>);
static_assert(Refused<std::size_t> && Refused<float> && Refused<double> && Refused<long double>);
static_assert(Refused<Unscoped_Enumeration>);

// Each test gets a new temporary file bound to a new file_. The tests write through file_ and read
// the bytes back from stream_ with Contents.
class Text_Output : public ::testing::Test {
 protected:
  void SetUp() override {
    stream_ = std::tmpfile();
    console::Bind(file_, stream_, console::File_Mode::Out_File);
  }
  void TearDown() override { (void)std::fclose(stream_); }

  std::FILE* stream_ = nullptr;
  Console_File file_;
};

struct Field_Case {
  std::int32_t value;
  console::Field width;
  std::string field;
};

void PrintTo(const Field_Case& c, std::ostream* out) {
  *out << "value " << c.value << " width " << c.width;
}

// -2147483648 has 11 characters and just fills width 11, while 123 in width 2 shows that a number
// too long for its field is written whole. The rows at Fixed_Field and one above it stand on
// either side of the width from which a field takes memory.
const Field_Case Field_Cases[] = {
    {5, 11, "          5"},
    {-5, 11, "         -5"},
    {0, 11, "          0"},
    {2147483647, 11, " 2147483647"},
    {-2147483648, 11, "-2147483648"},
    {-2147483648, 0, "-2147483648"},
    {7, 0, "7"},
    {123, 2, "123"},
    {-1, 0, "-1"},
    {7, console::Fixed_Field, std::string(254, ' ') + "7"},
    {-2147483648, console::Fixed_Field, std::string(244, ' ') + "-2147483648"},
    {7, console::Fixed_Field + 1, std::string(255, ' ') + "7"},
    {-2147483648, console::Fixed_Field + 1, std::string(245, ' ') + "-2147483648"},
    {-42, 1000000, std::string(999997, ' ') + "-42"},
    // A width below 0 counts as 0.
    {7, -1, "7"},
    {-2147483648, INT_MIN, "-2147483648"},
};

class Integer_Field_Table : public testing::TestWithParam<Field_Case> {};

// Integer_Field itself takes a negative width as 0. Put refuses such a width with
// Constraint_Error, which BadCountsRaiseConstraintErrorAndWriteNothing checks.
TEST_P(Integer_Field_Table, IsRightAlignedAndNeverCut) {
  const Field_Case& c = GetParam();
  EXPECT_EQ(console::Integer_Field(c.value, c.width).Text(), c.field);
}

// 5_Width11, Minus5_Width11 and so on.
INSTANTIATE_TEST_SUITE_P(Integer_Field, Integer_Field_Table, testing::ValuesIn(Field_Cases),
                         [](const auto& info) {
                           // A test name may not hold a minus sign, hence Number_Name for both
                           // parts. Value and width together make the name, so no two rows may
                           // share both.
                           return Number_Name(info.param.value) + "_Width" +
                                  Number_Name(info.param.width);
                         });

// With no allocation allowed, width 255 must still succeed and width 256 must throw. A change that
// made the smaller field allocate would fail at the first of the two.
TEST(Integer_Field, TakesMemoryOnlyBeyondTheFixedWidth) {
  const testing_support::Nothrow_Allocation_Limit no_memory(0);
  EXPECT_EQ(console::Integer_Field(7, console::Fixed_Field).Text().size(), 255u);
  try {
    const console::Integer_Field field(7, console::Fixed_Field + 1);
    ADD_FAILURE() << "no error for a field of " << field.Text().size() << " characters";
  } catch (const console::Storage_Error& error) {
    EXPECT_EQ(error.Occurrence().Message(), "heap exhausted");
  }
}

// The column is that of the next character: 7 characters from column 1 lead to 8, and two fields
// of the default width 11 lead to 30. An empty Put moves nothing, while an empty Put_Line still
// ends the line.
TEST_F(Text_Output, PromptsAndFieldsContinueTheLineAndLinesEndIt) {
  console::Put(file_, "Value: ");
  EXPECT_EQ(file_.Col, 8);
  console::Put(file_, std::numeric_limits<std::int32_t>::min());
  console::Put(file_, 7);
  EXPECT_EQ(file_.Col, 30);
  console::Put_Line(file_, "");
  EXPECT_EQ(file_.Col, 1);
  EXPECT_EQ(file_.Line, 2);
  console::Put(file_, "");
  EXPECT_EQ(file_.Col, 1);
  EXPECT_EQ(Contents(stream_), "Value: -2147483648          7\n");
}

// A line of up to 512 characters and its LF go out as one write request; a
// longer one as all but its last 512, then those and the LF. An empty view
// with no data behind it, std::string_view{}, writes the LF alone.
struct Line_Case {
  std::size_t length;
  // The sizes of the write requests in order, the LF counted in the last: 513 characters go out as
  // 1 and then 512 + 1, and 1100 as 588 and then 513.
  std::vector<std::size_t> writes;
  // Chooses a view whose data pointer is null over an empty view into a string. It goes with
  // length 0, since the expected text is built from the length.
  bool without_data = false;
};

void PrintTo(const Line_Case& c, std::ostream* out) {
  *out << c.length << " characters" << (c.without_data ? ", no data" : "");
}

const Line_Case Line_Cases[] = {
    {0, {1}},     {0, {1}, true},  {1, {2}},           {511, {512}},
    {512, {513}}, {513, {1, 513}}, {1100, {588, 513}},
};

class Line_Requests : public testing::TestWithParam<Line_Case> {};

TEST_P(Line_Requests, EachLineIsOneWriteUpTo512Characters) {
  const Line_Case& c = GetParam();
  Write_Recorder recorder;
  Console_File file;
  console::Bind(file, recorder.Stream(), console::File_Mode::Out_File);
  const std::string text = Numbered_Text(c.length);
  console::Put_Line(file, c.without_data ? std::string_view{} : std::string_view(text));
  // The joined text shows that no byte is lost or moved, and the sizes show where the requests
  // were split; neither check covers the other.
  std::string written;
  std::vector<std::size_t> sizes;
  for (const auto& write : recorder.Writes()) {
    written += write;
    sizes.push_back(write.size());
  }
  EXPECT_EQ(written, text + "\n");
  EXPECT_EQ(sizes, c.writes);
}

INSTANTIATE_TEST_SUITE_P(Text_Output_Requests, Line_Requests, testing::ValuesIn(Line_Cases),
                         [](const auto& info) {
                           // Two rows have length 0, so the suffix is needed to keep their names
                           // apart.
                           return Number_Name(static_cast<long long>(info.param.length)) +
                                  "Characters" + (info.param.without_data ? "WithoutData" : "");
                         });

class Field_Requests : public testing::TestWithParam<console::Field> {};

TEST_P(Field_Requests, AFieldOfAnyWidthIsOneWrite) {
  const console::Field width = GetParam();
  Write_Recorder recorder;
  Console_File file;
  console::Bind(file, recorder.Stream(), console::File_Mode::Out_File);
  console::Put(file, -12, width);
  // An ASSERT, because the next line reads the first write and there may be none.
  ASSERT_EQ(recorder.Writes().size(), 1u);
  EXPECT_EQ(recorder.Writes()[0], console::Integer_Field(-12, width).Text());
  // -12 needs 3 characters, so a narrower width still moves the column by 3: width 0 ends at
  // column 4, width 11 at column 12.
  EXPECT_EQ(file.Col, 1 + std::max(width, 3));
}

INSTANTIATE_TEST_SUITE_P(Text_Output_Requests, Field_Requests,
                         testing::Values(0, 11, console::Fixed_Field, console::Fixed_Field + 1,
                                         100000),
                         [](const auto& info) { return "Width" + Number_Name(info.param); });

TEST_F(Text_Output, LongLinesGoOutWhole) {
  const std::string text = std::string(600, 'a') + "\n" + std::string(100, 'b');
  console::Put_Line(file_, text);
  console::Put_Line(file_, std::string(512, 'c'));
  EXPECT_EQ(Contents(stream_), text + "\n" + std::string(512, 'c') + "\n");
  EXPECT_EQ(file_.Line, 3);
}

TEST_F(Text_Output, NewLineWritesEachLineEnd) {
  console::Put(file_, "x");
  console::New_Line(file_, 3);
  EXPECT_EQ(Contents(stream_), "x\n\n\n");
  EXPECT_EQ(file_.Line, 4);
  EXPECT_EQ(file_.Col, 1);
}

// A line count must be at least 1 and a width at least 0. The empty file shows that the count is
// checked before anything is written.
TEST_F(Text_Output, BadCountsRaiseConstraintErrorAndWriteNothing) {
  EXPECT_THROW(console::New_Line(file_, 0), console::Constraint_Error);
  EXPECT_THROW(console::Put(file_, 1, -1), console::Constraint_Error);
  EXPECT_THROW(console::Put(file_, 1, INT_MIN), console::Constraint_Error);
  EXPECT_EQ(Contents(stream_), "");
}

TEST(Text_Output_Failures, AFullDeviceRaisesDeviceError) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  // Without a buffer the device refuses the bytes during the call under test; with one, the
  // failure could wait until a flush or the close.
  ASSERT_EQ(std::setvbuf(full, nullptr, _IONBF, 0), 0);
  Console_File file;
  console::Bind(file, full, console::File_Mode::Out_File);
  // Runs one write and yields the message of its Device_Error, or `no error` when nothing is
  // thrown. An error of another type passes through and fails the test.
  const auto message_of = [](auto&& write) -> std::string {
    try {
      write();
    } catch (const console::Device_Error& error) {
      return std::string(error.Occurrence().Message());
    }
    return "no error";
  };
  const std::string reason = ": No space left on device";
  EXPECT_EQ(message_of([&] { console::Put(file, "x"); }), "Put: write failed" + reason);
  EXPECT_EQ(message_of([&] { console::Put(file, 5); }), "Put: write failed" + reason);
  EXPECT_EQ(message_of([&] { console::Put(file, 5, 1000); }), "Put: write failed" + reason);
  EXPECT_EQ(message_of([&] { console::Put_Line(file, "x"); }), "Put_Line: write failed" + reason);
  // At 600 characters the line takes the path of two requests, and the first of them, 88
  // characters, already fails.
  EXPECT_EQ(message_of([&] { console::Put_Line(file, std::string(600, 'x')); }),
            "Put_Line: write failed" + reason);
  EXPECT_EQ(message_of([&] { console::New_Line(file); }), "New_Line: write failed" + reason);
  // Failed writes must leave the counters where they were.
  EXPECT_EQ(file.Col, 1);
  EXPECT_EQ(file.Line, 1);
  (void)std::fclose(full);  // unbuffered: nothing is left to write
}

// A Console_File that was never bound raises Status_Error, while one bound for reading raises
// Mode_Error. Nothing is read from stdin here.
TEST(Text_Output_Failures, RefusesAFileNotOpenForWriting) {
  Console_File closed;
  EXPECT_THROW(console::Put(closed, "x"), console::Status_Error);
  Console_File input;
  console::Bind(input, stdin, console::File_Mode::In_File);
  EXPECT_THROW(console::Put_Line(input, "x"), console::Mode_Error);
  EXPECT_THROW(console::New_Line(input), console::Mode_Error);
}

TEST(Stream_Failure, TellsTheSystemsReasonAfterTheOperation) {
  const auto message_of = [](const std::string& operation, int error_number) {
    try {
      console::Raise_Device_Error(operation, error_number);
    } catch (const console::Device_Error& error) {
      return std::string(error.Occurrence().Message());
    }
  };
  EXPECT_EQ(message_of("Get: read failed", EISDIR), "Get: read failed: Is a directory");
  EXPECT_EQ(message_of("New_Line: write failed", EPIPE), "New_Line: write failed: Broken pipe");
  // Error number 0 means that no reason is known, so the message ends without a colon.
  EXPECT_EQ(message_of("Get: read failed", 0), "Get: read failed");
  // Cut to the 200 characters of an occurrence, wherever they end.
  const std::string long_operation(190, 'o');
  // 190 characters leave room for 10 more, which `: No space` fills exactly. In the next check the
  // operation alone is longer than 200, and the reason is lost altogether.
  EXPECT_EQ(message_of(long_operation, ENOSPC), long_operation + ": No space");
  EXPECT_EQ(message_of(long_operation + long_operation, ENOSPC), std::string(200, 'o'));
}

TEST(Occurrence, KeepsAtMostTwoHundredCharactersOfItsMessage) {
  const std::string long_message(300, 'm');
  const console::Program_Error error(long_message);
  EXPECT_EQ(error.Occurrence().Message(), long_message.substr(0, 200));
  EXPECT_EQ(error.Occurrence().Kind(), console::Error_Kind::Program);
  EXPECT_EQ(console::Full_Name(console::Error_Kind::End), "CONSOLE.END_ERROR");
}

// What a std::exception handler sees, GoogleTest's among them: the kind's
// full name and the message, also for every name with the longest message.
template <console::Error_Kind... Kinds>
void Expect_Described(std::string_view message, const std::string& kept) {
  (
      [&] {
        // EXPECT_EQ is a statement and cannot stand in a fold expression, so a lambda called on
        // the spot wraps it, once for each kind.
        EXPECT_EQ(console::Error_Of_Kind<Kinds>(message).what(),
                  std::string(console::Full_Name(Kinds)) + " : " + kept);
      }(),
      ...);
}

TEST(Occurrence, IsDescribedByTheFullNameAndTheMessage) {
  EXPECT_STREQ(console::End_Error("Get: end of input").what(),
               "CONSOLE.END_ERROR : Get: end of input");
  // An empty message still leaves the separator with its trailing space.
  EXPECT_STREQ(console::Storage_Error("").what(), "STORAGE_ERROR : ");
  const std::string longest(console::Occurrence::Max_Message_Length, 'm');
  using enum console::Error_Kind;
  // The message given is three characters beyond the limit, so a description that still ends in
  // `cut` would show that it was not shortened. A new error kind has to be added to this list by
  // hand.
  Expect_Described<Data, End, Device, Status, Mode, Constraint, Storage, Program>(longest + "cut",
                                                                                  longest);
}

}  // namespace
