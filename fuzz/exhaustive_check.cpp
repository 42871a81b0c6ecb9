// SPDX-License-Identifier: MIT
// Every input of up to a few characters over an alphabet that reaches every
// branch of the token's grammar, read call by call through a memory stream,
// flagged a regular file and not, and held against the reference reader:
// each outcome, where the stream stands behind it and what is left unread
// (see get_check.hpp). The inputs are shared out among a thread per
// processor; a difference aborts the process with a message.
//
//   get_exhaustive_check [longest]      (default 5 characters)
//
// The alphabet: the digits 0 (leading zeros), 1 and 7 (bases 1, 7, 11, 17
// and more), 8 and 9 (digits at and above a base); the based digits A, F, a,
// f and the letter G beyond them; the marks # : _ E e + -; a letter x; and
// blank, HT, CR, LF and FF, which separate, end lines and pages or end a
// token.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "get_check.hpp"

namespace {

constexpr std::string_view Alphabet = "01789AFafG#:_Ee+-x \t\r\n\f";

// Checks the inputs of `length` characters numbered `first`, `first` +
// `step` and so on, counting in the alphabet with the first character as
// the lowest place.
void Check_Inputs(std::size_t length, unsigned long long count, unsigned long long first,
                  unsigned long long step) {
  std::string input(length, Alphabet[0]);
  // One stream over the input's own characters, rewound for each input.
  std::FILE* stream = fmemopen(input.data(), length, "r");
  if (stream == nullptr) {
    std::perror("fmemopen");
    std::abort();
  }
  for (unsigned long long number = first; number < count; number += step) {
    for (unsigned long long rest = number; char& c : input) {
      c = Alphabet[rest % Alphabet.size()];
      rest /= Alphabet.size();
    }
    for (const bool regular_file : {false, true}) {
      std::rewind(stream);
      fuzz::Check_Get(stream, input, regular_file, "memory stream");
    }
  }
  // A stream that was only read loses nothing when its close fails.
  (void)std::fclose(stream);
}

// The longest input, from the whole of `text`: decimal digits only, no sign
// or blank, 0 to Longest_Bound. Anything else is no length.
constexpr int Longest_Bound = 9;
bool Parse_Longest(const char* text, int& longest) {
  const char* const end = text + std::strlen(text);
  int value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc{} || stop != end || *text == '-' || value > Longest_Bound) {
    return false;
  }
  longest = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int longest = 5;
  if (argc > 2 || (argc == 2 && !Parse_Longest(argv[1], longest))) {
    (void)std::fprintf(stderr, "usage: %s [longest input, 0 to %d characters; default 5]\n",
                       argv[0], Longest_Bound);
    return 2;
  }
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  unsigned long long inputs = 0;
  for (std::size_t length = 0; length <= static_cast<std::size_t>(longest); ++length) {
    unsigned long long count = 1;
    for (std::size_t i = 0; i < length; ++i) count *= Alphabet.size();
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back(Check_Inputs, length, count, t, threads);
    }
    workers.clear();  // joins them
    inputs += count;
  }
  std::printf(
      "%llu inputs of up to %d characters over %zu, each read alike by Get and the "
      "reference reader, flagged a regular file and not\n",
      inputs, longest, Alphabet.size());
  return 0;
}
