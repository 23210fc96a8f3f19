/*
 * Runs the main window on plain Win32 calls, turning window messages into controller calls and
 * carrying out what the controller asks of the view and the timer. A message enters at WindowProc,
 * finds its TForm1 through the window's user data and goes on to HandleMessage, from where clicks
 * pass through OnCommand. placed_ pairs each control made by CreateControl with its layout, so a
 * change of dpi can place them all again. window_ doubles as the sign that the window is alive:
 * while it is null, messages get the default handling.
 */
#include "app/win32/form1.h"

#include <commctrl.h>

#include <stdexcept>

#include "app/win32/dialogs.h"
#include "app/win32/form1_ids.h"
#include "app/win32/gradient_button.h"
#include "app/win32/mapi_mailer.h"
#include "app/win32/registry_option_store.h"
#include "app/win32/shell_launcher.h"
#include "report/format/regional_settings.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane::win32 {
namespace {

constexpr UINT_PTR kTmr1Id = 1;
constexpr UINT kTmr1Interval = 1000;  // ms
// No sizing frame and no maximize box, since the client area is fixed. WS_CLIPCHILDREN keeps the
// background fill from painting over the controls.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

ATOM RegisterForm1Class(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  // Without an icon resource numbered 1 in the module, the system's standard application icon
  // serves.
  if (window_class.hIcon == nullptr) window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  window_class.lpszClassName = kForm1ClassName;
  return RegisterClassExW(&window_class);
}

HFONT MakeFont(int dpi, bool bold) {
  // A negative height asks for the character height without the internal leading. Sizes scale from
  // 96 dpi: 10 pixels at 144 dpi give -15.
  return CreateFontW(-MulDiv(kForm1FontPixels, dpi, 96), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Utf8ToWide(kForm1FontFace).c_str());
}

bool SystemHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  // A query that fails counts as no high contrast.
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != 0 &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, const Platform& platform, std::function<bool()> high_contrast)
    : dpi_(ScreenDpi()), high_contrast_(high_contrast ? std::move(high_contrast) : SystemHighContrast) {
  // A class name can be registered just once per module, so the static keeps the result for later
  // forms in the process.
  static const ATOM window_class = RegisterForm1Class(instance, &TForm1::WindowProc);
  if (window_class == 0) {
    throw std::runtime_error("Cannot register the window class: " + SystemErrorText(GetLastError()));
  }

  // The client area has its fixed size; the frame is added around it.
  RECT frame{0, 0, Scale(kForm1ClientWidth), Scale(kForm1ClientHeight)};
  // The call moves the edges outwards from the client area, so left and top turn negative. With a
  // client width of 400 and borders of 8, left is -8 and right 408, which makes a width of 416.
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT desktop{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  // Centred in the work area, which leaves out the taskbar: a window 420 wide on an area from 0 to
  // 1920 starts at 750.
  const int left = desktop.left + (desktop.right - desktop.left - width) / 2;
  const int top = desktop.top + (desktop.bottom - desktop.top - height) / 2;
  // The last argument carries this to WM_NCCREATE in WindowProc. Messages sent during the call
  // still find window_ null and go to the default procedure.
  window_ = CreateWindowExW(kWindowExStyle, kForm1ClassName, Utf8ToWide(kAppTitle).c_str(), kWindowStyle, left, top,
                            width, height, nullptr, nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("Cannot create the window: " + SystemErrorText(GetLastError()));

  // Must precede CreateControls, which hands font_ and bold_font_ to the new controls. placed_ is
  // still empty here, so the fonts are just created.
  MakeFonts();
  white_ = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  CreateControls(instance);

  options_ = std::make_unique<RegistryOptionStore>();
  dlgSave1_ = std::make_unique<FileSaveDialog>(window_);
  boxes_ = std::make_unique<WindowMessageBoxes>(window_);
  rzlnchr1_ = std::make_unique<NotepadLauncher>(window_);
  jvml1_ = std::make_unique<SimpleMapiMailer>(window_);
  controller_ = std::make_unique<MainFormController>(MainFormParts{*this, *options_, *dlgSave1_, *boxes_, *rzlnchr1_,
                                                                   *jvml1_, *this, platform,
                                                                   platform.locale->Regional().decimal_separator});
  // Comes last because the controller may use the view, the options and the dialogs at once.
  controller_->FormCreate();
}

TForm1::~TForm1() {
  if (window_ != nullptr) {
    // With the pointer cleared, the messages sent by DestroyWindow do not reach an object being
    // destroyed, and no quit message is posted. After WM_DESTROY window_ is null and this block is
    // skipped.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  // The fonts go after the window, when no control uses them any longer.
  DeleteObject(font_);
  DeleteObject(bold_font_);
}

void TForm1::MakeFonts() {
  const HFONT old_font = font_;
  const HFONT old_bold = bold_font_;
  font_ = MakeFont(dpi_, false);
  bold_font_ = MakeFont(dpi_, true);
  for (const auto& [control, layout] : placed_) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(control == btn1_ ? bold_font_ : font_), TRUE);
  }
  // The old fonts may go only now, after each control has been given its new one.
  if (old_font != nullptr) DeleteObject(old_font);
  if (old_bold != nullptr) DeleteObject(old_bold);
}

void TForm1::ChangeDpi(int dpi, const RECT* suggested) {
  // Set before the fonts are made, since MakeFonts reads it. A value of zero or less falls back to
  // 96.
  dpi_ = dpi > 0 ? dpi : 96;
  MakeFonts();
  for (const auto& [control, layout] : placed_) {
    SetWindowPos(control, nullptr, Scale(layout->left), Scale(layout->top), Scale(layout->width), Scale(layout->height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(hints_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
  // Windows suggests the frame that keeps the window where it was; the
  // client area keeps its size in scaled pixels.
  RECT frame{0, 0, Scale(kForm1ClientWidth), Scale(kForm1ClientHeight)};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  const int left = suggested != nullptr ? suggested->left : 0;
  const int top = suggested != nullptr ? suggested->top : 0;
  // Without a suggested frame the zero position is ignored through SWP_NOMOVE, and just the size
  // changes.
  SetWindowPos(window_, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (suggested != nullptr ? 0 : SWP_NOMOVE));
  InvalidateRect(window_, nullptr, TRUE);
}

// Zero stands for no button: the focus is elsewhere, or on a check box or the status bar. The
// button ids must therefore not be zero.
int TForm1::FocusedButtonId() const {
  const HWND focus = GetFocus();
  if (focus == nullptr || GetParent(focus) != window_) return 0;
  const int id = GetDlgCtrlID(focus);
  return id == kBtn1Id || id == kBtn2Id || id == kBtn3Id ? id : 0;
}

HWND TForm1::CreateControl(HINSTANCE instance, const wchar_t* window_class, DWORD style, int id,
                           const ControlLayout& layout) {
  const HWND control =
      CreateWindowExW(0, window_class, Utf8ToWide(layout.caption).c_str(), WS_CHILD | WS_VISIBLE | style,
                      Scale(layout.left), Scale(layout.top), Scale(layout.width), Scale(layout.height), window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (control == nullptr) throw std::runtime_error("Cannot create the control " + std::string(layout.name));
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // An empty hint gets no tooltip; the pointer itself must not be null.
  if (*layout.hint != '\0') AddHint(control, Utf8ToWide(layout.hint));
  // The address is kept for ChangeDpi, so the layout must live as long as the form. Callers pass
  // the layout constants by reference, not local copies.
  placed_.emplace_back(control, &layout);
  return control;
}

void TForm1::CreateControls(HINSTANCE instance) {
  // Made before the controls, because CreateControl already registers their hints with it.
  hints_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  // Setting a maximum width also lets the tooltip break lines, which the remarks joined by
  // ShowRemarks need.
  SendMessageW(hints_, TTM_SETMAXTIPWIDTH, 0, Scale(400));

  // Created in the tab order, which is not the order on the screen.
  for (const OptionBox box : {OptionBox::chk1, OptionBox::chk2, OptionBox::chk3, OptionBox::chk4, OptionBox::chk5}) {
    // The outer loop sets the order of creation, and this one finds the matching entry, so the
    // table may be in another order.
    for (const OptionBoxLayout& layout : kOptionBoxLayouts) {
      if (layout.box != box) continue;
      option_boxes_[static_cast<size_t>(box)] =
          CreateControl(instance, WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, OptionBoxId(box), layout.control);
    }
  }
  btn1_ = CreateControl(instance, WC_BUTTONW, BS_OWNERDRAW | WS_TABSTOP, kBtn1Id, kBtn1Layout);
  // Replaces the normal font from CreateControl. After a change of dpi, MakeFonts picks the bold
  // font for this button by its handle.
  SendMessageW(btn1_, WM_SETFONT, reinterpret_cast<WPARAM>(bold_font_), FALSE);
  CreateControl(instance, WC_BUTTONW, BS_OWNERDRAW | WS_TABSTOP, kBtn2Id, kBtn2Layout);
  CreateControl(instance, WC_BUTTONW, BS_OWNERDRAW | WS_TABSTOP, kBtn3Id, kBtn3Layout);

  // One simple panel in the place of the layout, without a size grip.
  stsbr1_ = CreateControl(instance, STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, kStsbr1Id,
                          kStsbr1Layout);
  SendMessageW(stsbr1_, SB_SIMPLE, TRUE, 0);
  // The first control to get the focus, although it is not the first in the tab order.
  focused_ = btn1_;
}

void TForm1::AddHint(HWND control, const std::wstring& hint) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // The tool is identified by its control's handle, and the tooltip watches that control's mouse
  // messages itself, so the message loop need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(hint.c_str());  // copied by the tooltip
  SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm1::Show(int show_command) {
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
  SetFocus(focused_);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Some messages arrive even before WM_NCCREATE; the user data is still zero then, and the
  // default procedure answers them.
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->window_ == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // Enter in a dialog-like window asks for IDOK: it presses the focused
      // button, as the space bar does.
      if (LOWORD(wparam) == IDOK && lparam == 0) {
        // With the focus on a check box the id is 0, and Enter does nothing.
        if (const int button = FocusedButtonId(); button != 0) OnCommand(button, BN_CLICKED);
        return 0;
      }
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_DRAWITEM:
      // The contrast setting is asked for at each drawing, so a changed theme shows at the next
      // repaint.
      DrawGradientButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam), high_contrast_());
      return TRUE;
    case WM_ERASEBKGND: {
      RECT area{};
      GetClientRect(window_, &area);
      FillRect(reinterpret_cast<HDC>(wparam), &area, high_contrast_() ? GetSysColorBrush(COLOR_WINDOW) : white_);
      // TRUE reports the background as erased; the default handling would fill it with the white
      // class brush, even in a high-contrast theme.
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The check boxes on the white window; in a high-contrast theme on the
      // theme's window colour, in its text colour.
      const auto dc = reinterpret_cast<HDC>(wparam);
      const bool system_colours = high_contrast_();
      SetBkColor(dc, system_colours ? GetSysColor(COLOR_WINDOW) : RGB(0xFF, 0xFF, 0xFF));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // The brush fills the control's background and SetBkColor the ground behind its text, so
      // both must have the same colour. These are stock and system brushes, which nobody has to
      // delete.
      return reinterpret_cast<LRESULT>(system_colours ? GetSysColorBrush(COLOR_WINDOW) : white_);
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // A theme switched on or off while the window is open.
      InvalidateRect(window_, nullptr, TRUE);
      return DefWindowProcW(window_, message, wparam, lparam);
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wparam), reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_TIMER:
      if (wparam == kTmr1Id) controller_->tmr1Timer();
      return 0;
    case WM_ACTIVATE:
      // Like a dialog: the control that had the focus gets it back.
      if (LOWORD(wparam) == WA_INACTIVE) {
        if (const HWND focus = GetFocus(); focus != nullptr && IsChild(window_, focus)) focused_ = focus;
      } else if (focused_ != nullptr) {
        SetFocus(focused_);
      }
      return 0;
    case WM_CLOSE:
      // WM_DESTROY is handled inside this call, so window_ is null when it returns.
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // The remaining messages now go to the default procedure, and the destructor does not
      // destroy the window a second time.
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void TForm1::OnCommand(int id, int code) {
  // Controls can send notifications while the constructor is still creating them, before there is
  // a controller.
  if (code != BN_CLICKED || controller_ == nullptr) return;
  if (id >= OptionBoxId(OptionBox::chk1) && id <= OptionBoxId(OptionBox::chk5)) {
    // The option box ids must run without a gap in enum order: kChk1Id + 2 becomes the option with
    // value 2. An automatic check box has changed its state before this click arrives, so
    // IsChecked gives the new one.
    controller_->chkClick(static_cast<OptionBox>(id - kChk1Id));
  } else if (id == kBtn1Id) {
    controller_->btn1Click();
  } else if (id == kBtn2Id) {
    controller_->btn2Click();
  } else if (id == kBtn3Id) {
    controller_->btn3Click();
  }
}

bool TForm1::IsChecked(OptionBox box) const {
  return SendMessageW(option_boxes_[static_cast<size_t>(box)], BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::SetChecked(OptionBox box, bool checked) {
  // BM_SETCHECK sends no BN_CLICKED, so a state set from code does not come back as chkClick.
  SendMessageW(option_boxes_[static_cast<size_t>(box)], BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TForm1::SetStatusText(const std::string& text) {
  // SB_SIMPLEID addresses the single panel switched on in CreateControls. The temporary wide text
  // lives until SendMessageW has returned.
  SendMessageW(stsbr1_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(Utf8ToWide(text).c_str()));
  UpdateWindow(stsbr1_);  // the export that follows does not return to the message loop
}

void TForm1::ShowRemarks(const std::vector<std::string>& remarks) {
  std::string text;
  // A line break goes before each remark but the first: "a" and "b" become "a\r\nb".
  for (const std::string& remark : remarks) text += (text.empty() ? "" : "\r\n") + remark;
  remarks_ = Utf8ToWide(text);
  // The status bar's tooltip holds the remarks of the last report; it pops up
  // once when there are some.
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(stsbr1_);
  // The old tool is found by the same window and handle that AddHint registered. It goes first, so
  // an empty list leaves no tip behind and a new one does not add a second tool.
  SendMessageW(hints_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (remarks_.empty()) return;
  AddHint(stsbr1_, remarks_);
  if (IsWindowVisible(window_)) SendMessageW(hints_, TTM_POPUP, 0, 0);
}

void TForm1::Close() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void TForm1::Enable() {
  // SetTimer with an id in use would restart the period, so repeated calls leave a running timer
  // alone.
  if (tmr1_enabled_) return;
  if (SetTimer(window_, kTmr1Id, kTmr1Interval, nullptr) == 0) {
    throw std::runtime_error("Cannot start the timer: " + SystemErrorText(GetLastError()));
  }
  tmr1_enabled_ = true;
}

void TForm1::Disable() {
  KillTimer(window_, kTmr1Id);
  // Cleared so that the next Enable sets the timer again.
  tmr1_enabled_ = false;
}

}  // namespace korvane::win32
