// The 64-bit and the 32-bit registry views, as the 64-bit build and the
// 32-bit build under WOW64 must both see them; and a value of an unexpected
// type, which must not end the report. The keys are made by the test in the
// prefix's registry and removed on every path.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/test_support.h"
#include "platform/platform.h"
#include "platform/windows/identity/identity_windows.h"
#include "platform/windows/wine_tools.h"
#include "report/export_report.h"
#include "report/section_table.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// Writes uninstall keys and Run values into a chosen registry view of HKEY_LOCAL_MACHINE, then
// looks for them in the native platform's software lists and in an exported report. TestKey and
// TestRunValue take their writes back when destroyed, so they have to live until the reading is
// done. The last test writes nothing: it compares the operating system's names with the version
// key.
const std::wstring kUninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::wstring kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A key of HKEY_LOCAL_MACHINE in one view, deleted with the object.
class TestKey {
 public:
  // The view flag goes into the access mask, which is what selects the 64-bit or the 32-bit tree.
  // A failure leaves key_ null; the setters do not look at that, so a test asks ok() before it
  // writes.
  TestKey(const std::wstring& path, REGSAM view) : path_(path), view_(view) {
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
    }
  }
  ~TestKey() {
    if (key_ == nullptr) return;
    RegCloseKey(key_);
    // Deletion goes by path and not by handle, so it needs the view flag again: without it a
    // 32-bit build would look in its own redirected tree and leave the 64-bit key behind.
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), view_, 0);
  }
  // A copy would close the same handle and delete the same key a second time.
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;
  bool ok() const { return key_ != nullptr; }
  void SetText(const std::wstring& name, const std::wstring& text) const {
    // The size is in bytes and takes in the terminating NUL, as REG_SZ data should: "AB" is
    // written as (2 + 1) * 2 = 6 bytes.
    RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void SetNumber(const std::wstring& name, DWORD number) const {
    RegSetValueExW(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  }
  void SetBinary(const std::wstring& name) const {
    const BYTE bytes[] = {1, 2, 3};
    RegSetValueExW(key_, name.c_str(), 0, REG_BINARY, bytes, sizeof bytes);
  }

 private:
  std::wstring path_;
  REGSAM view_;
  HKEY key_ = nullptr;
};

// A value of the Run key of one view, removed with the object.
class TestRunValue {
 public:
  // The Run key is created when the prefix has none, and its handle is closed again at once. Only
  // the value belongs to this object; the key itself stays, since other entries may live in it.
  TestRunValue(REGSAM view, const std::wstring& name, bool binary = false) : view_(view), name_(name) {
    HKEY run = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRun.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &run,
                        nullptr) != ERROR_SUCCESS) {
      return;
    }
    const std::wstring command = L"C:\\probe\\" + name + L".exe";
    const BYTE bytes[] = {1, 2, 3};
    // ok_ turns true only when the value itself was written, not when the key merely opened.
    ok_ = (binary ? RegSetValueExW(run, name.c_str(), 0, REG_BINARY, bytes, sizeof bytes)
                  : RegSetValueExW(run, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)))) == ERROR_SUCCESS;
    RegCloseKey(run);
  }
  ~TestRunValue() {
    HKEY run = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRun.c_str(), 0, KEY_SET_VALUE | view_, &run) != ERROR_SUCCESS) return;
    // If the constructor wrote nothing, there is no such value and the call just returns an error,
    // which nobody needs.
    RegDeleteValueW(run, name_.c_str());
    RegCloseKey(run);
  }
  TestRunValue(const TestRunValue&) = delete;
  TestRunValue& operator=(const TestRunValue&) = delete;
  bool ok() const { return ok_; }

 private:
  REGSAM view_;
  std::wstring name_;
  bool ok_ = false;
};

// The whole name is compared, so applications the prefix already has do not disturb the result.
bool HasApp(const std::vector<InstalledApp>& apps, const std::string& name) {
  return std::any_of(apps.begin(), apps.end(), [&name](const InstalledApp& app) { return app.name == name; });
}

bool HasRun(const std::vector<AutoRunEntry>& runs, const std::string& name) {
  return std::any_of(runs.begin(), runs.end(), [&name](const AutoRunEntry& run) { return run.name == name; });
}

class RegistryViewsTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so no key is written outside a Wine prefix.
  // The members below are built earlier, so the platform object exists even for a skipped test.
  void SetUp() override {
    if (!testing::WinePrefixFolder()) GTEST_SKIP() << "these tests write to a Wine prefix's registry";
    if (!WindowsIs64BitOS()) GTEST_SKIP() << "a 32-bit Windows has one registry view";
  }
  // The process id keeps the keys of two test processes running at the same time apart.
  const std::wstring tag_ = std::to_wstring(GetCurrentProcessId());
  std::unique_ptr<Platform> native_ = MakeNativePlatform();
};

// One application and one Run value go into each view. Applications must come back in separate
// lists, one for each view, while the Run values of both views must come back in a single list.
TEST_F(RegistryViewsTest, MachineAppsFromTheSixtyFourBitViewAndRunsFromBoth) {
  const TestKey app64(kUninstall + L"KorvaneView64-" + tag_, KEY_WOW64_64KEY);
  const TestKey app32(kUninstall + L"KorvaneView32-" + tag_, KEY_WOW64_32KEY);
  const TestRunValue run64(KEY_WOW64_64KEY, L"KorvaneRun64-" + tag_);
  const TestRunValue run32(KEY_WOW64_32KEY, L"KorvaneRun32-" + tag_);
  ASSERT_TRUE(app64.ok() && app32.ok() && run64.ok() && run32.ok());
  app64.SetText(L"DisplayName", L"Korvane view test 64 " + tag_);
  app32.SetText(L"DisplayName", L"Korvane view test 32 " + tag_);
  const std::string name64 = "Korvane view test 64 " + WideToUtf8(tag_);
  const std::string name32 = "Korvane view test 32 " + WideToUtf8(tag_);

  const std::vector<InstalledApp> machine = native_->software->MachineApps();
  EXPECT_TRUE(HasApp(machine, name64)) << "a 64-bit application is the machine's, in both builds";
  // This catches a 32-bit build that opens the key without a view flag: it would be redirected and
  // list the 32-bit entry as the machine's.
  EXPECT_FALSE(HasApp(machine, name32)) << "a 32-bit one has its own list";
  const std::vector<InstalledApp> wow64 = native_->software->Wow64Apps();
  EXPECT_TRUE(HasApp(wow64, name32));
  EXPECT_FALSE(HasApp(wow64, name64));

  const std::vector<AutoRunEntry> runs = native_->software->MachineRuns();
  EXPECT_TRUE(HasRun(runs, "KorvaneRun64-" + WideToUtf8(tag_)));
  EXPECT_TRUE(HasRun(runs, "KorvaneRun32-" + WideToUtf8(tag_))) << "Windows runs the 32-bit view's entries too";
}

// A REG_DWORD version and a REG_BINARY command stand where text is expected. Each must be printed
// as empty and leave exactly one remark, and the report must go on to the next section.
TEST_F(RegistryViewsTest, ValueOfAnotherTypeReadsAsUnknownAndTheReportGoesOn) {
  const TestKey app(kUninstall + L"KorvaneOdd-" + tag_, KEY_WOW64_64KEY);
  const TestRunValue run(KEY_WOW64_64KEY, L"KorvaneOddRun-" + tag_, /*binary=*/true);
  ASSERT_TRUE(app.ok() && run.ok());
  app.SetText(L"DisplayName", L"Korvane odd version " + tag_);
  app.SetNumber(L"DisplayVersion", 7);

  ExportOptions options;
  const auto& sections = ReportSections();
  // Sections are chosen by their index in the table, looked up here by title. The count asserted
  // below stops the test if a title changes, before a missing section could be mistaken for a lost
  // value.
  for (size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].title == "Installed Applications" || sections[i].title == "Machine Auto Runs" ||
        sections[i].title == "User Auto Runs") {
      options.sections.push_back(i);
    }
  }
  ASSERT_EQ(options.sections.size(), 3u);
  testing::ScopedReportEnvironment env;
  testing::RecordingNotifier notifier;
  const std::string text = ExportToText(*native_, notifier, options);
  const std::string tag = WideToUtf8(tag_);
  // The line breaks on both sides pin the whole line: the name, the separating space, then
  // nothing. A version printed as 7 would not match.
  EXPECT_NE(text.find("\r\nKorvane odd version " + tag + " \r\n"), std::string::npos) << "the version's unknown form";
  EXPECT_NE(text.find("\r\nKorvaneOddRun-" + tag + ": \r\n"), std::string::npos) << "the command's unknown form";
  EXPECT_NE(text.find("\r\nUser Auto Runs\r\n"), std::string::npos) << "the sections after it are written";
  // Looks for the name in double quotes, so a remark that merely has it inside a longer word does
  // not count.
  const auto remarks_of = [&notifier](const std::string& name) {
    return std::count_if(notifier.remarks.begin(), notifier.remarks.end(),
                         [&name](const std::string& r) { return r.find("\"" + name + "\"") != std::string::npos; });
  };
  EXPECT_EQ(remarks_of("DisplayVersion"), 1) << ::testing::PrintToString(notifier.remarks);
  EXPECT_EQ(remarks_of("KorvaneOddRun-" + tag), 1) << ::testing::PrintToString(notifier.remarks);
}

TEST_F(RegistryViewsTest, OsNamesOfTheVersionKey) {
  const std::optional<std::string> product =
      testing::RegQuery("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion", "ProductName");
  ASSERT_TRUE(product.has_value());
  const OsVersion version = native_->identity->Version();
  const OsIdentity names = native_->identity->OsNames();
  EXPECT_EQ(names.id, "windows");
  EXPECT_EQ(names.version_id, "10.0." + std::to_string(version.build));
  // rfind from position 0 is a test for a prefix. With build 19045 the release must begin with
  // "10.0.19045."; the final dot keeps a longer build number from passing.
  EXPECT_EQ(names.kernel_release.rfind(names.version_id + ".", 0), 0u) << names.kernel_release;
  EXPECT_EQ(names.pretty_name, ProductNameForBuild(*product, version));
  // The expected machine does not depend on the build of the test, so a 32-bit build under WOW64
  // has to name the system's processor type too.
  EXPECT_EQ(names.machine, "AMD64");
}

}  // namespace
}  // namespace korvane
