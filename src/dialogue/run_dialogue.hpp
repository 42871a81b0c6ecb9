// SPDX-License-Identifier: MIT
// The program's dialogue.
#pragma once

namespace dialogue {

enum class Outcome { Completed, Cut_Short };

// The number of values the dialogue reads. Its opening line names it in
// words of its own, which a test holds against this number.
inline constexpr int Value_Count = 7;

// Reads Value_Count integers, keeping them in a sorted list, prints the list and
// says goodbye: Completed. Text that is not an integer ends the dialogue
// early with three lines of its own: Cut_Short. Every other error passes out.
Outcome Run_Dialogue();

}  // namespace dialogue
