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
// A CR once the character behind it is known, as Get looks at it. CR_LF, a
// CR directly followed by LF, is a line end like LF, yet two characters of
// the stream, so that it can be given back whole. Lone_CR is any other CR,
// an ordinary character. A plain CR looked at is one whose follower is not
// read yet (see Scanner::Settle_CR).
constexpr int CR_LF = 0x100 | LF;
constexpr int Lone_CR = 0x100 | CR;

[[noreturn]] void Push_Back_Failed() { Raise_Device_Error("Get: push-back failed", errno); }

// A read that failed, once an interrupt that may have cut it short has had
// its time (platform::Await_Interrupt). Out of line, as it is rare.
[[noreturn, gnu::noinline]] void Read_Failed() {
  const int reason = errno;
  platform::Await_Interrupt();
  Raise_Device_Error("Get: read failed", reason);
}

// One character straight from the stream, or EOF at its end.
inline int Next_Character(std::FILE* stream) {
  const int c = platform::Read_Character(stream);
  if (c == EOF && std::ferror(stream)) [[unlikely]] {
    Read_Failed();
  }
  return c;
}

// A failed push-back need not set errno: one left from before must not
// stand as its reason.
inline void Unget(int c, std::FILE* stream) {
  errno = 0;
  if (std::ungetc(c, stream) == EOF) Push_Back_Failed();
}

// A CR read with `next` behind it, which is not LF: the CR is a lone CR, and
// `next` goes back to the stream, where it holds the one place of push-back.
// Out of line, as a lone CR is rare.
[[gnu::noinline]] int Settle_Lone_CR(int next, std::FILE* stream) {
  if (next != EOF) Unget(next, stream);
  return Lone_CR;
}

// Reads the character behind a CR just read and returns CR_LF when it is
// LF, Lone_CR otherwise. Inlined wherever it is used, so that a CR LF, which
// ends every line of some files, is read without a call.
[[gnu::always_inline]] inline int After_CR(std::FILE* stream) {
  const int next = Next_Character(stream);
  if (next == LF) return CR_LF;
  return Settle_Lone_CR(next, stream);
}

// The next character of the file with a CR settled, a CR held back
// included.
int Read_Ahead(Console_File& file) {
  if (file.Pending_CR) {
    file.Pending_CR = false;
    return Lone_CR;
  }
  const int c = Next_Character(file.Stream);
  return c == CR ? After_CR(file.Stream) : c;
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

  // The character looked at, or EOF. A CR here may not be settled yet: the
  // token's grammar compares it only with characters other than CR.
  int Look() const noexcept { return look_; }

  // Takes the character looked at, which counts one column, and looks at
  // the next. A CR looked at is settled only where it matters, when it is
  // classed as a separator or given back: the token's grammar has no CR in
  // it, so any CR, settled or not, ends a token alike. Every character taken
  // thus costs no compare with CR, and the follower of a CR is still read
  // within the same Get, before anything else is read or raised.
  void Take() {
    col_ += 1;
    look_ = Next_Character(stream_);
  }

  // What the character looked at is to Get: a blank, a line end, a page end
  // (in a regular file only; elsewhere an FF is an ordinary character), or
  // none of these separators. Decided here alone, for the skip phase and for
  // the end of a value.
  //
  // Tested one at a time, the most frequent first: a space costs one compare
  // and an LF two, where a switch would set each in a tree of compares. A CR
  // is settled before the tests that tell a CR LF from a lone CR. A space is
  // marked likely: the compiler then makes its test the back edge of the
  // skip loop, so that a run of spaces costs a read, a count and a compare
  // per space, and the other tests follow each read instead of a jump back.
  enum class Separator { None, Blank, Line_End, Page_End };
  Separator Separator_Looked_At() {
    if (look_ == ' ') [[likely]]
      return Separator::Blank;
    if (look_ == LF) return Separator::Line_End;
    if (look_ == '\t') return Separator::Blank;
    Settle_CR();
    if (look_ == CR_LF) return Separator::Line_End;
    if (look_ == FF && file_.Is_Regular_File) return Separator::Page_End;
    return Separator::None;
  }

  // Passes over separators, counting lines and pages, up to the first other
  // character, which it looks at. Raises End_Error when the input ends
  // first.
  //
  // Each separator's counting comes before the one Take that all of them
  // share, so that the loop is a read followed by the tests of what it
  // read; a line end sets the column to 0, which its Take makes 1.
  void Skip_To_Token() {
    for (;;) {
      switch (Separator_Looked_At()) {
        case Separator::Blank: break;
        case Separator::Line_End:
          line_ += 1;
          col_ = 0;
          break;
        case Separator::Page_End:
          page_ += 1;
          line_ = 1;
          col_ = 0;
          break;
        case Separator::None:
          if (look_ == EOF) {
            platform::Await_Interrupt();
            throw End_Error("Get: end of input");
          }
          return;
      }
      Take();
    }
  }

  // Leaves the character looked at unread: the one push-back of a Get.
  void Give_Back() {
    Settle_CR();
    if (look_ == EOF) return;
    if (look_ == Lone_CR) {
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
  // Reads the follower of a CR looked at, when it has not been read, so that
  // the CR looked at becomes CR_LF or Lone_CR.
  void Settle_CR() {
    if (look_ == CR) [[unlikely]]
      look_ = After_CR(stream_);
  }

  // Sets a stream that told its position back by the `characters` just
  // read, so that whoever reads it next begins with them: the next Get, or
  // another program that shares the input file after this one (the
  // end-of-run close hands the stream's position to the file's descriptor).
  // False for a pipe or a terminal, which cannot be given back more than one
  // character: there the rest is known to this file alone.
  bool Step_Back(int characters) {
    if (!file_.Has_Position) return false;
    if (!platform::Set_Back(stream_, characters)) Push_Back_Failed();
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
  if (c == CR_LF) return LF;
  return c == Lone_CR ? CR : c;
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
