/*
 * Converts in two passes of the same call: the first, with no buffer, asks for the byte count, and
 * the second fills a buffer of that size. Both passes must get the same flags and default
 * character, and these are settled beforehand from the code page, because an argument the page
 * refuses makes the whole call fail.
 */
#include "text/code_page_windows.h"

#include <climits>

namespace korvane {
namespace {

struct CodePageRange {
  UINT first;
  UINT last;
};

// The code pages for which the flags must be 0 and the default-character
// arguments null.
constexpr CodePageRange kRefusingCodePages[] = {
    {42, 42},        // symbol
    {50220, 50229},  // ISO-2022 and its kin
    {52936, 52936},  // HZ-GB2312
    {54936, 54936},  // GB 18030
    {57002, 57011},  // ISCII
    {65000, 65001},  // UTF-7, UTF-8
};

}  // namespace

bool CodePageRefusesFlags(UINT code_page) {
  // The table holds real page numbers, so the two placeholders are resolved first: an active code
  // page of 65001 is then found as UTF-8.
  if (code_page == CP_ACP) code_page = GetACP();
  if (code_page == CP_OEMCP) code_page = GetOEMCP();
  for (const CodePageRange& range : kRefusingCodePages) {
    if (code_page >= range.first && code_page <= range.last) return true;
  }
  return false;
}

CodePageText WideToCodePage(std::wstring_view wide, UINT code_page, WideToMultiByteCall convert) {
  CodePageText text;
  if (wide.empty()) return text;
  // The converter takes its length as an int, so a longer text cannot be passed to it.
  if (wide.size() > INT_MAX) {
    text.failed = true;
    return text;
  }
  const int size = static_cast<int>(wide.size());
  const bool plain = CodePageRefusesFlags(code_page);
  const DWORD flags = plain ? 0 : WC_NO_BEST_FIT_CHARS;
  static constexpr char kDefault[] = "?";
  const char* default_char = plain ? nullptr : kDefault;
  BOOL lossy = FALSE;
  BOOL* used_default = plain ? nullptr : &lossy;
  const int needed = convert(code_page, flags, wide.data(), size, nullptr, 0, default_char, used_default);
  if (needed <= 0) {
    text.bytes.assign(wide.size(), '?');
    text.failed = true;
    return text;
  }
  text.bytes.resize(static_cast<size_t>(needed));
  const int written =
      convert(code_page, flags, wide.data(), size, text.bytes.data(), needed, default_char, used_default);
  if (written <= 0) {
    text.bytes.assign(wide.size(), '?');
    text.failed = true;
    return text;
  }
  // The count of the second call decides, so no unwritten bytes stay at the end.
  text.bytes.resize(static_cast<size_t>(written));
  text.lossy = lossy != FALSE;
  return text;
}

}  // namespace korvane
