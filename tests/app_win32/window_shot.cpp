// Captures the main window as it is shown on the screen into a 24-bit BMP:
// korvane_win32_window_shot OUT.bmp. Run it under Wine with a virtual
// display; the options come from the registry as in the program.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "app/win32/form1.h"
#include "screen_capture.h"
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

// A 24-bit BMP of a screen area, its rows from the bottom as BMP files keep
// them.
bool SaveScreenArea(const RECT& area, const char* path) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const std::vector<COLORREF> pixels = korvane::win32::ScreenPixels(area);
  if (pixels.empty()) return false;
  const DWORD row = static_cast<DWORD>((width * 3 + 3) & ~3);
  std::vector<char> image(static_cast<size_t>(row) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    char* out = image.data() + static_cast<size_t>(height - 1 - y) * row;
    for (int x = 0; x < width; ++x) {
      const COLORREF pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      *out++ = static_cast<char>(GetBValue(pixel));
      *out++ = static_cast<char>(GetGValue(pixel));
      *out++ = static_cast<char>(GetRValue(pixel));
    }
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(image.size());
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = file.bfOffBits + header.biSizeImage;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&header), sizeof(header));
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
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
  EnumThreadWindows(GetCurrentThreadId(), &korvane::win32::SilenceTooltip, 0);
  PumpMessages(1500);
  RECT area{};
  GetWindowRect(form.Handle(), &area);
  return SaveScreenArea(area, argv[1]) ? 0 : 1;
}
