// SPDX-License-Identifier: MIT
#include "console/close.hpp"

#include "console/errors.hpp"
#include "console/text_output.hpp"

namespace console {
namespace {

bool Close_Has_Run = false;

}  // namespace

void Terminate_Line(Console_File& file) {
  if (file.Mode == File_Mode::Out_File && file.Col != 1) New_Line(file);
}

void Close_All_Files() {
  if (Close_Has_Run) return;
  Close_Has_Run = true;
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
