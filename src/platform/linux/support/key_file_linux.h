#pragma once
// Reading "key=value" lines under "[group]" headers, the layout shared by
// desktop entries and systemd unit files.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct KeyFileOptions {
  // Unit files continue a value on the next line after a trailing backslash;
  // desktop entries do not.
  bool backslash_continues_line = false;
};

// Every value of `key` in `group`, in file order. Blanks around "=" and
// around the value are dropped; comment lines ("#" or ";") are skipped.
std::vector<std::string> KeyFileValues(std::string_view text, std::string_view group, std::string_view key,
                                       KeyFileOptions options = {});

}  // namespace korvane
