// Holds Get against the reference reader on one input, for the fuzzer and
// the corpus replay alike. Any difference aborts the process with a message.
#pragma once

#include <string_view>

namespace fuzz {

// Reads `input` through a memory stream: not a regular file, so FF is an
// ordinary character there.
void Check_Get_In_Memory(std::string_view input);

// Reads `input` through a temporary regular file, where FF ends a page.
void Check_Get_In_File(std::string_view input);

}  // namespace fuzz
