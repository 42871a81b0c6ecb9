// SPDX-License-Identifier: MIT
#include "end_to_end/common.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include <unistd.h>

#include <gtest/gtest.h>

namespace end_to_end {

using testing_support::As_Written;
using testing_support::Run_Program;
using testing_support::Run_Result;
using testing_support::Windows_Program;

Expected_Text Placed(const std::vector<Expected_Text>& placements) {
  Expected_Text text = Opening + First_Prompt + Second_Prompt + Adding;
  for (const auto& line : placements) text = text + Further_Prompt + line + "\n";
  return text;
}

namespace {

// The field of one value, held on the line of the format that gives its
// width.
Expected_Text Field(long value) {
  char field[32];
  (void)std::snprintf(field, sizeof field, "%11ld", value);  // at most 20 characters
  return {field, __FILE__, __LINE__ - 1};
}

}  // namespace

Expected_Text Fields(const std::vector<long>& values) {
  Expected_Text text = "";
  for (const long value : values) text = text + Field(value);
  return text;
}

Expected_Text Completed(const std::vector<Expected_Text>& placements,
                        const std::vector<long>& list) {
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
  // The line end stays, so "write failed: No space\r\n" becomes "write failed\r\n". With no line
  // end behind it, the count reaches past the text and erase stops at its end.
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

// Where two texts first differ: at the end of the shorter when one begins
// the other.
std::size_t First_Difference_At(const std::string& actual, const std::string& expected) {
  return static_cast<std::size_t>(
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first -
      actual.begin());
}

// The line where two texts first differ, counted from 1, and that line of
// each as GoogleTest prints a string, its CRs and other controls escaped.
std::string First_Difference(const std::string& actual, const std::string& expected) {
  const std::size_t at = First_Difference_At(actual, expected);
  // Behind the last LF before the difference, or 0 when there is none.
  const std::size_t start = at == 0 ? 0 : actual.find_last_of('\n', at - 1) + 1;
  const auto line_from = [start](const std::string& text) {
    return testing::PrintToString(text.substr(start, text.find('\n', start) - start + 1));
  };
  const auto number =
      std::count(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(start), '\n');
  return "first difference in line " + std::to_string(number + 1) +
         ":\n  actual:    " + line_from(actual) + "\n  expected:  " + line_from(expected) + "\n";
}

// The character of `text` that stands at `at` of `written`, which is `text`
// with CRs put in.
std::size_t Unwritten_At(const std::string& text, const std::string& written, std::size_t at) {
  std::size_t i = 0;
  for (std::size_t w = 0; w < at && i < text.size(); ++w) {
    if (written[w] == text[i]) ++i;
  }
  return i;
}

}  // namespace

void Expect_Written(const std::string& what, const std::string& actual,
                    const Expected_Text& expected, const std::string& how,
                    std::string (*written)(const std::string&)) {
  const std::string expected_written = written(expected);
  if (actual == expected_written) return;
  const std::size_t at = First_Difference_At(actual, expected_written);
  const auto held = expected.Where(Unwritten_At(expected, expected_written, at));
  // A line of 0, a file named as a whole, stands as no line.
  ADD_FAILURE_AT(held.file.c_str(), held.line > 0 ? held.line : -1)
      << what << " differs from what " << testing_support::To_String(held)
      << " holds\n  actual:    " << testing::PrintToString(actual)
      << "\n  expected:  " << testing::PrintToString(expected_written) << "\n"
      << First_Difference(actual, expected_written) << how;
}

void Expect_Ending(const Ending& ending, const Run_Result& result, const std::string& how) {
  const std::string row = "the row " + std::string(ending.name.file) + ":" +
                          std::to_string(ending.name.line) + ", " + how;
  Expect_Written("output", result.output, ending.output, row);
  Expect_Written("errors", result.errors, ending.errors, row);
  const auto expect_at_row = [&](const char* what, int actual, int expected) {
    if (actual == expected) return;
    ADD_FAILURE_AT(ending.name.file, ending.name.line)
        << what << " differs from the row's\n  actual:    " << actual
        << "\n  the row's: " << expected << "\n"
        << how;
  };
  expect_at_row("exit status", result.exit_status, ending.exit_status);
  expect_at_row("signal", result.signal, 0);
}

}  // namespace end_to_end
