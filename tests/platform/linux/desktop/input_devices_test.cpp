/*
 * Parses sample kernel input device listings and a folder of keyboard lights made by the test, so
 * the results don't depend on the machine's own hardware. The device samples are joined or used
 * alone to show how several devices combine into one answer. The second argument of the parser is
 * the kernel's word size in bits, which decides what a bitmap position means.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fakes/test_support.h"
#include "platform/linux/desktop/input_devices_linux.h"

namespace korvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Has key bits but no mouse handler, so it must not count as a pointer. The blank line at the end
// separates it from the next device when samples are joined.
constexpr const char kKeyboard[] =
    "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\n"
    "N: Name=\"AT Translated Set 2 keyboard\"\n"
    "H: Handlers=sysrq kbd leds event0 \n"
    "B: EV=120013\n"
    "B: KEY=402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n"
    "\n";

// Five buttons (left, right, middle, side, extra) and a wheel.
constexpr const char kWheelMouse[] =
    "I: Bus=0003 Vendor=046d Product=c077 Version=0111\n"
    "N: Name=\"Logitech USB Optical Mouse\"\n"
    "H: Handlers=mouse0 event3 \n"
    "B: EV=17\n"
    "B: KEY=1f0000 0 0 0 0\n"
    "B: REL=903\n"
    "\n";

// A touchpad: left button and finger tools, no wheel.
constexpr const char kTouchpad[] =
    "N: Name=\"SynPS/2 Synaptics TouchPad\"\n"
    "H: Handlers=event5 mouse1 \n"
    "B: KEY=e520 10000 0 0 0 0\n"
    "B: ABS=660800011000003\n";

TEST(InputDevicesTest, FindsPointersTheirButtonsAndWheel) {
  const MouseHardware none = ParseInputDevices(kKeyboard, 64);
  EXPECT_FALSE(none.present);
  EXPECT_EQ(none.buttons, 0);

  // The buttons are not added up: five on the mouse and one on the touchpad give 5, and one wheel
  // is enough.
  const MouseHardware mouse = ParseInputDevices(std::string(kKeyboard) + kWheelMouse + kTouchpad, 64);
  EXPECT_TRUE(mouse.present);
  EXPECT_EQ(mouse.buttons, 5);
  EXPECT_TRUE(mouse.wheel);

  const MouseHardware pad = ParseInputDevices(kTouchpad, 64);
  EXPECT_TRUE(pad.present);
  EXPECT_EQ(pad.buttons, 1);
  EXPECT_FALSE(pad.wheel);
}

TEST(InputDevicesTest, BitmapsOfA32BitKernel) {
  // Words are listed highest first. 70000 is followed by eight words of 32 bits, so its bits 16 to
  // 18 are keys 272 to 274, the three main buttons. On 64 bits the same keys sit above four words.
  const MouseHardware mouse =
      ParseInputDevices("H: Handlers=mouse0 event3\nB: KEY=70000 0 0 0 0 0 0 0 0\nB: REL=103\n", 32);
  EXPECT_TRUE(mouse.present);
  EXPECT_EQ(mouse.buttons, 3);
  EXPECT_TRUE(mouse.wheel);
}

TEST(InputDevicesTest, ConsoleLockLights) {
  TempDir leds;
  const auto led = [&](const std::string& name, const char* brightness) {
    // The folder must exist before its brightness file can be written.
    mkdir(leds.File(name).c_str(), 0755);
    WriteFile(leds.File(name + "/brightness"), brightness);
  };
  led("input3::numlock", "1\n");
  led("input3::capslock", "0\n");
  led("input7::capslock", "0\n");
  led("input3::scrolllock", "0\n");
  // A lit lamp that is no lock light must not turn on any lock.
  led("tpacpi::power", "1\n");
  const LockLights lights = ReadConsoleLockLights(leds.path());
  EXPECT_TRUE(lights.num_lock);
  EXPECT_FALSE(lights.caps_lock);
  EXPECT_FALSE(lights.scroll_lock);
  const LockLights missing = ReadConsoleLockLights(leds.File("none"));
  EXPECT_FALSE(missing.num_lock);
}

}  // namespace
}  // namespace korvane
