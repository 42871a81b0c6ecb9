#include "console/integer_input.hpp"

#include <cerrno>
#include <cstdio>

#include "console/errors.hpp"
#include "console/integer_token.hpp"
#include "console/platform.hpp"
#include "console/stream_failure.hpp"

namespace console {
namespace {

constexpr int LF = '\n';
constexpr int FF = '\f';
constexpr int CR = '\r';

[[noreturn]] void Push_Back_Failed() { Raise_Device_Error("Get: push-back failed", errno); }

// One character straight from the stream, or EOF at its end.
inline int Next_Character(std::FILE* stream) {
  const int c = platform::Read_Character(stream);
  if (c == EOF && std::ferror(stream)) [[unlikely]] {
    Raise_Device_Error("Get: read failed", errno);
  }
  return c;
}

// Whether the CR just read ends a line: it does when an LF follows, which is
// then read too. Otherwise the character behind the CR stays unread.
bool CR_Ends_Line(std::FILE* stream) {
  const int next = Next_Character(stream);
  if (next == LF) return true;
  if (next != EOF && std::ungetc(next, stream) == EOF) Push_Back_Failed();
  return false;
}

// The counters of a file, kept in locals while Get runs and put back when it
// ends, however it ends.
struct Counters {
  explicit Counters(Console_File& file) : file(file), page(file.Page), line(file.Line), col(file.Col) {}
  ~Counters() {
    file.Page = page;
    file.Line = line;
    file.Col = col;
  }
  Counters(const Counters&) = delete;
  Counters& operator=(const Counters&) = delete;

  Console_File& file;
  Count page, line, col;
};

// The first character of a read: a CR held back by the last push-back, or
// the next one from the stream.
int First_Character(Console_File& file) {
  if (!file.Pending_CR) return Next_Character(file.Stream);
  file.Pending_CR = false;
  return CR;
}

// Passes over blanks and line ends (and page ends in a regular file) and
// leaves the first other character unread. The hot loops meet a CR only
// where no other character fits, and look behind it only there.
void Skip_To_Token(Console_File& file, Counters& at) {
  std::FILE* const stream = file.Stream;
  for (int c = First_Character(file);; c = Next_Character(stream)) {
    if (c == ' ' || c == '\t') {
      at.col += 1;
    } else if (c == LF || (c == CR && CR_Ends_Line(stream))) {
      at.line += 1;
      at.col = 1;
    } else if (c == FF && file.Is_Regular_File) {
      at.page += 1;
      at.line = 1;
      at.col = 1;
    } else if (c == EOF) {
      throw End_Error("Get: end of input");
    } else {
      Push_Back(file, c);
      return;
    }
  }
}

}  // namespace

int Read_Character(Console_File& file) {
  const int c = First_Character(file);
  return c == CR && CR_Ends_Line(file.Stream) ? LF : c;
}

void Push_Back(Console_File& file, int c) {
  // A lone CR was read ahead of the character behind it, which now holds the
  // stream's push-back; the CR waits in front of it in the file's own state.
  if (c == CR) {
    file.Pending_CR = true;
  } else if (std::ungetc(c, file.Stream) == EOF) {
    Push_Back_Failed();
  }
}

std::int32_t Get(Console_File& file) {
  Check_Readable(file);
  Counters at(file);
  Skip_To_Token(file, at);
  std::FILE* const stream = file.Stream;
  Integer_Token token;
  const int end = token.Collect(First_Character(file), [&] {
    at.col += 1;  // the character before was taken
    return Next_Character(stream);
  });
  // A CR LF ending the token is read as the LF, which stays unread.
  if (end != EOF) Push_Back(file, end == CR && CR_Ends_Line(stream) ? LF : end);
  if (const auto value = token.Value()) return *value;
  throw Data_Error("Get: not an integer in range");
}

std::int32_t Get() { return Get(Standard_Input); }

}  // namespace console
