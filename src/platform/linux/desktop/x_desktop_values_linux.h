#pragma once
// Desktop values the X server holds: keyboard indicators and repeat, the
// screen's mode, the pointer mapping, the screen saver and the bell.

#include "platform/desktop.h"

typedef struct _XDisplay Display;

namespace korvane {

// Lock indicators and repeat settings from XKB; false when XKB is missing.
bool ReadXKeyboard(Display* display, KeyboardState& keyboard);
// Depth, bits per pixel, size and rate of the primary output's mode, and the
// pixels per inch of the Xft.dpi resource (96 when not set).
void ReadXScreen(Display* display, ScreenInfo& screen);
// Whether the first and third pointer buttons trade places (left-handed).
bool ReadXButtonsSwapped(Display* display);
// Screen-saver time-out and bell volume.
void ReadXScreenSaverAndBell(Display* display, DesktopMiscInfo& misc);

// The repeat scales of the report: delay 0-3 in 250 ms steps from 250 ms,
// speed 0-31 from about 2.5 to 30 repeats a second.
int RepeatDelaySetting(int delay_ms);
int RepeatSpeedSetting(int interval_ms);

// Pixels per inch from the text of the X resource database (Xft.dpi), 0 when absent.
int DpiFromResources(const char* resources);

}  // namespace korvane
