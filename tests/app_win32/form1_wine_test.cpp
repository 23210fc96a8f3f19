// korvane.exe as the user meets it: started in a folder of its own, its
// boxes and buttons clicked from outside with BM_CLICK, and what it leaves in
// the registry and the folder checked. Runs under Wine with a virtual display.

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/win32/form1_ids.h"
#include "app/win32/registry_option_store.h"

namespace korvane::win32 {
namespace {

using namespace std::chrono_literals;

constexpr UINT kReplyTimeoutMs = 10000;

// Polls until the condition holds or the time is up; the last answer.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// A window of another process answers WM_GETTEXT across the border.
std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                      &ignored);
  return text;
}

std::wstring StoredOption(const wchar_t* name) {
  wchar_t text[64] = {};
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_CURRENT_USER, kOptionKeyPath, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
    return L"(missing)";
  }
  return text;
}

void StoreRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kOptionKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(key);
}

void StoreText(const wchar_t* name, const std::wstring& text) {
  StoreRaw(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The five stored texts, a new user's defaults unless set.
struct StoredOptions {
  std::wstring HTMLCopy = L"False";
  std::wstring AutoOpen = L"False";
  std::wstring AutoSave = L"True";
  std::wstring PopUp = L"False";
  std::wstring Attach = L"False";
};

void StoreOptions(const StoredOptions& options) {
  StoreText(L"HTMLCopy", options.HTMLCopy);
  StoreText(L"AutoOpen", options.AutoOpen);
  StoreText(L"AutoSave", options.AutoSave);
  StoreText(L"PopUp", options.PopUp);
  StoreText(L"Attach", options.Attach);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct Search {
  DWORD pid;
  const wchar_t* window_class;
  const wchar_t* caption;  // any when null
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search.pid || ClassOf(window) != search.window_class) return TRUE;
  if (search.caption != nullptr && TextOf(window) != search.caption) return TRUE;
  search.found = window;
  return FALSE;
}

// One korvane.exe process with its own current folder.
class RunningKorvane {
 public:
  RunningKorvane() {
    folder_ = std::filesystem::temp_directory_path() /
              ("korvane-window-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()));
    std::filesystem::create_directories(folder_);
    std::wstring command = L"\"" + std::wstring(KORVANE_WIN32_EXE) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.wstring().c_str(),
                        &startup, &process_)) {
      ADD_FAILURE() << "korvane.exe did not start: error " << GetLastError();
    }
  }
  ~RunningKorvane() {
    if (process_.hProcess != nullptr) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        if (form_ != nullptr) PostMessageW(form_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 10000) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
      }
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& Folder() const { return folder_; }
  HANDLE Process() const { return process_.hProcess; }

  // The process's top-level window of that class (and caption, when one is
  // given), visible or not.
  HWND FindTopWindow(const wchar_t* window_class, const wchar_t* caption = nullptr) const {
    Search search{process_.dwProcessId, window_class, caption, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  // Waits for the main window to be shown.
  bool WaitForForm() {
    return WaitFor(
        [&] {
          form_ = FindTopWindow(kForm1ClassName);
          return form_ != nullptr && IsWindowVisible(form_);
        },
        60s);
  }

  // The text of a message box of the process (captioned "Korvane 1.0"), or
  // nothing when none is open.
  std::wstring MessageBoxText() const {
    const HWND box = FindTopWindow(L"#32770", L"Korvane 1.0");
    return box != nullptr ? TextOf(GetDlgItem(box, 0xFFFF)) : std::wstring();
  }
  void CloseMessageBox() const {
    if (const HWND box = FindTopWindow(L"#32770", L"Korvane 1.0")) PostMessageW(box, WM_COMMAND, IDOK, 0);
  }

  HWND Control(int id) const { return GetDlgItem(form_, id); }
  bool IsChecked(OptionBox box) const {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(Control(OptionBoxId(box)), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &state);
    return state == BST_CHECKED;
  }
  // A box's click handler only writes its option: wait for it to finish.
  void ClickBox(OptionBox box) const {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(Control(OptionBoxId(box)), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &ignored);
  }
  // A button's handler may run long or open a box: do not wait for it.
  void ClickButton(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }

  // SB_GETTEXT fills a buffer in the status bar's own process: lend it one
  // there and copy the text back. A simple status bar answers for part 0.
  std::wstring StatusText() const {
    constexpr size_t kChars = 512;
    void* remote =
        VirtualAllocEx(process_.hProcess, nullptr, kChars * sizeof(wchar_t), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr) return L"(no buffer)";
    DWORD_PTR ignored = 0;
    std::wstring text(kChars, L'\0');
    SIZE_T copied = 0;
    if (SendMessageTimeoutW(Control(kStsbr1Id), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                            kReplyTimeoutMs, &ignored) != 0) {
      ReadProcessMemory(process_.hProcess, remote, text.data(), kChars * sizeof(wchar_t), &copied);
    }
    VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    text.resize(wcsnlen(text.c_str(), kChars - 1));
    return text;
  }

 private:
  std::filesystem::path folder_;
  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
};

std::wstring ComputerName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  GetComputerNameW(name, &size);
  return name;
}

class Form1WineTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kOptionKeyPath); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kOptionKeyPath); }
};

TEST_F(Form1WineTest, FirstStartClicksAndFlushWithHtmlCopy) {
  RunningKorvane korvane;
  ASSERT_TRUE(korvane.WaitForForm()) << "no window; message box " << ::testing::PrintToString(korvane.MessageBoxText());

  // A new user's key with its defaults, shown in the boxes.
  EXPECT_EQ(StoredOption(L"HTMLCopy"), L"False");
  EXPECT_EQ(StoredOption(L"AutoOpen"), L"False");
  EXPECT_EQ(StoredOption(L"AutoSave"), L"True");
  EXPECT_EQ(StoredOption(L"PopUp"), L"False");
  EXPECT_EQ(StoredOption(L"Attach"), L"False");
  EXPECT_TRUE(korvane.IsChecked(OptionBox::chk3));
  for (OptionBox box : {OptionBox::chk1, OptionBox::chk2, OptionBox::chk4, OptionBox::chk5}) {
    EXPECT_FALSE(korvane.IsChecked(box));
  }
  EXPECT_EQ(korvane.StatusText(), L"Ready");

  // Every click stores its box at once.
  korvane.ClickBox(OptionBox::chk1);
  EXPECT_EQ(StoredOption(L"HTMLCopy"), L"True");
  korvane.ClickBox(OptionBox::chk4);
  EXPECT_EQ(StoredOption(L"PopUp"), L"True");
  korvane.ClickBox(OptionBox::chk4);
  EXPECT_EQ(StoredOption(L"PopUp"), L"False");

  korvane.ClickButton(kBtn1Id);
  const bool finished = WaitFor([&] { return korvane.StatusText() == L"Finished!"; }, 180s);
  ASSERT_TRUE(finished) << "status " << ::testing::PrintToString(korvane.StatusText()) << ", message box "
                        << ::testing::PrintToString(korvane.MessageBoxText());

  // Auto save: the current folder, the computer name, ".txt"; CR LF lines.
  const std::filesystem::path report = korvane.Folder() / (ComputerName() + L".txt");
  ASSERT_TRUE(std::filesystem::exists(report)) << report.string();
  const std::string text = ReadWholeFile(report);
  ASSERT_GT(text.size(), 1000u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1) << "a line ends without CR";

  // The HTML copy comes from the timer, about a second after the report.
  const std::filesystem::path copy = korvane.Folder() / (ComputerName() + L".html");
  ASSERT_TRUE(
      WaitFor([&] { return std::filesystem::exists(copy) && std::filesystem::file_size(copy) > text.size(); }, 20s))
      << copy.string();
  const std::string html = ReadWholeFile(copy);
  EXPECT_EQ(html.substr(0, 7), "<pre>\r\n");
  EXPECT_EQ(html.substr(html.size() - 8), "</pre>\r\n");

  // Exit ends the program.
  korvane.ClickButton(kBtn3Id);
  EXPECT_EQ(WaitForSingleObject(korvane.Process(), 20000), WAIT_OBJECT_0);
}

TEST_F(Form1WineTest, StoredValuesAreReadAndTrueOnesRewritten) {
  StoreOptions({.HTMLCopy = L"TRUE", .AutoOpen = L"0", .AutoSave = L"1", .PopUp = L"false", .Attach = L"0"});
  RunningKorvane korvane;
  ASSERT_TRUE(korvane.WaitForForm()) << ::testing::PrintToString(korvane.MessageBoxText());

  EXPECT_TRUE(korvane.IsChecked(OptionBox::chk3));
  EXPECT_TRUE(korvane.IsChecked(OptionBox::chk1));
  EXPECT_FALSE(korvane.IsChecked(OptionBox::chk4));
  EXPECT_FALSE(korvane.IsChecked(OptionBox::chk2));
  EXPECT_FALSE(korvane.IsChecked(OptionBox::chk5));
  EXPECT_EQ(StoredOption(L"AutoSave"), L"True");
  EXPECT_EQ(StoredOption(L"HTMLCopy"), L"True");
  EXPECT_EQ(StoredOption(L"PopUp"), L"false");
  EXPECT_EQ(StoredOption(L"Attach"), L"0");
}

TEST_F(Form1WineTest, NumberValueStopsTheReadingWithTheDataTypeError) {
  StoreOptions({.HTMLCopy = L"True"});
  const DWORD number = 1;
  StoreRaw(L"PopUp", REG_DWORD, &number, sizeof(number));
  RunningKorvane korvane;

  ASSERT_TRUE(WaitFor([&] { return !korvane.MessageBoxText().empty(); }, 60s)) << "no error box";
  // No period after the closing quote, whose code is below the period's.
  EXPECT_EQ(korvane.MessageBoxText(), L"Invalid data type for 'PopUp'");
  korvane.CloseMessageBox();

  // The window still opens: what was read before the bad value holds, the
  // rest stays unchecked and the status bar empty.
  ASSERT_TRUE(korvane.WaitForForm());
  EXPECT_TRUE(korvane.IsChecked(OptionBox::chk3));
  EXPECT_FALSE(korvane.IsChecked(OptionBox::chk1));
  EXPECT_EQ(korvane.StatusText(), L"");
}

// Any process's top-level window of that class whose caption holds the text.
HWND FindAnyWindow(const wchar_t* window_class, const std::wstring& caption_part) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, window_class, nullptr)) != nullptr) {
    if (TextOf(window).find(caption_part) != std::wstring::npos) return window;
  }
  return nullptr;
}

TEST_F(Form1WineTest, AutoOpenShowsTheReportInNotepad) {
  StoreOptions({.AutoOpen = L"True"});
  RunningKorvane korvane;
  ASSERT_TRUE(korvane.WaitForForm()) << ::testing::PrintToString(korvane.MessageBoxText());

  korvane.ClickButton(kBtn1Id);
  ASSERT_TRUE(WaitFor([&] { return korvane.StatusText() == L"Finished!"; }, 180s))
      << ::testing::PrintToString(korvane.MessageBoxText());
  HWND notepad = nullptr;
  const std::wstring report_name = ComputerName() + L".txt";
  EXPECT_TRUE(WaitFor([&] { return (notepad = FindAnyWindow(L"Notepad", report_name)) != nullptr; }, 30s))
      << "no Notepad window showing " << ::testing::PrintToString(report_name);
  if (notepad != nullptr) PostMessageW(notepad, WM_CLOSE, 0, 0);
}

// The file name box of the save dialog: a combo box in the newer dialog, an
// edit box in the older one.
HWND FileNameBox(HWND dialog) {
  for (const int id : {0x47C, 0x480}) {
    if (const HWND box = GetDlgItem(dialog, id)) return box;
  }
  return nullptr;
}

TEST_F(Form1WineTest, SaveDialogThenSavedAtMessage) {
  StoreOptions({.AutoSave = L"False", .PopUp = L"True"});
  RunningKorvane korvane;
  ASSERT_TRUE(korvane.WaitForForm()) << ::testing::PrintToString(korvane.MessageBoxText());

  korvane.ClickButton(kBtn1Id);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = korvane.FindTopWindow(L"#32770", L"Save info")) != nullptr; }, 30s));
  const HWND name_box = FileNameBox(dialog);
  ASSERT_NE(name_box, nullptr);
  // The dialog proposes the bare computer name.
  ASSERT_TRUE(WaitFor([&] { return TextOf(name_box) == ComputerName(); }, 10s)) << TextOf(name_box).size();

  // A name without an extension gets ".txt".
  const std::wstring chosen = (korvane.Folder() / L"chosen report").wstring();
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(name_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(chosen.c_str()), SMTO_ABORTIFHUNG,
                      kReplyTimeoutMs, &ignored);
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);

  // The saved-at message comes before "Finished!".
  ASSERT_TRUE(WaitFor([&] { return !korvane.MessageBoxText().empty(); }, 180s))
      << "status " << ::testing::PrintToString(korvane.StatusText());
  EXPECT_EQ(korvane.MessageBoxText(), L"System Info saved at: " + chosen + L".txt");
  EXPECT_EQ(korvane.StatusText(), L"Running...");
  EXPECT_TRUE(std::filesystem::exists(chosen + L".txt"));
  korvane.CloseMessageBox();
  EXPECT_TRUE(WaitFor([&] { return korvane.StatusText() == L"Finished!"; }, 20s));
}

}  // namespace
}  // namespace korvane::win32
