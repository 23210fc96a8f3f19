#pragma once
// The main window Form1 of class TForm1 in plain Win32: the flush button, the
// five option boxes, About, Exit and the status bar. A thin view over
// MainFormController, which holds all of the window's logic.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form1_layout.h"
#include "app/main_form_controller.h"

namespace korvane::win32 {

class TForm1 : private MainFormView, private HtmlCopyTimer {
 public:
  // Creates the window and its controls, centred on the desktop, and runs
  // FormCreate; the window is shown by Show. `high_contrast` tells whether a
  // high-contrast theme is on (SPI_GETHIGHCONTRAST when empty); the window
  // then takes the system's colours instead of its own.
  TForm1(HINSTANCE instance, const Platform& platform, std::function<bool()> high_contrast = {});
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }
  void Show(int show_command);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnCommand(int id, int code);

  // MainFormView
  bool IsChecked(OptionBox box) const override;
  void SetChecked(OptionBox box, bool checked) override;
  void SetStatusText(const std::string& text) override;
  void ShowRemarks(const std::vector<std::string>& remarks) override;
  void Close() override;
  // HtmlCopyTimer
  void Enable() override;
  void Disable() override;

  void CreateControls(HINSTANCE instance);
  // New fonts, places and sizes for another monitor's pixels per inch.
  void ChangeDpi(int dpi, const RECT* suggested);
  void MakeFonts();
  // The focused control when it is one of the owner-drawn buttons, else 0.
  int FocusedButtonId() const;
  HWND CreateControl(HINSTANCE instance, const wchar_t* window_class, DWORD style, int id, const ControlLayout& layout);
  void AddHint(HWND control, const std::wstring& hint);
  int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }

  int dpi_ = 96;
  HWND window_ = nullptr;
  HWND btn1_ = nullptr;
  std::array<HWND, 5> option_boxes_{};  // by OptionBox
  HWND stsbr1_ = nullptr;
  HWND hints_ = nullptr;
  HWND focused_ = nullptr;  // given back when the window is active again
  HFONT font_ = nullptr;
  HFONT bold_font_ = nullptr;
  HBRUSH white_ = nullptr;
  std::function<bool()> high_contrast_;
  // Every control with its place at 96 dpi, for a change of DPI.
  std::vector<std::pair<HWND, const ControlLayout*>> placed_;
  bool tmr1_enabled_ = false;
  std::wstring remarks_;

  std::unique_ptr<OptionStore> options_;
  std::unique_ptr<SaveDialog> dlgSave1_;
  std::unique_ptr<MessageBoxes> boxes_;
  std::unique_ptr<Launcher> rzlnchr1_;
  std::unique_ptr<Mailer> jvml1_;
  std::unique_ptr<MainFormController> controller_;
};

}  // namespace korvane::win32
