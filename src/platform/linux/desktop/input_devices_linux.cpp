/*
 * Extracts mouse facts from the kernel's input device text and lock states from LED folders.
 * ParseInputDevices gathers the lines of one device block into a Device, and at the block's end
 * Account merges it into the result if a mouse handler serves it. ReadConsoleLockLights is
 * separate and matches LED folder names by their suffix.
 */
#include "platform/linux/desktop/input_devices_linux.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/linux/support/text_file_linux.h"
#include "platform/linux/support/text_split_linux.h"

namespace korvane {
namespace {

constexpr int kBtnLeft = 0x110;
constexpr int kBtnTask = 0x117;
constexpr int kRelWheel = 0x08;

// A bitmap line "KEY=70000 0 0 0 0": hexadecimal words, the highest first.
bool BitSet(std::string_view words, int bit, int bits_per_word) {
  const std::vector<std::string_view> list = SplitText(words, ' ');
  // With 64-bit words, BTN_LEFT (0x110 = 272) lies in word 272 / 64 = 4 from the low end, at shift
  // 16. In "70000 0 0 0 0" that is the first word, whose bits 16 to 18 are set, so three buttons
  // are counted. A bitmap too short to hold the word means the bit is clear.
  const size_t index_from_low = static_cast<size_t>(bit / bits_per_word);
  if (index_from_low >= list.size()) return false;
  const std::string word(list[list.size() - 1 - index_from_low]);
  const unsigned long long value = std::strtoull(word.c_str(), nullptr, 16);
  const int shift = bit % bits_per_word;
  return shift < 64 && ((value >> shift) & 1ULL) != 0;
}

struct Device {
  bool mouse_handler = false;
  // These views point into the text given to ParseInputDevices and hold only while it lives.
  std::string_view keys;
  std::string_view rel;
};

void Account(const Device& device, int bits_per_word, MouseHardware& out) {
  if (!device.mouse_handler) return;
  out.present = true;
  int buttons = 0;
  for (int bit = kBtnLeft; bit <= kBtnTask; ++bit) buttons += BitSet(device.keys, bit, bits_per_word) ? 1 : 0;
  // The maximum, not the sum: devices with 3 and 5 buttons report 5.
  out.buttons = std::max(out.buttons, buttons);
  if (BitSet(device.rel, kRelWheel, bits_per_word)) out.wheel = true;
}

bool HasMouseHandler(std::string_view handlers) {
  size_t at = 0;
  while ((at = handlers.find("mouse", at)) != std::string_view::npos) {
    // The name must start a word, so "mouse0" counts but a handler that merely contains "mouse"
    // does not.
    if (at == 0 || handlers[at - 1] == ' ' || handlers[at - 1] == '=') return true;
    at += 5;
  }
  return false;
}

}  // namespace

MouseHardware ParseInputDevices(std::string_view text, int bits_per_word) {
  MouseHardware out;
  Device device;
  for (std::string_view line : SplitText(text, '\n')) {
    if (line.empty()) {  // a blank line ends a device
      Account(device, bits_per_word, out);
      device = Device{};
      continue;
    }
    if (line.rfind("H: Handlers=", 0) == 0)
      device.mouse_handler = HasMouseHandler(line.substr(12));
    else if (line.rfind("B: KEY=", 0) == 0)
      device.keys = line.substr(7);
    else if (line.rfind("B: REL=", 0) == 0)
      device.rel = line.substr(7);
  }
  // The text may end without a blank line; if it did have one, the device is already reset and
  // this call changes nothing.
  Account(device, bits_per_word, out);
  return out;
}

LockLights ReadConsoleLockLights(const std::string& leds_root) {
  constexpr std::pair<const char*, bool LockLights::*> kSuffixes[] = {
      {"::numlock", &LockLights::num_lock},
      {"::capslock", &LockLights::caps_lock},
      {"::scrolllock", &LockLights::scroll_lock},
  };
  LockLights lights;
  std::error_code ec;
  // Passing ec makes a folder that cannot be opened an empty walk, which leaves all lights off.
  for (const auto& entry : std::filesystem::directory_iterator(leds_root, ec)) {
    const std::string name = entry.path().filename().string();
    for (const auto& [suffix, field] : kSuffixes) {
      const std::string_view s(suffix);
      if (name.size() < s.size() || name.compare(name.size() - s.size(), s.size(), s) != 0) continue;
      if (ReadNumberFile((entry.path() / "brightness").string()).value_or(0) > 0) lights.*field = true;
    }
  }
  return lights;
}

}  // namespace korvane
