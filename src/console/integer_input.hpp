// SPDX-License-Identifier: MIT
// Reading integers from a console file.
#pragma once

#include <cstdint>

#include "console/console_file.hpp"

namespace console {

// Skips blanks and line ends, collects the longest plausible integer token
// and converts it. The character that ends the token stays unread, and a CR
// directly followed by LF is read as that LF.
//
// Raises End_Error when the input ends before a token begins, Data_Error when
// the token is not an integer literal or lies outside the 32-bit range (the
// token is consumed either way) and Device_Error when the stream fails.
std::int32_t Get(Console_File& file);
std::int32_t Get();

// One character of the file, or EOF, read as Get reads it: a CR directly
// followed by LF comes back as that LF.
int Read_Character(Console_File& file);

}  // namespace console
