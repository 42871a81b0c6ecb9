// SPDX-License-Identifier: MIT
#include "console/close.hpp"

#include <cerrno>
#include <string_view>

#include "console/errors.hpp"
#include "console/platform.hpp"
#include "console/stream_failure.hpp"
#include "console/text_output.hpp"

namespace console {
namespace {

bool Close_Has_Run = false;

// A hand-over that failed: the operation, and errno right after it.
struct Hand_Over_Failure {
  std::string_view operation;
  int error_number = 0;
};

// The character behind the last token read is the first that the next
// reader of a shared input file gets. Empty when the hand-over succeeded or
// the file is no input file with a position.
Hand_Over_Failure Hand_Over_Input(const Console_File& file) noexcept {
  if (file.Mode != File_Mode::In_File || !file.Has_Position) return {};
  errno = 0;
  switch (platform::Hand_Over_Position(file.Stream)) {
    case platform::Hand_Over::Done: return {};
    case platform::Hand_Over::Query_Failed: return {"Close: position query failed", errno};
    case platform::Hand_Over::Set_Failed: return {"Close: position set failed", errno};
  }
  return {};
}

}  // namespace

void Terminate_Line(Console_File& file) {
  if (file.Mode == File_Mode::Out_File && file.Col != 1) New_Line(file);
}

void Close_All_Files() {
  if (Close_Has_Run) return;
  Close_Has_Run = true;
  // Input first: a line end that cannot be written ends the close below,
  // and the next reader of a shared input file is owed its place all the
  // same. A failed hand-over is raised once the lines are ended, as the
  // output is owed its line end all the same.
  Hand_Over_Failure hand_over;
  for (const Console_File* file = Open_Files; file != nullptr; file = file->Next_Open) {
    if (const Hand_Over_Failure failure = Hand_Over_Input(*file); !failure.operation.empty()) {
      hand_over = failure;
    }
  }
  while (Open_Files != nullptr) {
    try {
      Terminate_Line(*Open_Files);
    } catch (const Device_Error& failure) {
      throw Program_Error(failure.Occurrence().Message());
    }
    Open_Files = Open_Files->Next_Open;
  }
  if (!hand_over.operation.empty()) Raise_Device_Error(hand_over.operation, hand_over.error_number);
}

}  // namespace console
