#include "console/integer_input.hpp"

#include <cstdio>

#include "console/errors.hpp"
#include "console/integer_token.hpp"
#include "console/platform.hpp"

namespace console {
namespace {

constexpr int LF = '\n';
constexpr int FF = '\f';
constexpr int CR = '\r';

bool Is_Blank(int c) noexcept { return c == ' ' || c == '\t'; }

// Passes over blanks and line ends (and page ends in a regular file) and
// leaves the first other character unread.
void Skip_To_Token(Console_File& file) {
  for (;;) {
    const int c = Read_Character(file);
    if (c == EOF) throw End_Error("Get: end of input");
    if (c == LF) {
      file.Line += 1;
      file.Col = 1;
    } else if (c == FF && file.Is_Regular_File) {
      file.Page += 1;
      file.Line = 1;
      file.Col = 1;
    } else if (!Is_Blank(c)) {
      Push_Back(file, c);
      return;
    } else {
      file.Col += 1;
    }
  }
}

}  // namespace

int Read_Character(Console_File& file) {
  if (file.Pending_CR) {
    file.Pending_CR = false;
    return CR;
  }
  const int c = platform::Read_Character(file.Stream);
  if (c == EOF) {
    if (std::ferror(file.Stream)) throw Device_Error("Get: read failed");
    return EOF;
  }
  if (c != CR) return c;
  const int next = platform::Read_Character(file.Stream);
  if (next == LF) return LF;
  if (next == EOF) {
    if (std::ferror(file.Stream)) throw Device_Error("Get: read failed");
  } else if (std::ungetc(next, file.Stream) == EOF) {
    throw Device_Error("Get: push-back failed");
  }
  return CR;
}

void Push_Back(Console_File& file, int c) {
  // A lone CR was read ahead of the character behind it, which now holds the
  // stream's push-back; the CR waits in front of it in the file's own state.
  if (c == CR) {
    file.Pending_CR = true;
  } else if (std::ungetc(c, file.Stream) == EOF) {
    throw Device_Error("Get: push-back failed");
  }
}

std::int32_t Get(Console_File& file) {
  Check_Readable(file);
  Skip_To_Token(file);
  Integer_Token token;
  for (;;) {
    const int c = Read_Character(file);
    if (c == EOF) break;
    if (!token.Take(c)) {
      Push_Back(file, c);
      break;
    }
    file.Col += 1;
  }
  if (const auto value = token.Value()) return *value;
  throw Data_Error("Get: not an integer in range");
}

std::int32_t Get() { return Get(Standard_Input); }

}  // namespace console
