// Lines, prompts and integer fields as they reach a real stream, and the
// counters the end-of-run close relies on.
#include <cerrno>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_image.hpp"
#include "console/stream_failure.hpp"
#include "console/text_output.hpp"
#include "temporary_streams.hpp"

namespace {

using console::Console_File;
using testing_support::Contents;

class Text_Output : public ::testing::Test {
 protected:
  void SetUp() override {
    stream_ = std::tmpfile();
    console::Bind(file_, stream_, console::File_Mode::Out_File);
  }
  void TearDown() override { std::fclose(stream_); }

  std::FILE* stream_ = nullptr;
  Console_File file_;
};

TEST(Integer_Field, IsRightAlignedAndNeverCut) {
  const struct {
    std::int32_t value;
    console::Field width;
    std::string field;
  } cases[] = {
      {5, 11, "          5"},
      {-5, 11, "         -5"},
      {0, 11, "          0"},
      {2147483647, 11, " 2147483647"},
      {-2147483648, 11, "-2147483648"},
      {-2147483648, 0, "-2147483648"},
      {123, 2, "123"},
      {-1, 0, "-1"},
      {7, 255, std::string(254, ' ') + "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::Integer_Field(c.value, c.width).Text(), c.field)
        << "value " << c.value << " width " << c.width;
  }
}

TEST_F(Text_Output, PromptsAndFieldsContinueTheLineAndLinesEndIt) {
  console::Put(file_, "Value: ");
  EXPECT_EQ(file_.Col, 8);
  console::Put(file_, -2147483648);
  console::Put(file_, 7);
  EXPECT_EQ(file_.Col, 30);
  console::Put_Line(file_, "");
  EXPECT_EQ(file_.Col, 1);
  EXPECT_EQ(file_.Line, 2);
  console::Put(file_, "");
  EXPECT_EQ(file_.Col, 1);
  EXPECT_EQ(Contents(stream_), "Value: -2147483648          7\n");
}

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

TEST_F(Text_Output, BadCountsRaiseConstraintErrorAndWriteNothing) {
  EXPECT_THROW(console::New_Line(file_, 0), console::Constraint_Error);
  EXPECT_THROW(console::Put(file_, 1, -1), console::Constraint_Error);
  EXPECT_THROW(console::Put(file_, 1, 256), console::Constraint_Error);
  EXPECT_EQ(Contents(stream_), "");
}

TEST(Text_Output_Failures, AFullDeviceRaisesDeviceError) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::setvbuf(full, nullptr, _IONBF, 0);
  Console_File file;
  console::Bind(file, full, console::File_Mode::Out_File);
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
  EXPECT_EQ(message_of([&] { console::Put_Line(file, "x"); }), "Put_Line: write failed" + reason);
  EXPECT_EQ(message_of([&] { console::Put_Line(file, std::string(600, 'x')); }),
            "Put_Line: write failed" + reason);
  EXPECT_EQ(message_of([&] { console::New_Line(file); }), "New_Line: write failed" + reason);
  EXPECT_EQ(file.Col, 1);
  EXPECT_EQ(file.Line, 1);
  std::fclose(full);
}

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
  EXPECT_EQ(message_of("Get: read failed", 0), "Get: read failed");
  // Cut to the 200 characters of an occurrence, wherever they end.
  const std::string long_operation(190, 'o');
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

}  // namespace
