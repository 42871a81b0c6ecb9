// SPDX-License-Identifier: MIT
// Reading integers from a console file.
#pragma once

#include <cstdint>

#include "console/console_file.hpp"

namespace console {

// Skips blanks and line ends, collects the longest plausible integer token
// and converts it. The character that ends the token stays unread, and a CR
// directly followed by LF is read as that LF. Where the stream can seek, a
// CR that ends the token stays unread in the stream itself, and so does the
// CR of a CR LF: whoever reads the stream next begins with it.
//
// Raises End_Error when the input ends before a token begins, Data_Error when
// the token is not an integer literal or lies outside the 32-bit range (the
// token is consumed either way) and Device_Error when the stream fails.
std::int32_t Get(Console_File& file);
std::int32_t Get();

// Looks at the character behind the value that Get just read, without
// taking it: Data_Error unless it is one that Get passes over before a
// token (a blank, a line end, a page end in a regular file) or the input
// has ended. A Get that follows finds text glued to a value by itself; this
// is for the last value read, behind which no Get would look.
void Check_Value_End(Console_File& file);
void Check_Value_End();

// One character of the file, or EOF, read as Get reads it: a CR directly
// followed by LF comes back as that LF.
int Read_Character(Console_File& file);

}  // namespace console
