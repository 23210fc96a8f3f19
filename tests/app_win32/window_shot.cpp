// Captures the main window as it is shown on the screen into a 24-bit BMP:
// korvane_win32_window_shot OUT.bmp. Run it under Wine with a virtual
// display; the options come from the registry as in the program.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "app/win32/form1.h"
#include "platform/platform.h"
#include "report/report_environment.h"

namespace {

// Lets the window paint itself for a while.
void PumpMessages(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(20);
  }
}

BOOL CALLBACK SilenceTooltip(HWND window, LPARAM) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) SendMessageW(window, TTM_ACTIVATE, FALSE, 0);
  return TRUE;
}

bool SaveScreenArea(const RECT& area, const char* path) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as BMP files keep it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const DWORD row = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD image_size = row * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
  file.bfSize = file.bfOffBits + image_size;
  info.bmiHeader.biSizeImage = image_size;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  out.write(static_cast<const char*>(bits), image_size);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvane_win32_window_shot OUT.bmp\n");
    return 2;
  }
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  korvane::InitReportEnvironment();
  const auto platform = korvane::MakeNativePlatform();
  korvane::win32::TForm1 form(GetModuleHandleW(nullptr), *platform);
  form.Show(SW_SHOWNORMAL);
  SetForegroundWindow(form.Handle());
  // The virtual display's pointer rests in its centre, over the window: no
  // tooltip in the picture.
  EnumThreadWindows(GetCurrentThreadId(), &SilenceTooltip, 0);
  PumpMessages(1500);
  RECT area{};
  GetWindowRect(form.Handle(), &area);
  return SaveScreenArea(area, argv[1]) ? 0 : 1;
}
