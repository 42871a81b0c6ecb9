// SPDX-License-Identifier: MIT
#include "console/close.hpp"

#include "console/errors.hpp"
#include "console/platform.hpp"
#include "console/text_output.hpp"

namespace console {
namespace {

bool Close_Has_Run = false;

// The character behind the last token read is the first that the next
// reader of a shared input file gets.
void Hand_Over_Input(const Console_File& file) noexcept {
  if (file.Mode == File_Mode::In_File && file.Is_Regular_File) {
    platform::Hand_Over_Position(file.Stream);
  }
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
  // same.
  for (const Console_File* file = Open_Files; file != nullptr; file = file->Next_Open) {
    Hand_Over_Input(*file);
  }
  while (Open_Files != nullptr) {
    try {
      Terminate_Line(*Open_Files);
    } catch (const Device_Error& failure) {
      throw Program_Error(failure.Occurrence().Message());
    }
    Open_Files = Open_Files->Next_Open;
  }
}

}  // namespace console
