#pragma once
// Keyboard, screen, mouse and desktop settings. Values carry the meaning and
// scale the report prints; a value the system cannot give keeps its default
// (false, 0 or empty).

#include <string>

namespace korvane {

struct KeyboardState {
  bool num_lock = false;
  bool caps_lock = false;
  bool scroll_lock = false;
  int repeat_delay = 0;  // 0 (shortest, 250 ms) to 3 (longest, 1 s)
  int repeat_speed = 0;  // 0 (slowest, about 2.5 a second) to 31 (about 30 a second)
};

struct ScreenInfo {
  bool mode_known = false;      // a display mode could be read
  unsigned color_depth = 0;     // bits of colour per pixel
  unsigned bits_per_pixel = 0;  // bits a pixel takes in memory
  unsigned width = 0;
  unsigned height = 0;
  unsigned refresh_hz = 0;  // 0 or 1: the hardware's default rate
  int pixels_per_inch = 0;
};

struct MouseInfo {
  bool present = false;
  int buttons = 0;
  bool wheel_present = false;
  bool buttons_swapped = false;
  int double_click_ms = 0;
  int speed = 0;               // 1 (slowest) to 20, 0 when unknown
  int wheel_scroll_lines = 0;  // 0 when unknown
  bool snap_to_default_button = false;
};

struct DesktopMiscInfo {
  std::string directx_version;
  std::string opengl_version;
  std::string internet_explorer_version;
  std::string ado_version;
  bool menu_right_aligned = false;
  bool mid_east_enabled = false;  // the user's language is written right to left
  bool font_smoothing = false;
  bool screen_saver_active = false;
  int screen_saver_seconds = 0;
  bool warning_beep = false;
  bool window_animation = false;
  std::string wallpaper_file;
  int wallpaper_style = 0;  // 0 centre, 2 stretch, 6 fit, 10 fill, 22 span
  bool wallpaper_tiled = false;
};

class DesktopSource {
 public:
  virtual ~DesktopSource() = default;
  virtual KeyboardState Keyboard() const = 0;
  virtual ScreenInfo Screen() const = 0;
  virtual MouseInfo Mouse() const = 0;
  virtual DesktopMiscInfo Misc() const = 0;
  // Starts in the background what makes Misc() slow, when a report is going
  // to ask for it; nothing else reads those sources early.
  virtual void PrepareMisc() const {}
  // Starts connecting to the display in the background, when a report is
  // going to ask for a value that comes from it.
  virtual void PrepareDisplay() const {}
};

}  // namespace korvane
