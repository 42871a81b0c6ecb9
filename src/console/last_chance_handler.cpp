// SPDX-License-Identifier: MIT
#include "console/last_chance_handler.hpp"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "console/platform.hpp"

namespace console {
namespace {

// "\nraised ", the longest full name, " : ", the longest message and "\n".
constexpr std::size_t Max_Report_Length =
    8 + Max_Full_Name_Length + 3 + Occurrence::Max_Message_Length + 1;

// The report as it is written, gathered in place: no heap, so that an
// exhausted heap is reported like any other error.
class Report_Text {
 public:
  // Appends `text` less its CRs, which would send a terminal's cursor back
  // over the line.
  void Append(std::string_view text) noexcept {
    for (const char c : text) {
      if (c != '\r' && length_ < sizeof text_) text_[length_++] = c;
    }
  }
  std::string_view View() const noexcept { return {text_, length_}; }

 private:
  char text_[Max_Report_Length];
  std::size_t length_ = 0;
};

// Writes `text` to standard error as one request. What a short write left is
// requested again, and so is a write interrupted before it wrote anything;
// after any other failure nothing more is written, so that the report may be
// cut but never loses a character from its middle.
void Write_Whole(std::string_view text) noexcept {
  while (!text.empty()) {
    errno = 0;
    const std::size_t written = platform::Write_Part(stderr, text);
    text.remove_prefix(written);
    if (written == 0 && errno != EINTR) return;
  }
}

}  // namespace

void Last_Chance_Handler(const Occurrence& occurrence) noexcept {
  Report_Text report;
  report.Append("\nraised ");
  report.Append(Full_Name(occurrence.Kind()));
  if (!occurrence.Message().empty()) {
    report.Append(" : ");
    report.Append(occurrence.Message());
  }
  report.Append("\n");
  Write_Whole(report.View());
}

}  // namespace console
