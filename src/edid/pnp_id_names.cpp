/*
 * Scans the list line by line through views, accepting CRLF endings, and copies only the name it
 * returns.
 */
#include "edid/pnp_id_names.h"

namespace korvane {

std::optional<std::string> FindPnpIdName(std::string_view text, std::string_view id) {
  if (id.empty()) return std::nullopt;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The length test guards the index of the tab, and the tab stops an id from matching a longer
    // one.
    if (line.size() <= id.size() || line.substr(0, id.size()) != id || line[id.size()] != '\t') continue;
    std::string_view name = line.substr(id.size() + 1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (!name.empty()) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace korvane
