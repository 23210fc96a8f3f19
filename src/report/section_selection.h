#pragma once
// Choosing sections by their titles or keys, as a user writes them.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// The places in the section table of the sections a comma-separated list
// names, in table order and each once. Names are titles or keys, in any
// letter case; a title that holds a comma itself ("Date, Time and
// Localization Info") is recognised whole. Throws std::invalid_argument
// naming the first name that is no section.
std::vector<size_t> SelectSections(std::string_view list);

// Every section of the table, the extra ones included (--all).
std::vector<size_t> AllSections();

// Every section's key and title, one per line, in table order; an extra
// section (not in the default report) is marked "(extra)".
std::string SectionListText();

}  // namespace korvane
