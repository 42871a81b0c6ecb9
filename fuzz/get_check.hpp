// SPDX-License-Identifier: MIT
// Holds Get against the reference reader on one input, for the fuzzer, the
// corpus replay and the exhaustive check alike. Any difference aborts the
// process with a message.
#pragma once

#include <cstdio>
#include <string_view>

namespace fuzz {

// Reads `input` through `stream`, which holds it from its start and stands
// there, with the file's regular-file flag as given (FF ends a page only in
// a regular file), whatever the stream is. Every call of Get is compared
// with the reference: its outcome and the stream's position behind it; and
// at the end what is left unread. The stream must be able to tell its
// position; `source` names it in a message.
void Check_Get(std::FILE* stream, std::string_view input, bool regular_file, const char* source);

// Reads `input` through a memory stream of its own.
void Check_Get_In_Memory(std::string_view input, bool regular_file);

// Reads `input` through a stream that cannot seek, as a pipe cannot, which
// delivers one character at a time: where it stands cannot be compared, the
// outcomes and what is left unread are.
void Check_Get_Unseekable(std::string_view input, bool regular_file);

// Reads `input` through a temporary regular file, flagged as one by the
// file-status query as in the program.
void Check_Get_In_File(std::string_view input);

}  // namespace fuzz
