#pragma once
// A whole text report cut into the bodies of its sections, by the sections'
// keys, for tests that run the program and read what it wrote.

#include <map>
#include <string>

namespace korvane::testing {

// Key -> the body's bytes (CR LF lines, the blank line before the next
// heading left out), for each section of the section table whose heading the
// report holds.
std::map<std::string, std::string> SectionBodies(const std::string& report);

}  // namespace korvane::testing
