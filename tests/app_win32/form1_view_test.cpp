// The window in this process under Wine on a virtual display: its colours in
// a high-contrast theme (counted in pixels), Enter on a focused button, and
// a change of pixels per inch (WM_DPICHANGED).

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <vector>

#include "app/form1_layout.h"
#include "app/win32/form1.h"
#include "app/win32/form1_ids.h"
#include "platform/platform.h"
#include "report/report_environment.h"
#include "screen_capture.h"

namespace korvane::win32 {
namespace {

// Lets the window work for a while, as the program's loop does; stops early
// when `done` holds.
template <typename Done>
void Pump(HWND form, DWORD milliseconds, Done done) {
  const DWORD end = GetTickCount() + milliseconds;
  // The condition is tested between rounds, after the queue has been emptied, not after each
  // message.
  while (GetTickCount() < end && !done()) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // PM_REMOVE has already taken WM_QUIT off the queue, so a later Pump will not see it again.
      if (message.message == WM_QUIT) return;
      // IsDialogMessageW gives the window its dialog keys, such as Enter on a button. What it
      // handles must not be dispatched a second time. An earlier message in the same round may
      // have destroyed the window, hence the IsWindow test.
      if (IsWindow(form) && IsDialogMessageW(form, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(20);
  }
}
void Pump(HWND form, DWORD milliseconds) {
  Pump(form, milliseconds, [] { return false; });
}

// The system colours of a dark contrast theme while it lives.
class DarkTheme {
 public:
  DarkTheme() {
    // The old colours must be saved before SetSysColors replaces them, as the destructor puts
    // these values back.
    for (size_t i = 0; i < kElements.size(); ++i) saved_[i] = GetSysColor(kElements[i]);
    // In the order of kElements: black window, white window text, black button face, yellow button
    // text.
    const std::array<COLORREF, 4> dark{RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0)};
    SetSysColors(static_cast<int>(kElements.size()), kElements.data(), dark.data());
  }
  // System colours belong to the whole desktop session, not to this process, so they are restored
  // even when a failed assertion leaves the test early.
  ~DarkTheme() { SetSysColors(static_cast<int>(kElements.size()), kElements.data(), saved_.data()); }
  DarkTheme(const DarkTheme&) = delete;
  DarkTheme& operator=(const DarkTheme&) = delete;

 private:
  static constexpr std::array<INT, 4> kElements{COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};
  std::array<COLORREF, 4> saved_{};
};

class Form1ViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    InitReportEnvironment();
  }
  // GoogleTest makes a new fixture for each test, so each gets its own platform, which outlives
  // the form declared in the test body.
  std::unique_ptr<Platform> platform_ = MakeNativePlatform();
};

TEST_F(Form1ViewTest, HighContrastThemeGivesSystemColoursAndVisibleCaptions) {
  const DarkTheme theme;
  // The dark system colours hold in both passes and only the callback's answer changes. With false
  // the window must keep its own white although the system's window colour is black.
  for (const bool high_contrast : {false, true}) {
    TForm1 form(GetModuleHandleW(nullptr), *platform_, [high_contrast] { return high_contrast; });
    form.Show(SW_SHOWNORMAL);
    EnumThreadWindows(GetCurrentThreadId(), &SilenceTooltip, 0);
    Pump(form.Handle(), 800);
    // The five option boxes, from the top of the first to the bottom of the
    // last, in screen pixels.
    RECT first{};
    RECT last{};
    GetWindowRect(GetDlgItem(form.Handle(), OptionBoxId(OptionBox::chk3)), &first);
    GetWindowRect(GetDlgItem(form.Handle(), OptionBoxId(OptionBox::chk4)), &last);
    const std::vector<COLORREF> pixels = ScreenPixels(RECT{first.left, first.top, first.right, last.bottom});
    size_t white = 0;
    size_t black = 0;
    for (const COLORREF pixel : pixels) {
      // Only exact matches count, so the blended edge pixels of smoothed text add to neither sum.
      white += pixel == RGB(0xFF, 0xFF, 0xFF);
      black += pixel == RGB(0, 0, 0);
    }
    SCOPED_TRACE(high_contrast ? "high contrast" : "normal");
    if (high_contrast) {
      // Multiplying first matters in whole numbers: 50000 pixels give a limit of 40000, while 8 /
      // 10 alone would be 0.
      EXPECT_GT(black, pixels.size() * 8 / 10) << "the theme's window colour behind the boxes";
      EXPECT_GT(white, 100u) << "the captions in the theme's text colour";
    } else {
      EXPECT_GT(white, pixels.size() * 7 / 10) << "the window's own white";
    }
  }
}

TEST_F(Form1ViewTest, EnterPressesTheFocusedButton) {
  TForm1 form(GetModuleHandleW(nullptr), *platform_);
  form.Show(SW_SHOWNORMAL);
  const HWND window = form.Handle();
  const HWND exit_button = GetDlgItem(window, kBtn3Id);
  SetFocus(exit_button);
  Pump(window, 200);
  ASSERT_EQ(GetFocus(), exit_button);
  // Posted rather than sent, so that the key passes through the queue and IsDialogMessageW in
  // Pump. A sent message would go straight to the button's window procedure.
  PostMessageW(exit_button, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(exit_button, WM_KEYUP, VK_RETURN, 0xC0000001);
  // Ends as soon as the window is gone; the five seconds are only the upper limit.
  Pump(window, 5000, [window] { return !IsWindow(window); });
  EXPECT_FALSE(IsWindow(window)) << "Enter on \"Exit\" closes the window";
}

TEST_F(Form1ViewTest, NewDpiScalesFontsAndPlaces) {
  TForm1 form(GetModuleHandleW(nullptr), *platform_);
  form.Show(SW_SHOWNORMAL);
  const HWND window = form.Handle();
  Pump(window, 200);
  RECT suggested{10, 20, 500, 500};
  // 144 pixels per inch is one and a half times the base of 96. SendMessageW returns only after
  // the message is handled, so the pointer to the local rectangle stays valid long enough.
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  Pump(window, 200);
  RECT client{};
  GetClientRect(window, &client);
  // The client size follows the form's layout, not the size of the suggested rectangle. MulDiv
  // rounds to the nearest whole number: 101 would become 152, from 151.5.
  EXPECT_EQ(client.right, MulDiv(kForm1ClientWidth, 144, 96));
  EXPECT_EQ(client.bottom, MulDiv(kForm1ClientHeight, 144, 96));
  RECT button{};
  GetWindowRect(GetDlgItem(window, kBtn1Id), &button);
  // GetWindowRect gives screen coordinates, so the width is taken as a difference and does not
  // depend on where the window stands.
  EXPECT_EQ(button.right - button.left, MulDiv(kBtn1Layout.width, 144, 96));
  RECT frame{};
  GetWindowRect(window, &frame);
  // The position does come from the suggested rectangle.
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(window, kBtn2Id), WM_GETFONT, 0, 0)), sizeof font, &font);
  // A negative lfHeight asks for the height of the characters without the internal leading. A font
  // of 13 pixels would give -20 here.
  EXPECT_EQ(font.lfHeight, -MulDiv(kForm1FontPixels, 144, 96));
}

}  // namespace
}  // namespace korvane::win32
