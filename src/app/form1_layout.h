#pragma once
// What the main window shows and where, whatever the toolkit: captions,
// hints and places in pixels at 96 dpi, scaled by each window with the
// system's text size.

#include "app/main_form_view.h"

namespace korvane {

inline constexpr int kForm1ClientWidth = 225;
inline constexpr int kForm1ClientHeight = 233;
inline constexpr int kForm1FontPixels = 11;  // Tahoma 8 point at 96 dpi
inline constexpr char kForm1FontFace[] = "Tahoma";

struct ControlLayout {
  const char* name;
  const char* caption;
  const char* hint;
  int left;
  int top;
  int width;
  int height;
};

inline constexpr ControlLayout kBtn1Layout{
    "btn1", "Flush System Info", "Click to flush Computer informaton to a text file", 5, 5, 215, 43};
inline constexpr ControlLayout kBtn2Layout{"btn2", "About...", "About Korvane 1.0", 5, 176, 75, 29};
inline constexpr ControlLayout kBtn3Layout{"btn3", "Exit", "Exit Korvane", 145, 176, 75, 29};
inline constexpr ControlLayout kStsbr1Layout{"stsbr1", "", "", 0, 214, 225, 19};

struct OptionBoxLayout {
  OptionBox box;
  ControlLayout control;
};

// From top to bottom.
inline constexpr OptionBoxLayout kOptionBoxLayouts[] = {
    {OptionBox::chk3,
     {"chk3", "Auto save report, don't ask for file name", "Auto save (without a dialog) the report to Korvane folder",
      3, 56, 219, 17}},
    {OptionBox::chk2,
     {"chk2", "Auto open text file when finished", "Open the report in notepad when finished", 3, 79, 219, 17}},
    {OptionBox::chk5,
     {"chk5", "Attach to new email message", "Attach the report to a new email message", 3, 102, 219, 17}},
    {OptionBox::chk1, {"chk1", "Create HTML copy also", "Create HTML report in Korvane folder", 3, 125, 219, 17}},
    {OptionBox::chk4,
     {"chk4", "Show message when finished", "Show a message when export is finished", 3, 148, 219, 17}},
};

// The gradient of the three buttons: aqua at the left edge to teal at 90 %
// of the width, teal after it.
inline constexpr unsigned char kGradientFrom[3] = {0x00, 0xFF, 0xFF};
inline constexpr unsigned char kGradientTo[3] = {0x00, 0x80, 0x80};
inline constexpr double kGradientSpan = 0.9;

}  // namespace korvane
