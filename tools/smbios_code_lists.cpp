// Prints the names every SMBIOS code table and flag field can give, as one
// JSON object: {"codes": {name: [text, ...]}, "flags": {name: [bit name, ...]}}.
// scripts/update_schema_enums.py writes them into the schema's $defs.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "smbios/tables/code_enumerations.h"

namespace {

// The tables' texts are UTF-8 without control characters; only the quote
// and the backslash need escaping.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string Members(const std::vector<korvane::NamedTexts>& lists) {
  std::string out;
  for (size_t i = 0; i < lists.size(); ++i) {
    out += "    " + Quoted(lists[i].name) + ": [";
    for (size_t j = 0; j < lists[i].texts.size(); ++j) out += (j == 0 ? "" : ", ") + Quoted(lists[i].texts[j]);
    out += i + 1 < lists.size() ? "],\n" : "]\n";
  }
  return out;
}

}  // namespace

int main() {
  const std::string document = "{\n  \"codes\": {\n" + Members(korvane::CodeEnumerations()) + "  },\n  \"flags\": {\n" +
                               Members(korvane::FlagEnumerations()) + "  }\n}\n";
  std::fputs(document.c_str(), stdout);
  return 0;
}
