// The text of an integer field: the value right-aligned in base 10.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

using Field = int;  // a field width, 0 to Max_Field
inline constexpr Field Max_Field = 255;
inline constexpr Field Default_Width = 11;  // the image of -2147483648
inline constexpr int Default_Base = 10;

// A field of at most Max_Field characters, formed without allocation.
class Integer_Field {
 public:
  // `width` must lie from 0 to Max_Field. Blanks go in front of the image
  // when it is shorter than `width`; a longer image is never cut.
  Integer_Field(std::int32_t value, Field width) noexcept;

  std::string_view Text() const noexcept {
    return {buffer_ + start_, static_cast<std::size_t>(Max_Field - start_)};
  }

 private:
  char buffer_[Max_Field];
  int start_;
};

}  // namespace console
