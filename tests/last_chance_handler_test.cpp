// SPDX-License-Identifier: MIT
// The failure report's exact text on standard error, in a child process.
#include "console/last_chance_handler.hpp"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "console/errors.hpp"

namespace {

using console::Error_Kind;
using console::Occurrence;

// The handler returns to the process entry, which sets the exit status; here
// the child ends with 0 once the report is written.
void Report_And_Exit(const Occurrence& occurrence) {
  console::Last_Chance_Handler(occurrence);
  std::exit(0);  // NOLINT(concurrency-mt-unsafe): the death test's child, one thread
}

TEST(Last_Chance_Handler, ReportsTheKindAndMessage) {
  EXPECT_EXIT(Report_And_Exit(Occurrence(Error_Kind::End, "Get: end of input")),
              testing::ExitedWithCode(0), "^\nraised CONSOLE.END_ERROR : Get: end of input\n$");
}

TEST(Last_Chance_Handler, LeavesOutTheSeparatorOfAnEmptyMessage) {
  EXPECT_EXIT(Report_And_Exit(Occurrence(Error_Kind::Program, "")), testing::ExitedWithCode(0),
              "^\nraised PROGRAM_ERROR\n$");
}

TEST(Last_Chance_Handler, ReportsTheLongestNameAndMessageWhole) {
  const std::string message(Occurrence::Max_Message_Length, 'm');
  EXPECT_EXIT(Report_And_Exit(Occurrence(Error_Kind::Device, message)), testing::ExitedWithCode(0),
              "^\nraised CONSOLE.DEVICE_ERROR : " + message + "\n$");
}

TEST(Last_Chance_Handler, LeavesOutCarriageReturns) {
  EXPECT_EXIT(Report_And_Exit(Occurrence(Error_Kind::Storage, "\rheap\r exhausted\r")),
              testing::ExitedWithCode(0), "^\nraised STORAGE_ERROR : heap exhausted\n$");
}

}  // namespace
