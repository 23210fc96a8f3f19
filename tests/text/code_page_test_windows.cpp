// Wide text to a code page, through a stand-in for WideCharToMultiByte that
// refuses best-fit flags and default characters for the code pages where
// Windows refuses them (Wine accepts them and would hide the fault).

#include "text/code_page_windows.h"

#include <gtest/gtest.h>

#include "fakes/test_support.h"
#include "text/code_set.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

int calls = 0;

int WINAPI StrictWideCharToMultiByte(UINT code_page, DWORD flags, LPCWCH wide, int size, LPSTR out, int out_size,
                                     LPCCH default_char, LPBOOL used_default) {
  ++calls;
  const bool refusing = code_page == CP_UTF8 || code_page == 65000 || code_page == 54936 || code_page == 52936 ||
                        code_page == 42 || (code_page >= 50220 && code_page <= 50229) ||
                        (code_page >= 57002 && code_page <= 57011);
  if (refusing && (flags != 0 || default_char != nullptr || used_default != nullptr)) {
    SetLastError(code_page == CP_UTF8 ? ERROR_INVALID_PARAMETER : ERROR_INVALID_FLAGS);
    return 0;
  }
  return WideCharToMultiByte(code_page, flags, wide, size, out, out_size, default_char, used_default);
}

TEST(CodePageTest, RefusingCodePagesGetNoFlags) {
  const std::wstring text = L"Caf\u00e9 \u0416";
  const struct {
    UINT code_page;
    std::string bytes;
    bool lossy;
  } cases[] = {
      {CP_UTF8, "Caf\xC3\xA9 \xD0\x96", false},
      {65000, "Caf+AOk- +BBY-", false},  // UTF-7 holds every character too
      {1252, "Caf\xE9 ?", true},         // Ж is not in Western European
      {1251, "Caf? \xC6", true},         // é is not in Cyrillic, and no best fit makes it "e"
  };
  for (const auto& c : cases) {
    calls = 0;
    const CodePageText converted = WideToCodePage(text, c.code_page, &StrictWideCharToMultiByte);
    EXPECT_FALSE(converted.failed) << c.code_page;
    if (c.code_page == 65000) {
      // Where a base-64 run ends with "-" is the encoder's choice: compare
      // what it decodes to.
      EXPECT_EQ(CodePageToWide(65000, converted.bytes), text) << converted.bytes;
    } else {
      EXPECT_EQ(converted.bytes, c.bytes) << c.code_page;
    }
    EXPECT_EQ(converted.lossy, c.lossy) << c.code_page;
    EXPECT_EQ(calls, 2) << c.code_page;
  }
}

int WINAPI FailingWideCharToMultiByte(UINT, DWORD, LPCWCH, int, LPSTR, int, LPCCH, LPBOOL) {
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

TEST(CodePageTest, FailedConversionGivesOneMarkPerCharacter) {
  const CodePageText converted = WideToCodePage(L"abc", 1252, &FailingWideCharToMultiByte);
  EXPECT_TRUE(converted.failed);
  EXPECT_EQ(converted.bytes, "???");
}

TEST(CodePageTest, TheRefusingRanges) {
  for (const UINT code_page : {42u, 50220u, 50229u, 52936u, 54936u, 57002u, 57011u, 65000u, 65001u}) {
    EXPECT_TRUE(CodePageRefusesFlags(code_page)) << code_page;
  }
  for (const UINT code_page : {437u, 850u, 932u, 936u, 1252u, 20127u, 28591u, 50230u, 57012u}) {
    EXPECT_FALSE(CodePageRefusesFlags(code_page)) << code_page;
  }
}

// Under a UTF-8 ANSI code page (an activeCodePage manifest, or the system's
// "Beta: Use Unicode UTF-8" setting) the report's code set keeps every
// character.
TEST(CodePageTest, ReportCodeSetUnderUtf8CodePage) {
  if (GetACP() != CP_UTF8) GTEST_SKIP() << "the process's ANSI code page is " << GetACP() << ", not UTF-8";
  testing::ScopedReportEnvironment env;
  CodeSet::InitFromLocale();
  EXPECT_EQ(CodeSet::Name(), "CP65001");
  EXPECT_EQ(CodeSet::Encode("Caf\xC3\xA9 \xD0\x96"), "Caf\xC3\xA9 \xD0\x96");
  EXPECT_EQ(WideToCodePage(L"Caf\u00e9", CP_ACP).bytes, "Caf\xC3\xA9");
}

}  // namespace
}  // namespace korvane
