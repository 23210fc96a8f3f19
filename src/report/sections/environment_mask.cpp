#include "report/sections/environment_mask.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace korvane {
namespace {

enum class Match { kContains, kEndsWith, kWhole };

struct SecretNameRule {
  std::string_view text;  // upper case, "_" for "-"
  Match match;
};

// Names of variables and options that hold credentials.
constexpr SecretNameRule kSecretNameRules[] = {
    {"PASSWORD", Match::kContains}, {"PASSWD", Match::kContains},      {"PASSPHRASE", Match::kContains},
    {"SECRET", Match::kContains},   {"TOKEN", Match::kContains},       {"CREDENTIAL", Match::kContains},
    {"APIKEY", Match::kContains},   {"API_KEY", Match::kContains},     {"ACCESS_KEY", Match::kContains},
    {"PRIVATE", Match::kContains},  {"WEBHOOK", Match::kContains},     {"COOKIE", Match::kContains},
    {"JWT", Match::kContains},      {"AUTH_CONFIG", Match::kContains}, {"KEY", Match::kEndsWith},
    {"_PASS", Match::kEndsWith},    {"_PWD", Match::kEndsWith},        {"_AUTH", Match::kEndsWith},
    {"_PAT", Match::kEndsWith},     {"_DSN", Match::kEndsWith},        {"PASS", Match::kWhole},
};

constexpr std::string_view kMask = "******";

std::string NormalName(std::string_view text) {
  std::string name(text);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c == '-' ? '_' : static_cast<char>(std::toupper(c)); });
  return name;
}

bool IsSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The end of one argument of a command line starting at pos: up to the next
// blank, or through the closing quote when the argument starts with one.
size_t ArgumentEnd(std::string_view command, size_t pos) {
  if (pos < command.size() && (command[pos] == '"' || command[pos] == '\'')) {
    const size_t close = command.find(command[pos], pos + 1);
    return close == std::string_view::npos ? command.size() : close + 1;
  }
  while (pos < command.size() && !IsBlank(command[pos])) ++pos;
  return pos;
}

}  // namespace

bool IsSecretVariableName(std::string_view name) {
  const std::string normal = NormalName(name);
  for (const SecretNameRule& rule : kSecretNameRules) {
    switch (rule.match) {
      case Match::kContains:
        if (normal.find(rule.text) != std::string::npos) return true;
        break;
      case Match::kEndsWith:
        if (normal.ends_with(rule.text)) return true;
        break;
      case Match::kWhole:
        if (normal == rule.text) return true;
        break;
    }
  }
  return false;
}

std::string MaskUrlPasswords(std::string_view text) {
  std::string out;
  size_t done = 0;
  for (size_t sep = text.find("://"); sep != std::string_view::npos; sep = text.find("://", sep + 3)) {
    if (sep == 0 || !IsSchemeCharacter(text[sep - 1])) continue;
    const size_t user = sep + 3;
    size_t end = user;
    while (end < text.size() && text[end] != '/' && text[end] != '?' && text[end] != '#' && !IsBlank(text[end]) &&
           text[end] != '"' && text[end] != '\'') {
      ++end;
    }
    const size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string_view::npos || at < user || at >= end) continue;
    const size_t colon = text.find(':', user);
    if (colon == std::string_view::npos || colon >= at) continue;
    out.append(text.substr(done, colon + 1 - done));
    out.append(kMask);
    done = at;
  }
  out.append(text.substr(done));
  return out;
}

std::string MaskEnvironmentEntry(std::string_view entry) {
  // A name may itself begin with "=" (as some systems store per-drive
  // folders), so the separator is searched from the second character on.
  const size_t equals = entry.size() > 1 ? entry.find('=', 1) : std::string_view::npos;
  if (equals == std::string_view::npos) return std::string(entry);
  const std::string_view name = entry.substr(0, equals);
  if (!IsSecretVariableName(name)) return MaskUrlPasswords(entry);
  return std::string(name) + "=" + std::string(kMask);
}

std::string MaskCommandLine(std::string_view command) {
  const std::string text = MaskUrlPasswords(command);
  const std::string_view line(text);
  std::string out;
  bool mask_next = false;  // the argument before was a secret option
  size_t pos = 0;
  while (pos < line.size()) {
    if (IsBlank(line[pos])) {
      out += line[pos++];
      continue;
    }
    const size_t end = ArgumentEnd(line, pos);
    const std::string_view arg = line.substr(pos, end - pos);
    pos = end;
    if (mask_next) {
      out.append(kMask);
      mask_next = false;
      continue;
    }
    if (arg.size() >= 2 && arg[0] == '-' && arg != "--") {
      const std::string_view option = arg.substr(arg.find_first_not_of('-'));
      const size_t equals = option.find('=');
      const bool long_option = arg[1] == '-';
      if (!long_option && option.starts_with("p") && option.size() > 1 && equals == std::string_view::npos) {
        out.append(arg.substr(0, 2)).append(kMask);  // -pSECRET
        continue;
      }
      const std::string_view name = option.substr(0, equals);
      if ((name == "p" && !long_option) || IsSecretVariableName(name)) {
        if (equals == std::string_view::npos) {
          mask_next = true;
          out.append(arg);
        } else {
          out.append(arg.substr(0, arg.size() - option.size() + equals + 1)).append(kMask);
        }
        continue;
      }
    }
    out.append(arg);
  }
  return out;
}

}  // namespace korvane
