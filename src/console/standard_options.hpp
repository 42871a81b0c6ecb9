// SPDX-License-Identifier: MIT
// The two options every program answers: --help and --version.
#pragma once

namespace console {

// When the command line is exactly one argument that asks for help
// ("--help", "-h", and on Windows "/?") or "--version", writes the usage text
// or the version and licence lines to standard output through the console
// services (so a failed write raises Device_Error) and yields true. Any
// other command line writes nothing and yields false.
bool Answer_Standard_Option(int argc, const char* const argv[]);

}  // namespace console
