// SPDX-License-Identifier: MIT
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
// A CR directly followed by LF, as Get looks at it: a line end like LF, yet
// two characters of the stream, so that it can be given back whole.
constexpr int CR_LF = 0x100 | LF;

[[noreturn]] void Push_Back_Failed() { Raise_Device_Error("Get: push-back failed", errno); }

// One character straight from the stream, or EOF at its end.
inline int Next_Character(std::FILE* stream) {
  const int c = platform::Read_Character(stream);
  if (c == EOF && std::ferror(stream)) [[unlikely]] {
    Raise_Device_Error("Get: read failed", errno);
  }
  return c;
}

// A failed push-back need not set errno: one left from before must not
// stand as its reason.
inline void Unget(int c, std::FILE* stream) {
  errno = 0;
  if (std::ungetc(c, stream) == EOF) Push_Back_Failed();
}

// A CR read with `next` behind it, which is not LF: the CR stays a CR, and
// `next` goes back to the stream, where it holds the one place of push-back.
// Out of line, as a lone CR is rare.
[[gnu::noinline]] int Lone_CR(int next, std::FILE* stream) {
  if (next != EOF) Unget(next, stream);
  return CR;
}

// The character behind a CR just read, decided here alone: a CR directly
// followed by LF is read as CR_LF, any other CR as Lone_CR says. Inlined
// wherever Read is, so that a CR LF, which ends every line of some files, is
// read without a call.
[[gnu::always_inline]] inline int After_CR(std::FILE* stream) {
  const int next = Next_Character(stream);
  if (next == LF) return CR_LF;
  return Lone_CR(next, stream);
}

// The next character of the stream as Get reads it.
inline int Read(std::FILE* stream) {
  const int c = Next_Character(stream);
  if (c == CR) [[unlikely]]
    return After_CR(stream);
  return c;
}

// The next character of the file as Get reads it, a CR held back included.
int Read_Ahead(Console_File& file) {
  if (!file.Pending_CR) return Read(file.Stream);
  file.Pending_CR = false;
  return CR;  // the character behind it is known not to be LF
}

// Get's reading of one file in the manner of a scanner: one character is
// looked at, not yet taken, from the start to the end of the call. The
// counters are kept here while Get runs and put back when it ends, however
// it ends.
class Scanner {
 public:
  explicit Scanner(Console_File& file)
      : file_(file),
        stream_(file.Stream),
        page_(file.Page),
        line_(file.Line),
        col_(file.Col),
        look_(Read_Ahead(file)) {}
  ~Scanner() {
    file_.Page = page_;
    file_.Line = line_;
    file_.Col = col_;
  }
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  int Look() const noexcept { return look_; }

  // Takes the character looked at, which counts one column, and looks at
  // the next.
  void Take() {
    col_ += 1;
    look_ = Read(stream_);
  }

  // What the character looked at is to Get: a blank, a line end, a page end
  // (in a regular file only; elsewhere an FF is an ordinary character), or
  // none of these separators. Decided here alone, for the skip phase and for
  // the end of a value.
  //
  // Tested one at a time, the most frequent first: a space costs one compare
  // and an LF two, where a switch would set each in a tree of compares.
  enum class Separator { None, Blank, Line_End, Page_End };
  Separator Separator_Looked_At() const noexcept {
    if (look_ == ' ') return Separator::Blank;
    if (look_ == LF) return Separator::Line_End;
    if (look_ == '\t') return Separator::Blank;
    if (look_ == CR_LF) return Separator::Line_End;
    if (look_ == FF && file_.Is_Regular_File) return Separator::Page_End;
    return Separator::None;
  }

  // Passes over separators, counting lines and pages, up to the first other
  // character, which it looks at. Raises End_Error when the input ends
  // first.
  void Skip_To_Token() {
    for (;;) {
      switch (Separator_Looked_At()) {
        case Separator::Blank: Take(); break;
        case Separator::Line_End:
          Take();
          line_ += 1;
          col_ = 1;
          break;
        case Separator::Page_End:
          Take();
          page_ += 1;
          line_ = 1;
          col_ = 1;
          break;
        case Separator::None:
          if (look_ == EOF) throw End_Error("Get: end of input");
          return;
      }
    }
  }

  // Leaves the character looked at unread: the one push-back of a Get.
  void Give_Back() {
    if (look_ == EOF) return;
    if (look_ == CR) {
      // Read ahead of the character behind it, which already holds the
      // stream's push-back, or the stream stands at its end: the CR waits
      // in the file's own state for the next read of this file.
      if (!Step_Back(1)) file_.Pending_CR = true;
    } else if (look_ == CR_LF) {
      if (!Step_Back(2)) Unget(LF, stream_);
    } else {
      Unget(look_, stream_);
    }
  }

 private:
  // Sets a stream that can seek back by the `characters` just read, so that
  // whoever reads it next begins with them: the next Get, or another
  // program that shares the input file after this one (the end of the run
  // leaves the descriptor's offset where the stream stands). False for a
  // pipe or a terminal, which cannot be given back more than one character:
  // there the rest is known to this file alone.
  bool Step_Back(long characters) {
    if (!platform::Can_Step_Back(stream_)) return false;
    if (std::fseek(stream_, -characters, SEEK_CUR) != 0) Push_Back_Failed();
    return true;
  }

  Console_File& file_;
  std::FILE* const stream_;
  Count page_, line_, col_;
  int look_;
};

// The skip and collect phases of Get, which leave the character behind the
// token unread. Not inlined: the frame of Get, from which Data_Error is
// raised once the scanner has put the counters back, stays small, and an
// error leaves it quickly.
[[gnu::noinline]] void Scan(Console_File& file, Integer_Token& token) {
  Scanner in(file);
  in.Skip_To_Token();
  token.Collect(in);
  in.Give_Back();
}

// Whether the character behind the last token separates it from what
// follows, or the input has ended; the character stays unread.
[[gnu::noinline]] bool Scan_Value_End(Console_File& file) {
  Scanner in(file);
  const bool ended = in.Look() == EOF || in.Separator_Looked_At() != Scanner::Separator::None;
  in.Give_Back();
  return ended;
}

}  // namespace

int Read_Character(Console_File& file) {
  const int c = Read_Ahead(file);
  return c == CR_LF ? LF : c;
}

std::int32_t Get(Console_File& file) {
  Check_Readable(file);
  Integer_Token token;
  Scan(file, token);
  if (const auto value = token.Value()) return *value;
  throw Data_Error("Get: not an integer in range");
}

void Check_Value_End(Console_File& file) {
  Check_Readable(file);
  if (!Scan_Value_End(file)) throw Data_Error("Get: text behind the value");
}

std::int32_t Get() { return Get(Standard_Input); }

void Check_Value_End() { Check_Value_End(Standard_Input); }

}  // namespace console
