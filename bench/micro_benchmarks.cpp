// SPDX-License-Identifier: MIT
// Micro-benchmarks of the integer reader and the integer field, each beside
// the standard library's conversion on the same data.
//
// Every reading benchmark goes through one batch of Batch tokens, separated by
// single blanks, one token per iteration: `Get` reads them from an in-memory
// stream opened once per benchmark and rewound after each batch (the rewind
// is timed, once per Batch tokens); std::from_chars reads the same text
// straight from memory. Each batch's values are summed and checked against
// the values the text was made from, so both sides do the whole work.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "console/console_file.hpp"
#include "console/integer_image.hpp"
#include "console/integer_input.hpp"

namespace {

constexpr std::size_t Batch = 1000;

struct Token_Set {
  std::string text;  // Batch tokens, each followed by one blank
  std::vector<std::int32_t> values;
  std::int64_t sum = 0;
};

// Values of every length and sign: a random 32-bit value shifted right by a
// random count. The generator's sequence is fixed by the standard.
std::vector<std::int32_t> Sample_Values() {
  // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same values in every run, on purpose.
  std::mt19937 generator(20240611);
  std::vector<std::int32_t> values(Batch);
  for (auto& value : values) {
    const auto bits = static_cast<std::int32_t>(generator());
    value = bits >> (generator() % 32);
  }
  values[0] = std::numeric_limits<std::int32_t>::min();
  values[1] = std::numeric_limits<std::int32_t>::max();
  return values;
}

std::uint32_t Magnitude(std::int32_t value) {
  return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

std::string Digits(std::uint32_t number, int base) {
  char digits[40];
  const auto end = std::to_chars(digits, digits + sizeof digits, number, base).ptr;
  std::string text(digits, end);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The token of a value: a minus sign for a negative one, then `body`.
std::string Token(std::int32_t value, const std::string& body) {
  std::string token;
  if (value < 0) token += '-';
  token += body;
  return token;
}

Token_Set Make_Set(const std::vector<std::int32_t>& values, auto&& token_of) {
  Token_Set set;
  set.values = values;
  for (std::size_t index = 0; index < values.size(); ++index) {
    set.text += token_of(index, values[index]);
    set.text += ' ';
    set.sum += values[index];
  }
  return set;
}

// Plain decimal: -2147483648, 0, 7, 1234567 ...
const Token_Set& Decimal() {
  static const Token_Set set = Make_Set(Sample_Values(), [](std::size_t, std::int32_t value) {
    return Token(value, Digits(Magnitude(value), 10));
  });
  return set;
}

// Based, bases 2, 8 and 16 in turn: 16#FF#, -2#101#, 8#777# ...
const Token_Set& Based() {
  static const Token_Set set = Make_Set(Sample_Values(), [](std::size_t index, std::int32_t value) {
    constexpr int Bases[] = {2, 8, 16};
    const int base = Bases[index % 3];
    return Token(value, std::to_string(base) + '#' + Digits(Magnitude(value), base) + '#');
  });
  return set;
}

// Decimal with an exponent: 12E3, -7E0, 41E5 ...
const Token_Set& Exponent() {
  static const Token_Set set = [] {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same values in every run, on purpose.
    std::mt19937 generator(20240612);
    std::vector<std::int32_t> values(Batch);
    std::vector<std::string> tokens(Batch);
    for (std::size_t index = 0; index < Batch; ++index) {
      const unsigned exponent = generator() % 7;
      std::uint32_t scale = 1;
      for (unsigned count = 0; count < exponent; ++count) scale *= 10;
      const std::uint32_t mantissa = generator() % (0x7FFFFFFFu / scale + 1);
      const bool negative = generator() % 2 == 1;
      const auto magnitude = static_cast<std::int32_t>(mantissa * scale);
      values[index] = negative ? -magnitude : magnitude;
      tokens[index] = Token(values[index], Digits(mantissa, 10) + 'E' + std::to_string(exponent));
    }
    return Make_Set(values, [&](std::size_t index, std::int32_t) { return tokens[index]; });
  }();
  return set;
}

void Count(benchmark::State& state, const Token_Set& set) {
  state.SetItemsProcessed(state.iterations());
  const auto bytes_per_token = static_cast<double>(set.text.size()) / Batch;
  state.SetBytesProcessed(
      static_cast<std::int64_t>(static_cast<double>(state.iterations()) * bytes_per_token));
}

void Get_Token(benchmark::State& state, const Token_Set& set) {
  std::string text = set.text;
  std::FILE* const stream = fmemopen(text.data(), text.size(), "r");
  if (stream == nullptr) {
    state.SkipWithError("fmemopen failed");
    return;
  }
  console::Console_File file;
  console::Bind(file, stream, console::File_Mode::In_File);
  std::size_t left = Batch;
  std::int64_t sum = 0;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's loop, `_` unread.
  for (auto _ : state) {
    sum += console::Get(file);
    if (--left == 0) {
      if (sum != set.sum) {
        state.SkipWithError("Get read other values than were written");
        break;
      }
      std::rewind(stream);
      left = Batch;
      sum = 0;
    }
  }
  (void)std::fclose(stream);
  Count(state, set);
}

// The yardstick's parts: each reads from `p` up to the blank behind the token.
bool Sign(const char*& p) {
  if (*p != '-') return false;
  ++p;
  return true;
}

std::int64_t Signed(bool negative, std::uint64_t magnitude) {
  return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

std::int64_t From_Chars_Decimal(const char*& p, const char* end) {
  std::int32_t value = 0;
  p = std::from_chars(p, end, value).ptr;
  return value;
}

std::int64_t From_Chars_Based(const char*& p, const char* end) {
  const bool negative = Sign(p);
  int base = 0;
  p = std::from_chars(p, end, base).ptr + 1;  // the opening '#'
  std::uint32_t magnitude = 0;
  p = std::from_chars(p, end, magnitude, base).ptr + 1;  // the closing '#'
  return Signed(negative, magnitude);
}

std::int64_t From_Chars_Exponent(const char*& p, const char* end) {
  const bool negative = Sign(p);
  std::uint64_t magnitude = 0;
  p = std::from_chars(p, end, magnitude).ptr + 1;  // the 'E'
  unsigned exponent = 0;
  p = std::from_chars(p, end, exponent).ptr;
  for (; exponent != 0 && magnitude <= 0x80000000u; --exponent) magnitude *= 10;
  return Signed(negative, magnitude);
}

template <std::int64_t (*Convert)(const char*&, const char*)>
void From_Chars(benchmark::State& state, const Token_Set& set) {
  const char* const begin = set.text.data();
  const char* const end = begin + set.text.size();
  const char* p = begin;
  std::size_t left = Batch;
  std::int64_t sum = 0;
  for (auto _ : state) {
    sum += Convert(p, end);
    ++p;  // the blank
    if (--left == 0) {
      if (sum != set.sum) {
        state.SkipWithError("from_chars read other values than were written");
        break;
      }
      p = begin;
      left = Batch;
      sum = 0;
    }
  }
  Count(state, set);
}

// The integer field of width 11, and std::to_chars padded to the same field.
void To_Chars_Field(std::int32_t value, char (&field)[console::Default_Width]) {
  char digits[console::Default_Width];
  const auto length =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  std::memset(field, ' ', sizeof field - length);
  std::memcpy(field + sizeof field - length, digits, length);
}

bool Fields_Agree(benchmark::State& state) {
  for (const auto value : Decimal().values) {
    char field[console::Default_Width];
    To_Chars_Field(value, field);
    if (console::Integer_Field(value, console::Default_Width).Text() !=
        std::string_view(field, sizeof field)) {
      state.SkipWithError("Integer_Field and to_chars differ");
      return false;
    }
  }
  return true;
}

void Integer_Field_11(benchmark::State& state) {
  if (!Fields_Agree(state)) return;
  const auto& values = Decimal().values;
  std::size_t index = 0;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's loop, `_` unread.
  for (auto _ : state) {
    const console::Integer_Field field(values[index], console::Default_Width);
    const std::string_view text = field.Text();
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(text.size());
    benchmark::ClobberMemory();
    if (++index == values.size()) index = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void To_Chars_Field_11(benchmark::State& state) {
  if (!Fields_Agree(state)) return;
  const auto& values = Decimal().values;
  std::size_t index = 0;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's loop, `_` unread.
  for (auto _ : state) {
    char field[console::Default_Width];
    To_Chars_Field(values[index], field);
    benchmark::DoNotOptimize(field);
    benchmark::ClobberMemory();
    if (++index == values.size()) index = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void To_Chars_Unpadded(benchmark::State& state) {
  const auto& values = Decimal().values;
  std::size_t index = 0;
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the library's loop, `_` unread.
  for (auto _ : state) {
    char digits[console::Default_Width];
    const auto end = std::to_chars(digits, digits + sizeof digits, values[index]).ptr;
    benchmark::DoNotOptimize(digits);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    if (++index == values.size()) index = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// Registered by name before the benchmark library's main runs. A registration
// that throws ends the program before it measures anything, as it should.
// NOLINTNEXTLINE(cert-err58-cpp): as said above.
const bool Registered = [] {
  benchmark::RegisterBenchmark("Get/decimal", Get_Token, Decimal());
  benchmark::RegisterBenchmark("from_chars/decimal", From_Chars<From_Chars_Decimal>, Decimal());
  benchmark::RegisterBenchmark("Get/based", Get_Token, Based());
  benchmark::RegisterBenchmark("from_chars/based", From_Chars<From_Chars_Based>, Based());
  benchmark::RegisterBenchmark("Get/exponent", Get_Token, Exponent());
  benchmark::RegisterBenchmark("from_chars/exponent", From_Chars<From_Chars_Exponent>, Exponent());
  benchmark::RegisterBenchmark("Integer_Field/width_11", Integer_Field_11);
  benchmark::RegisterBenchmark("to_chars/width_11", To_Chars_Field_11);
  benchmark::RegisterBenchmark("to_chars/unpadded", To_Chars_Unpadded);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
