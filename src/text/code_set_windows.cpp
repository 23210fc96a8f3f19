// The report's code set on Windows: the active ANSI code page, which may be
// UTF-8. Program text is converted by WideToCodePage.

#include <windows.h>

#include <array>
#include <string>

#include "text/code_page_windows.h"
#include "text/code_set_native.h"
#include "text/wide_text.h"

namespace korvane::code_set_native {
namespace {

struct NamedCodePage {
  const char* name;  // upper case, without "-" and "_"
  UINT code_page;
};

// Names other than "CPnnnn" / "WINDOWSnnnn" that callers use for a code set.
constexpr std::array kNamedCodePages{
    NamedCodePage{"ANSIX3.41968", 20127}, NamedCodePage{"ASCII", 20127},     NamedCodePage{"USASCII", 20127},
    NamedCodePage{"ISO88591", 28591},     NamedCodePage{"ISO88592", 28592},  NamedCodePage{"ISO88595", 28595},
    NamedCodePage{"ISO88597", 28597},     NamedCodePage{"ISO885915", 28605}, NamedCodePage{"KOI8R", 20866},
    NamedCodePage{"UTF8", CP_UTF8},
};

std::string Normalized(const std::string& name) {
  std::string upper;
  for (char c : name) {
    if (c != '-' && c != '_') upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return upper;
}

// The code page a code-set name stands for; the active ANSI code page when
// the name is not known.
UINT CodePageOf(const std::string& name) {
  const std::string upper = Normalized(name);
  for (const NamedCodePage& named : kNamedCodePages) {
    if (upper == named.name) return named.code_page;
  }
  for (const char* prefix : {"CP", "WINDOWS"}) {
    const std::string p(prefix);
    if (upper.size() > p.size() && upper.compare(0, p.size(), p) == 0 &&
        upper.find_first_not_of("0123456789", p.size()) == std::string::npos && upper.size() - p.size() <= 5) {
      return static_cast<UINT>(std::stoul(upper.substr(p.size())));
    }
  }
  return GetACP();
}

}  // namespace

std::string LocaleCodeSetName() { return "CP" + std::to_string(GetACP()); }

std::string FromUtf8(std::string_view utf8, const std::string& code_set) {
  return WideToCodePage(Utf8ToWide(SanitizeUtf8(utf8)), CodePageOf(code_set)).bytes;
}

std::string LocaleTextToUtf8(std::string_view native) { return WideToUtf8(CodePageToWide(CP_ACP, native)); }

}  // namespace korvane::code_set_native
