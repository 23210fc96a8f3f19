#pragma once
// systemd units enabled to start by themselves: those linked into a
// "<target>.wants" folder of a unit folder.

#include <string>
#include <string_view>
#include <vector>

#include "platform/software.h"

namespace korvane {

// The command a unit file starts: its ExecStart values as written, joined by
// " ; " when there are several; an empty ExecStart resets the list, as systemd
// reads it. Empty for units that start no command (targets, timers, ...).
std::string UnitExecStart(std::string_view unit_text);

// Every unit linked into a "*.wants" folder of `unit_folder` (for example
// /etc/systemd/system), each once, in folder order, with its ExecStart.
std::vector<AutoRunEntry> ReadEnabledUnits(const std::string& unit_folder);

}  // namespace korvane
