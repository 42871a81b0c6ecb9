// SPDX-License-Identifier: MIT
// The program's dialogue.
#pragma once

namespace dialogue {

enum class Outcome { Completed, Cut_Short };

// Reads seven integers, keeping them in a sorted list, prints the list and
// says goodbye: Completed. Text that is not an integer ends the dialogue
// early with three lines of its own: Cut_Short. Every other error passes out.
Outcome Run_Dialogue();

}  // namespace dialogue
