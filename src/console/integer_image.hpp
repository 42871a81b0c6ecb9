// SPDX-License-Identifier: MIT
// The text of an integer field: the value right-aligned in base 10.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace console {

using Field = int;                          // a field width, 0 or more
inline constexpr Field Fixed_Field = 255;   // the widest field formed without the heap
inline constexpr Field Default_Width = 11;  // the image of -2147483648
inline constexpr int Default_Base = 10;

// A field of any width. Up to Fixed_Field characters it is formed in the
// object itself, without allocation; a wider one takes memory of its own.
class Integer_Field {
 public:
  // Blanks go in front of the image when it is shorter than `width`; a
  // longer image is never cut. A width below 0 counts as 0. Raises
  // Storage_Error ("heap exhausted") when a field wider than Fixed_Field
  // finds no memory.
  Integer_Field(std::int32_t value, Field width);
  Integer_Field(const Integer_Field&) = delete;
  Integer_Field& operator=(const Integer_Field&) = delete;

  std::string_view Text() const noexcept { return text_; }

 private:
  char fixed_[Fixed_Field];
  std::unique_ptr<char[]> wide_;
  std::string_view text_;
};

}  // namespace console
