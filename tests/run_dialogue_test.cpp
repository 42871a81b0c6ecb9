// SPDX-License-Identifier: MIT
// The number of values the dialogue reads, against what its opening line
// tells the user.
#include "dialogue/run_dialogue.hpp"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "temporary_streams.hpp"

namespace {

using testing_support::Contents;
using testing_support::File_Holding;

// The dialogue run on `input`, read from a regular file, with its output
// kept in another.
class Dialogue_Run {
 public:
  explicit Dialogue_Run(const std::string& input)
      : input_(File_Holding(input)), output_(File_Holding("")) {
    console::Bind(console::Standard_Input, input_, console::File_Mode::In_File);
    console::Bind(console::Standard_Output, output_, console::File_Mode::Out_File);
  }
  Dialogue_Run(const Dialogue_Run&) = delete;
  Dialogue_Run& operator=(const Dialogue_Run&) = delete;
  ~Dialogue_Run() {
    (void)std::fclose(input_);
    (void)std::fclose(output_);
  }
  std::string Output() const { return Contents(output_); }

 private:
  std::FILE* input_;
  std::FILE* output_;
};

// `count` values, each a line of its own.
std::string Values(int count) {
  std::string text;
  for (int value = 1; value <= count; ++value) text += std::to_string(value) + "\n";
  return text;
}

TEST(Value_Count, IsTheNumberTheOpeningLineAsksFor) {
  const Dialogue_Run run("");
  EXPECT_THROW((void)dialogue::Run_Dialogue(), console::End_Error);
  const std::string asked =
      "The user will need to insert " + std::to_string(dialogue::Value_Count) + " integers.";
  EXPECT_NE(run.Output().find("\n" + asked + " "), std::string::npos)
      << "the opening line of src/dialogue/run_dialogue.cpp does not ask for Value_Count ("
      << dialogue::Value_Count << ", src/dialogue/run_dialogue.hpp) values:\n"
      << run.Output();
}

TEST(Value_Count, ValuesAreReadAndNoMore) {
  {
    const Dialogue_Run run(Values(dialogue::Value_Count - 1));
    EXPECT_THROW((void)dialogue::Run_Dialogue(), console::End_Error);
  }
  const Dialogue_Run run(Values(dialogue::Value_Count) + "not read");
  EXPECT_EQ(dialogue::Run_Dialogue(), dialogue::Outcome::Completed);
  EXPECT_NE(run.Output().find("The program is terminating normally.\n"), std::string::npos);
}

}  // namespace
