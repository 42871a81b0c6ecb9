// SPDX-License-Identifier: MIT
#include "console/text_output.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "console/errors.hpp"
#include "console/platform.hpp"
#include "console/stream_failure.hpp"

namespace console {
namespace {

// A failure the system gives no reason for must not show an earlier one.
void Write(Console_File& file, std::string_view text, const char* failure) {
  errno = 0;
  if (!platform::Write_Block(file.Stream, text)) Raise_Device_Error(failure, errno);
}

}  // namespace

void Put(Console_File& file, std::string_view text) {
  Check_Writable(file);
  // The file is checked first, even for an empty text.
  if (text.empty()) return;
  Write(file, text, "Put: write failed");
  // Reached only after a successful write, as Write raises otherwise. From column 1, a field of 11
  // characters leads to column 12.
  file.Col += static_cast<Count>(text.size());
}

void Put_Line(Console_File& file, std::string_view text) {
  Check_Writable(file);
  // Only the last 512 characters wait for the LF. Of 600, the first 88 go out here and the other
  // 512 follow with the LF as one block of 513.
  if (text.size() > Max_Joined_Line) {
    Write(file, text.substr(0, text.size() - Max_Joined_Line), "Put_Line: write failed");
    text.remove_prefix(text.size() - Max_Joined_Line);
  }
  // An empty view may have no data at all, which std::memcpy must not be given.
  char line[Max_Joined_Line + 1];
  std::copy(text.begin(), text.end(), line);
  // The buffer has one place more than the longest text, so index 512 is still inside it.
  line[text.size()] = '\n';
  Write(file, {line, text.size() + 1}, "Put_Line: write failed");
  file.Line += 1;
  file.Col = 1;
}

void New_Line(Console_File& file, int spacing) {
  Check_Writable(file);
  if (spacing < 1) throw Constraint_Error("New_Line: spacing below 1");
  for (int count = 0; count < spacing; ++count) {
    // Cleared for each LF, so a reported reason belongs to the write that failed.
    errno = 0;
    if (std::fputc('\n', file.Stream) == EOF) Raise_Device_Error("New_Line: write failed", errno);
    file.Line += 1;
  }
  file.Col = 1;
}

void Put(Console_File& file, std::int32_t value, Field width) {
  if (width < 0) throw Constraint_Error("Put: width below 0");
  // The field is complete before anything is written, so a Storage_Error leaves the file as it
  // was.
  const Integer_Field field(value, width);
  Put(file, field.Text());
}

void Put(std::string_view text) { Put(Standard_Output, text); }
void Put_Line(std::string_view text) { Put_Line(Standard_Output, text); }
void New_Line(int spacing) { New_Line(Standard_Output, spacing); }
void Put(std::int32_t value, Field width) { Put(Standard_Output, value, width); }

}  // namespace console
