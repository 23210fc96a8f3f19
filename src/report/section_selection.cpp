/*
 * Turns a user's comma-separated list into positions in the section table, and prints the table
 * for the user to choose from. The list is first cut at every comma, then neighbouring parts are
 * joined again where a title itself holds commas. Names are compared after trimming and
 * lower-casing. The results are indexes into ReportSections(), so they hold only for that table's
 * order.
 */
#include "report/section_selection.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "report/section_table.h"

namespace korvane {
namespace {

std::string_view Trimmed(std::string_view text) {
  // Only spaces are trimmed; a tab stays part of the name.
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
}

std::string Folded(std::string_view text) {
  std::string out(Trimmed(text));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<size_t> SectionNamed(std::string_view name) {
  const std::string wanted = Folded(name);
  const auto& sections = ReportSections();
  for (size_t i = 0; i < sections.size(); ++i) {
    // The title is folded but the key is not, so a key in the table must be lower-case to be
    // found.
    if (wanted == Folded(sections[i].title) || wanted == sections[i].key) return i;
  }
  return std::nullopt;
}

// There is always at least one part: an empty list gives one empty part, and a trailing comma adds
// another. The parts are views into the list, which must outlive them.
std::vector<std::string_view> SplitAtCommas(std::string_view list) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t comma = list.find(',', from);
    parts.push_back(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return parts;
    from = comma + 1;
  }
}

// The most parts one name can span: a title holds at most this many commas
// less one. Runs of parts are never tried longer, so a list costs time in
// proportion to its length.
size_t MostPartsOfOneName() {
  size_t most = 1;
  for (const ReportSection& section : ReportSections()) {
    most = std::max(most, static_cast<size_t>(std::count(section.title.begin(), section.title.end(), ',')) + 1);
  }
  return most;
}

}  // namespace

std::vector<size_t> SelectSections(std::string_view list) {
  const std::vector<std::string_view> parts = SplitAtCommas(list);
  const size_t most = MostPartsOfOneName();
  std::vector<size_t> chosen;
  for (size_t i = 0; i < parts.size();) {
    // The longest run of parts that, joined again, names a section.
    std::optional<size_t> found;
    size_t used = 0;
    // With at most two parts to a name, "cpu, Date, Time and Localization Info" first tries "cpu,
    // Date", then takes "cpu" alone, then the last two parts together.
    for (size_t n = std::min(parts.size() - i, most); n >= 1 && !found; --n) {
      const char* begin = parts[i].data();
      // The parts lie in one buffer, so a view from the first to the end of the last restores the
      // commas and spaces between them.
      const std::string_view joined(begin,
                                    static_cast<size_t>(parts[i + n - 1].data() + parts[i + n - 1].size() - begin));
      found = SectionNamed(joined);
      used = n;
    }
    if (!found) {
      if (Trimmed(parts[i]).empty())
        throw std::invalid_argument("an empty section name in '" + std::string(list) + "'");
      throw std::invalid_argument("unknown section '" + std::string(Trimmed(parts[i])) + "' (see --list-sections)");
    }
    chosen.push_back(*found);
    i += used;
  }
  std::sort(chosen.begin(), chosen.end());
  // unique drops only neighbouring repeats, so the sort must come first: "os,OS Info" leaves one
  // index.
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  return chosen;
}

std::vector<size_t> AllSections() {
  std::vector<size_t> all(ReportSections().size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  return all;
}

std::string SectionListText() {
  size_t width = 0;
  for (const ReportSection& section : ReportSections()) width = std::max(width, section.key.size());
  std::string text;
  for (const ReportSection& section : ReportSections()) {
    text += section.key;
    // Titles line up two spaces past the longest key.
    text.append(width + 2 - section.key.size(), ' ');
    text += section.title;
    if (section.extra) text += "  (extra)";
    text += '\n';
  }
  return text;
}

}  // namespace korvane
