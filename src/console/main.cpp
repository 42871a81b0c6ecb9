// SPDX-License-Identifier: MIT
// The process entry, and every ending of the process, read top to bottom:
//
//   1. the run: set up the output, then answer --help or --version, which
//      ask nothing of standard input, or set up the input and run the
//      dialogue; an error that no handler takes ends the run;
//   2. the end-of-run close, after every run, however it ended; a line end
//      that the close cannot write is the error reported, in place of any
//      that ended the run;
//   3. the report of an unhandled error, by the last-chance handler;
//   4. the exit status: 0 after an answered option or a completed dialogue,
//      1 after bad input or an unhandled error.
//
// Every error object is gone before main returns, and the process ends by
// that return alone.
#include <cstdlib>
#include <optional>

#include "console/close.hpp"
#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/last_chance_handler.hpp"
#include "console/standard_options.hpp"
#include "dialogue/run_dialogue.hpp"

namespace {

// Step 1. Returns the exit status of a run that ends by a return.
int Run(int argc, const char* const argv[]) {
  console::Set_Up_Output();
  if (console::Answer_Standard_Option(argc, argv)) return EXIT_SUCCESS;
  console::Set_Up_Input();
  return dialogue::Run_Dialogue() == dialogue::Outcome::Completed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
  int status = EXIT_FAILURE;
  std::optional<console::Occurrence> unhandled;
  try {
    status = Run(argc, argv);
  } catch (const console::Error& error) {
    unhandled = error.Occurrence();
  }

  try {
    console::Close_All_Files();
  } catch (const console::Error& close_failure) {
    unhandled = close_failure.Occurrence();
  }

  if (unhandled) {
    console::Last_Chance_Handler(*unhandled);
    status = EXIT_FAILURE;
  }
  return status;
}
