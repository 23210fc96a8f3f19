#pragma once
// The window class and control identifiers of the main window, which the
// window test uses to find the controls of a running korvane.exe.

#include "app/main_form_view.h"

namespace korvane::win32 {

inline constexpr wchar_t kForm1ClassName[] = L"TForm1";

enum ControlId : int {
  kChk1Id = 101,  // kChk1Id + n is the box OptionBox(n)
  kBtn1Id = 201,
  kBtn2Id,
  kBtn3Id,
  kStsbr1Id = 301,
};

constexpr int OptionBoxId(OptionBox box) { return kChk1Id + static_cast<int>(box); }

}  // namespace korvane::win32
