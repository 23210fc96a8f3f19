#pragma once
// Pointing hardware and keyboard lights the kernel knows, read without a display.

#include <string>
#include <string_view>

namespace korvane {

struct MouseHardware {
  bool present = false;
  int buttons = 0;  // the most buttons any one pointing device has
  bool wheel = false;
};

// From the text of /proc/bus/input/devices: the devices served by a "mouse"
// handler, their buttons (BTN_LEFT to BTN_TASK) and their wheel (REL_WHEEL).
// bits_per_word is the kernel's long size the bitmaps are written in.
MouseHardware ParseInputDevices(std::string_view text, int bits_per_word = sizeof(long) * 8);

struct LockLights {
  bool num_lock = false;
  bool caps_lock = false;
  bool scroll_lock = false;
};

// The console keyboard LEDs under the given folder (/sys/class/leds): a lock
// is on when any of its LEDs ("input3::numlock") is lit.
LockLights ReadConsoleLockLights(const std::string& leds_root);

}  // namespace korvane
