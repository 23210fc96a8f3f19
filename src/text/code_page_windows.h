#pragma once
// Wide text to the bytes of a Windows code page. Best-fit mapping is off (a
// character the code page lacks becomes "?", never a look-alike) where the
// code page allows it: UTF-8, GB 18030, UTF-7, ISO-2022 and the ISCII pages
// refuse WC_NO_BEST_FIT_CHARS and a default character with
// ERROR_INVALID_PARAMETER or ERROR_INVALID_FLAGS, so they get neither.

#include <windows.h>

#include <string>
#include <string_view>

namespace korvane {

// The signature of WideCharToMultiByte, so that tests can stand in for it.
using WideToMultiByteCall = int(WINAPI*)(UINT, DWORD, LPCWCH, int, LPSTR, int, LPCCH, LPBOOL);

struct CodePageText {
  std::string bytes;
  // Some character was replaced by "?"; false too where the code page cannot
  // tell (those that refuse the default character).
  bool lossy = false;
  // The conversion itself failed; bytes is then one "?" per character.
  bool failed = false;
};

// Whether WideCharToMultiByte refuses flags and a default character for this
// code page (CP_ACP and CP_OEMCP stand for the active ones).
bool CodePageRefusesFlags(UINT code_page);

CodePageText WideToCodePage(std::wstring_view wide, UINT code_page, WideToMultiByteCall convert = &WideCharToMultiByte);

}  // namespace korvane
