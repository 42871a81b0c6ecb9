// SPDX-License-Identifier: MIT
// Writing text, line ends and integer fields to a console file.
//
// Every operation raises Device_Error when the stream takes less than it was
// given, its message the operation and the system's reason. The forms
// without a file write to standard output.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console_file.hpp"
#include "console/integer_image.hpp"

namespace console {

// The text as one write request; an empty text writes nothing.
void Put(Console_File& file, std::string_view text);
void Put(std::string_view text);

// The text and one LF, as one write request for a text of at most
// Max_Joined_Line characters and as two for a longer one.
inline constexpr std::size_t Max_Joined_Line = 512;
void Put_Line(Console_File& file, std::string_view text);
void Put_Line(std::string_view text);

// `spacing` LFs, one write each; Constraint_Error for a spacing below 1.
void New_Line(Console_File& file, int spacing = 1);
void New_Line(int spacing = 1);
template <Silently_Converted Spacing>
void New_Line(Console_File& file, Spacing spacing) = delete;
template <Silently_Converted Spacing>
void New_Line(Spacing spacing) = delete;

// The value as one field of `width` characters, one write request;
// Constraint_Error for a width below 0, and Storage_Error when a field wider
// than Fixed_Field finds no memory. Only a std::int32_t is a value and only a
// Field a width: a char, a bool or any other arithmetic type is refused at
// compile time (Silently_Converted).
void Put(Console_File& file, std::int32_t value, Field width = Default_Width);
void Put(std::int32_t value, Field width = Default_Width);
template <typename Value, typename Width = Field>
requires Silently_Converted<Value> || Silently_Converted<Width>
void Put(Console_File& file, Value value, Width width = Default_Width) = delete;
template <typename Value, typename Width = Field>
requires Silently_Converted<Value> || Silently_Converted<Width>
void Put(Value value, Width width = Default_Width) = delete;

}  // namespace console
