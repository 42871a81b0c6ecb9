#include "get_check.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_input.hpp"
#include "reference_reader.hpp"
#include "tests/get_outcome.hpp"

namespace fuzz {
namespace {

using testing_support::Describe;
using testing_support::Outcome;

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
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
      shown += escape;
    }
  }
  if (input.size() > Longest) shown += "... (" + std::to_string(input.size()) + " bytes)";
  return shown;
}

class Check {
 public:
  Check(std::string_view input, const char* source) : input_(input), source_(source) {}

  // Calls Get on `stream`, which holds the input, until End_Error, and the
  // reference reader beside it; then reads what is left.
  void Run(std::FILE* stream, bool regular_file) {
    console::Console_File file;
    console::Bind(file, stream, console::File_Mode::In_File);
    reference::Reader reference{std::string(input_), regular_file};
    // A Data_Error that takes nothing leaves the stream as it was, and every
    // later call repeats it: the second such call in a row ends the check.
    for (int call = 1, calls_without_progress = 0; calls_without_progress < 2; ++call) {
      const std::size_t before = reference.Position();
      const Outcome want = reference.Get();
      const Outcome got = Call_Get(file);
      const long stands_at = Position(file);
      if (got != want || stands_at != static_cast<long>(reference.Position())) {
        Mismatch("call " + std::to_string(call) + ": Get gives " + Describe(got) +
                 " and leaves the stream at " + std::to_string(stands_at) +
                 ", the reference gives " + Describe(want) + " and stands at " +
                 std::to_string(reference.Position()));
      }
      if (want.kind == Outcome::End_Error) break;
      calls_without_progress = reference.Position() == before ? calls_without_progress + 1 : 0;
    }
    const std::string rest = testing_support::Unread(file);
    const std::string want_rest = reference.Rest();
    if (rest != want_rest) {
      Mismatch("unread at the end: \"" + Shown(rest) + "\", the reference: \"" +
               Shown(want_rest) + "\"");
    }
  }

 private:
  Outcome Call_Get(console::Console_File& file) {
    try {
      return testing_support::Call_Get(file);
    } catch (const console::Error& error) {
      Mismatch("Get raised " + std::string(console::Full_Name(error.Occurrence().Kind())));
    }
  }

  // The index in the input of the next character Get will read: a lone CR
  // pushed back waits in the file, in front of the stream's position.
  static long Position(const console::Console_File& file) {
    return std::ftell(file.Stream) - (file.Pending_CR ? 1 : 0);
  }

  [[noreturn]] void Mismatch(const std::string& what) const {
    std::fprintf(stderr, "Get differs from the reference reader on \"%s\" from a %s: %s\n",
                 Shown(input_).c_str(), source_, what.c_str());
    std::abort();
  }

  std::string_view input_;
  const char* source_;
};

}  // namespace

void Check_Get_In_Memory(std::string_view input) {
  std::string buffer(input);
  std::FILE* stream = fmemopen(buffer.data(), buffer.size(), "r");
  if (stream == nullptr) {
    std::perror("fmemopen");
    std::abort();
  }
  Check(input, "memory stream").Run(stream, false);
  std::fclose(stream);
}

void Check_Get_In_File(std::string_view input) {
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr || std::fwrite(input.data(), 1, input.size(), stream) != input.size()) {
    std::perror("temporary file");
    std::abort();
  }
  std::rewind(stream);
  Check(input, "regular file").Run(stream, true);
  std::fclose(stream);
}

}  // namespace fuzz
