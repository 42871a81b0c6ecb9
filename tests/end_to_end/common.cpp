// SPDX-License-Identifier: MIT
#include "end_to_end/common.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <type_traits>

#include <unistd.h>

#include <gtest/gtest.h>

namespace end_to_end {

using testing_support::As_Written;
using testing_support::Row_Phrase;
using testing_support::Run_Program;
using testing_support::Run_Result;
using testing_support::Windows_Program;

std::string Placed(const std::vector<std::string>& placements) {
  std::string text = Opening + First_Prompt + Second_Prompt + Adding;
  for (const auto& line : placements) text += Further_Prompt + line + "\n";
  return text;
}

std::string Fields(const std::vector<long>& values) {
  std::string text;
  for (const long value : values) {
    char field[32];
    (void)std::snprintf(field, sizeof field, "%11ld", value);  // at most 20 characters
    text += field;
  }
  return text;
}

std::string Completed(const std::vector<std::string>& placements, const std::vector<long>& list) {
  return Placed(placements) + Printing + Fields(list) + "\n" + Closing;
}

std::string Why_Strace_Cannot(const std::string& what, const std::vector<std::string>& options) {
  if (::access(Strace.c_str(), X_OK) != 0) return "strace is not installed";
  std::vector<std::string> probe = {Strace, "-qq", "-o", "/dev/null"};
  probe.insert(probe.end(), options.begin(), options.end());
  probe.push_back("true");
  const Run_Result result = Run_Program({}, probe);
  return result.exit_status == 0 ? "" : "strace cannot " + what + " here: " + result.errors;
}

std::string Report(const std::string& full_name, const std::string& message) {
  return "\nraised " + full_name + " : " + message + "\n";
}

namespace {

// A report with the system's reason behind "failed" taken out. The reason
// is the C runtime's own wording, and a Windows one words it its own way.
std::string Without_Reason(std::string report) {
  const std::string failed = "failed";
  const auto at = report.find(failed + ": ");
  if (at == std::string::npos) return report;
  const auto reason = at + failed.size();
  return report.erase(reason, report.find_first_of("\r\n", reason) - reason);
}

}  // namespace

void Expect_Report(const std::string& errors, const std::string& expected) {
  if (Windows_Program()) {
    EXPECT_EQ(Without_Reason(errors), Without_Reason(As_Written(expected)));
  } else {
    EXPECT_EQ(errors, expected);
  }
}

namespace {

// The line where two texts first differ, counted from 1, and that line of
// each as GoogleTest prints a string, its CRs and other controls escaped.
std::string First_Difference(const std::string& actual, const std::string& expected) {
  const auto at = static_cast<std::size_t>(
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first -
      actual.begin());
  // Behind the last LF before the difference, or 0 when there is none.
  const std::size_t start = at == 0 ? 0 : actual.find_last_of('\n', at - 1) + 1;
  const auto line_from = [start](const std::string& text) {
    return testing::PrintToString(text.substr(start, text.find('\n', start) - start + 1));
  };
  const auto number =
      std::count(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(start), '\n');
  return "first difference in line " + std::to_string(number + 1) +
         ":\n  actual:    " + line_from(actual) + "\n  the row's: " + line_from(expected) + "\n";
}

// EXPECT_EQ, with the failure at the row that holds the expected value.
template <typename Value>
void Expect_Equal(const Row_Phrase& row, const std::string& what, const Value& actual,
                  const Value& expected, const std::string& how) {
  if (actual == expected) return;
  std::string difference;
  if constexpr (std::is_same_v<Value, std::string>) {
    difference = First_Difference(actual, expected);
  }
  ADD_FAILURE_AT(row.file, row.line)
      << what << " differs from the row's\n  actual:    " << testing::PrintToString(actual)
      << "\n  the row's: " << testing::PrintToString(expected) << "\n"
      << difference << how;
}

}  // namespace

void Expect_Ending(const Ending& ending, const Run_Result& result, const std::string& how) {
  Expect_Equal(ending.name, "output", result.output, As_Written(ending.output), how);
  Expect_Equal(ending.name, "errors", result.errors, As_Written(ending.errors), how);
  Expect_Equal(ending.name, "exit status", result.exit_status, ending.exit_status, how);
  Expect_Equal(ending.name, "signal", result.signal, 0, how);
}

}  // namespace end_to_end
