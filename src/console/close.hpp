// SPDX-License-Identifier: MIT
// The end-of-run close of the console files.
#pragma once

#include "console/console_file.hpp"

namespace console {

// Ends the file's unfinished output line with one LF, counted as New_Line
// counts it; does nothing for an input file or at the start of a line.
void Terminate_Line(Console_File& file);

// The end-of-run close. Leaves a regular file read as input where this
// program's reading stopped, for whoever reads the same file next, then takes
// each file off the list of open files, from its front, after ending its
// unfinished line. When that LF cannot be written the close stops there and
// raises Program_Error with the message of the failed write. Otherwise, when
// the input file's position could not be handed over, it raises Device_Error
// naming the step that failed and the system's reason, once every line is
// ended. The streams themselves stay open. A second call does nothing.
void Close_All_Files();

}  // namespace console
