// SPDX-License-Identifier: MIT
// The process entry: set up the console, answer --help or --version or run
// the dialogue, close, and give the exit status of the ending. An error that
// escapes any of these stages is reported by the last-chance handler, which
// ends the process itself.
#include <cstdlib>

#include "console/close.hpp"
#include "console/console_file.hpp"
#include "console/last_chance_handler.hpp"
#include "console/standard_options.hpp"
#include "dialogue/run_dialogue.hpp"

int main(int argc, char* argv[]) {
  try {
    console::Set_Up();
    if (console::Answer_Standard_Option(argc, argv)) {
      console::Close_All_Files();
      return EXIT_SUCCESS;
    }
    const dialogue::Outcome outcome = dialogue::Run_Dialogue();
    console::Close_All_Files();
    return outcome == dialogue::Outcome::Completed ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const console::Error& unhandled) {
    console::Last_Chance_Handler(unhandled.Occurrence());
  }
}
