// korvane.exe: the window that writes a report of this computer with one click.

#include <windows.h>
#include <commctrl.h>

#include <exception>

#include <objbase.h>

#include "app/main_form_controller.h"
#include "app/win32/form1.h"
#include "platform/platform.h"
#include "report/report_environment.h"
#include "text/wide_text.h"

namespace {

// COM for the window's thread for the life of the program: the shell's save
// dialog and the SMBIOS query use it.
class ComForThisThread {
 public:
  ComForThisThread() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComForThisThread() {
    if (initialised_) CoUninitialize();
  }
  ComForThisThread(const ComForThisThread&) = delete;
  ComForThisThread& operator=(const ComForThisThread&) = delete;

 private:
  bool initialised_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  const ComForThisThread com;
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    korvane::InitReportEnvironment();
    const auto platform = korvane::MakeNativePlatform();
    korvane::win32::TForm1 Form1(instance, *platform);
    Form1.Show(show_command);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      // Tab, the arrow keys and the space bar move between and press the
      // controls, as in a dialog.
      if (IsDialogMessageW(Form1.Handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  } catch (const std::exception& e) {
    MessageBoxW(nullptr, korvane::Utf8ToWide(e.what()).c_str(), korvane::Utf8ToWide(korvane::kAppTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
}
