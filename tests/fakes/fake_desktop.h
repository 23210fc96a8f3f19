/*
 * Answers keyboard, screen, mouse and miscellaneous desktop queries, each from its own public
 * field, so setting one leaves the other answers alone.
 */
#pragma once

#include "platform/desktop.h"

namespace korvane::testing {

struct FakeDesktopSource : DesktopSource {
  KeyboardState keyboard;
  ScreenInfo screen;
  MouseInfo mouse;
  DesktopMiscInfo misc;
  KeyboardState Keyboard() const override { return keyboard; }
  ScreenInfo Screen() const override { return screen; }
  MouseInfo Mouse() const override { return mouse; }
  DesktopMiscInfo Misc() const override { return misc; }
};

}  // namespace korvane::testing
