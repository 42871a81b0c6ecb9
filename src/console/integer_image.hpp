// SPDX-License-Identifier: MIT
// The text of an integer field: the value right-aligned in base 10.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace console {

using Field = int;                          // a field width, 0 or more
inline constexpr Field Fixed_Field = 255;   // the widest field formed without the heap
inline constexpr Field Default_Width = 11;  // the image of -2147483648
inline constexpr int Default_Base = 10;

// A type that would pass for an integer value, a width or a count without a
// cast, and so without a word of warning, though it is not the std::int32_t
// (Field, int) asked for: a character, a bool, any other integer or floating
// type, an unscoped enumeration. The operations that take a value, a width or
// a count refuse such an argument at compile time, so that Put('x') cannot
// write "        120"; a caller that means the number converts it itself.
template <typename T>
concept Silently_Converted = (std::is_arithmetic_v<T> ||
                              std::is_enum_v<T>)&&!std::same_as<T, std::int32_t>;
static_assert(std::same_as<Field, std::int32_t>);

// A field of any width. Up to Fixed_Field characters it is formed in the
// object itself, without allocation; a wider one takes memory of its own.
class Integer_Field {
 public:
  // Blanks go in front of the image when it is shorter than `width`; a
  // longer image is never cut. A width below 0 counts as 0. Raises
  // Storage_Error ("heap exhausted") when a field wider than Fixed_Field
  // finds no memory.
  Integer_Field(std::int32_t value, Field width);
  template <typename Value, typename Width>
  requires Silently_Converted<Value> || Silently_Converted<Width> Integer_Field(Value, Width)
  = delete;
  Integer_Field(const Integer_Field&) = delete;
  Integer_Field& operator=(const Integer_Field&) = delete;

  std::string_view Text() const noexcept { return text_; }

 private:
  char fixed_[Fixed_Field];
  std::unique_ptr<char[]> wide_;
  std::string_view text_;
};

}  // namespace console
