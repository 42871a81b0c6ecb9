// SPDX-License-Identifier: MIT
// The failure report's exact text, in a child process, as it ends the process.
#include "console/last_chance_handler.hpp"

#include <gtest/gtest.h>

#include "console/errors.hpp"

namespace {

using console::Error_Kind;
using console::Occurrence;

TEST(Last_Chance_Handler, ReportsTheKindAndMessageAndExitsWithOne) {
  EXPECT_EXIT(console::Last_Chance_Handler(Occurrence(Error_Kind::End, "Get: end of input")),
              testing::ExitedWithCode(1), "^\nraised CONSOLE.END_ERROR : Get: end of input\n$");
}

TEST(Last_Chance_Handler, LeavesOutTheSeparatorOfAnEmptyMessage) {
  EXPECT_EXIT(console::Last_Chance_Handler(Occurrence(Error_Kind::Program, "")),
              testing::ExitedWithCode(1), "^\nraised PROGRAM_ERROR\n$");
}

TEST(Last_Chance_Handler, LeavesOutCarriageReturns) {
  EXPECT_EXIT(console::Last_Chance_Handler(Occurrence(Error_Kind::Storage, "\rheap\r exhausted\r")),
              testing::ExitedWithCode(1), "^\nraised STORAGE_ERROR : heap exhausted\n$");
}

}  // namespace
