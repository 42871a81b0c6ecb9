// SPDX-License-Identifier: MIT
#include "get_check.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <sys/types.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_input.hpp"
#include "reference_reader.hpp"

namespace fuzz {
namespace {

using reference::Outcome;

std::string Describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Value: return std::to_string(outcome.value);
    case Outcome::Data_Error: return "Data_Error";
    case Outcome::End_Error: return "End_Error";
  }
  return "?";
}

// The input with every byte outside printable ASCII as an escape, cut short
// when long.
std::string Shown(std::string_view input) {
  constexpr std::size_t Longest = 200;
  std::string shown;
  for (const char c : input.substr(0, Longest)) {
    if (c == '\\') {
      shown += "\\\\";
    } else if (c >= ' ' && c <= '~') {
      shown += c;
    } else {
      char escape[8];
      (void)std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
      shown += escape;
    }
  }
  if (input.size() > Longest) shown += "... (" + std::to_string(input.size()) + " bytes)";
  return shown;
}

struct Get_Result {
  Outcome outcome;
  std::optional<console::Error_Kind> other_error;
};

// One Get; Data_Error and End_Error are outcomes, any other error kind a
// difference. A small function of its own, not inlined: a raised error's
// search for its handler reads this frame's short table of calls rather
// than the long one of the whole check, which the exhaustive check, raising
// millions, notices.
[[gnu::noinline]] Get_Result Get_Of(console::Console_File& file) {
  try {
    return {{Outcome::Value, console::Get(file)}, {}};
  } catch (const console::Data_Error&) {
    return {{Outcome::Data_Error}, {}};
  } catch (const console::End_Error&) {
    return {{Outcome::End_Error}, {}};
  } catch (const console::Error& error) {
    return {{Outcome::Data_Error}, error.Occurrence().Kind()};
  }
}

class Check {
 public:
  // `can_seek`: the stream can tell its position, and so be given back a
  // character read ahead.
  Check(std::string_view input, bool regular_file, bool can_seek, const char* source)
      : input_(input), regular_file_(regular_file), can_seek_(can_seek), source_(source) {}

  // Calls Get until End_Error, and the reference reader beside it; then
  // reads what is left.
  void Run(std::FILE* stream) {
    console::Console_File file;
    console::Bind(file, stream, console::File_Mode::In_File);
    file.Is_Regular_File = regular_file_;
    reference::Reader reference{std::string(input_), regular_file_};
    // A Data_Error that takes nothing leaves the stream as it was (which the
    // position shows), and every later call would repeat it: the check goes
    // on to what is left unread.
    for (int call = 1;; ++call) {
      const std::size_t before = reference.Position();
      const Outcome want = reference.Get();
      const Outcome got = Call_Get(file);
      // Where the stream itself stands: a character given back must be
      // there for any reader of the stream, not only for the next Get.
      const long stands_at = can_seek_ ? std::ftell(stream) : -1;
      if (got != want || (can_seek_ && stands_at != static_cast<long>(reference.Position()))) {
        Mismatch("call " + std::to_string(call) + ": Get gives " + Describe(got) +
                 " and leaves the stream at " + std::to_string(stands_at) +
                 ", the reference gives " + Describe(want) + " and stands at " +
                 std::to_string(reference.Position()));
      }
      if (want.kind == Outcome::End_Error || reference.Position() == before) break;
    }
    std::string rest;
    for (int c; (c = Read_Character(file)) != EOF;) rest += static_cast<char>(c);
    const std::string want_rest = reference.Rest();
    if (rest != want_rest) {
      Mismatch("unread at the end: \"" + Shown(rest) + "\", the reference: \"" + Shown(want_rest) +
               "\"");
    }
  }

 private:
  Outcome Call_Get(console::Console_File& file) {
    const Get_Result result = Get_Of(file);
    if (result.other_error) {
      Mismatch("Get raised " + std::string(console::Full_Name(*result.other_error)));
    }
    return result.outcome;
  }

  int Read_Character(console::Console_File& file) {
    try {
      return console::Read_Character(file);
    } catch (const console::Error& error) {
      Mismatch("reading the rest raised " +
               std::string(console::Full_Name(error.Occurrence().Kind())));
    }
  }

  [[noreturn]] void Mismatch(const std::string& what) const {
    (void)std::fprintf(stderr, "Get differs from the reference reader on \"%s\" from a %s%s: %s\n",
                       Shown(input_).c_str(), source_,
                       regular_file_ ? " flagged a regular file" : " not flagged a regular file",
                       what.c_str());
    std::abort();
  }

  std::string_view input_;
  bool regular_file_;
  bool can_seek_;
  const char* source_;
};

// A stream that cannot seek, like a pipe, over a text in memory; it hands
// over one character per read, so that every character comes with a refill
// of the stream's buffer.
class Unseekable_Stream {
 public:
  explicit Unseekable_Stream(std::string_view text) : text_(text) {
    stream_ =
        fopencookie(this, "r", {.read = Read, .write = nullptr, .seek = nullptr, .close = nullptr});
    if (stream_ == nullptr) {
      std::perror("fopencookie");
      std::abort();
    }
  }
  // A stream that was only read loses nothing when its close fails.
  ~Unseekable_Stream() { (void)std::fclose(stream_); }
  Unseekable_Stream(const Unseekable_Stream&) = delete;
  Unseekable_Stream& operator=(const Unseekable_Stream&) = delete;

  std::FILE* Stream() const { return stream_; }

 private:
  static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    auto& self = *static_cast<Unseekable_Stream*>(cookie);
    if (size == 0 || self.at_ == self.text_.size()) return 0;
    buffer[0] = self.text_[self.at_++];
    return 1;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::FILE* stream_;
};

}  // namespace

void Check_Get(std::FILE* stream, std::string_view input, bool regular_file, const char* source) {
  Check(input, regular_file, true, source).Run(stream);
}

void Check_Get_Unseekable(std::string_view input, bool regular_file) {
  Unseekable_Stream stream(input);
  Check(input, regular_file, false, "stream that cannot seek").Run(stream.Stream());
}

void Check_Get_In_Memory(std::string_view input, bool regular_file) {
  std::string buffer(input);
  std::FILE* stream = fmemopen(buffer.data(), buffer.size(), "r");
  if (stream == nullptr) {
    std::perror("fmemopen");
    std::abort();
  }
  Check_Get(stream, input, regular_file, "memory stream");
  (void)std::fclose(stream);
}

void Check_Get_In_File(std::string_view input) {
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr || std::fwrite(input.data(), 1, input.size(), stream) != input.size()) {
    std::perror("temporary file");
    std::abort();
  }
  std::rewind(stream);
  console::Console_File bound;
  console::Bind(bound, stream, console::File_Mode::In_File);
  if (!bound.Is_Regular_File) {
    (void)std::fprintf(stderr, "a temporary file is not taken for a regular file\n");
    std::abort();
  }
  Check_Get(stream, input, true, "regular file");
  (void)std::fclose(stream);
}

}  // namespace fuzz
