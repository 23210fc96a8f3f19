// The default report's folder under Wine: started in its own folder, as the
// Start-menu shortcut of an older installer did, the program writes to the
// user's Documents folder; anywhere else it writes where it was started.

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "fakes/test_support.h"
#include "report/output/current_folder.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// Back to the folder the test started in on every path.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const std::wstring& folder) {
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    saved_ = saved;
    ok_ = SetCurrentDirectoryW(folder.c_str()) != 0;
  }
  ~ScopedCurrentFolder() { SetCurrentDirectoryW(saved_.c_str()); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  std::wstring saved_;
  bool ok_ = false;
};

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\'));
}

TEST(ReportFolderWindowsTest, InstallationFolderGivesDocuments) {
  wchar_t documents[MAX_PATH] = {};
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, documents)));
  const std::string in_documents = WideToUtf8(documents) + "\\PC-07.txt";
  {
    const ScopedCurrentFolder here(ProgramFolder());
    ASSERT_TRUE(here.ok());
    EXPECT_EQ(PathInReportFolder("PC-07.txt"), in_documents);
  }
  testing::TempDir elsewhere;
  const ScopedCurrentFolder there(Utf8ToWide(elsewhere.path()));
  ASSERT_TRUE(there.ok());
  EXPECT_EQ(PathInReportFolder("PC-07.txt"), PathInCurrentFolder("PC-07.txt"));
  EXPECT_NE(PathInReportFolder("PC-07.txt"), in_documents);
}

}  // namespace
}  // namespace korvane
