#pragma once
// Names of temporary files that the program removes when it is stopped by
// TERM, INT or HUP: the handler removes every listed name, then lets the
// signal take its course as before (the program ends, or the handler it had
// runs). A signal the program ignores (nohup) stays ignored. The handlers
// are in place only while a name is listed. POSIX only
// (removal_on_signal_posix.cpp).

#include <string>

namespace korvane {

// Lists the name; returns its slot, or -1 when the list is full or the name
// too long (the file is then only not removed on a signal).
int RemoveOnSignal(const std::string& path);

// Takes the name of the slot off the list (nothing for -1) and sets the
// slot to -1.
void KeepOnSignal(int& slot);

}  // namespace korvane
