#include "report/sections/environment_mask.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace korvane {
namespace {

enum class Match { kContains, kEndsWith, kWhole };

struct SecretNameRule {
  std::string_view text;  // upper case, "_" for "-" and "."
  Match match;
};

// Names of variables, options, query parameters, header fields and
// "name=value" keys that hold credentials.
constexpr SecretNameRule kSecretNameRules[] = {
    {"PASSWORD", Match::kContains},
    {"PASSWD", Match::kContains},
    {"PASSPHRASE", Match::kContains},
    {"SECRET", Match::kContains},
    {"TOKEN", Match::kContains},
    {"CREDENTIAL", Match::kContains},
    {"APIKEY", Match::kContains},
    {"API_KEY", Match::kContains},
    {"ACCESS_KEY", Match::kContains},
    {"PRIVATE", Match::kContains},
    {"WEBHOOK", Match::kContains},
    {"COOKIE", Match::kContains},
    {"JWT", Match::kContains},
    {"AUTH_CONFIG", Match::kContains},
    {"AUTHORIZATION", Match::kContains},
    {"ENCRYPTION_KEY", Match::kContains},
    {"APP_KEYS", Match::kContains},
    {"SIGNATURE", Match::kContains},
    {"KEY", Match::kEndsWith},
    {"PASS", Match::kEndsWith},
    {"_PW", Match::kEndsWith},
    {"_PWD", Match::kEndsWith},
    {"_AUTH", Match::kEndsWith},
    {"_PAT", Match::kEndsWith},
    {"_DSN", Match::kEndsWith},
    {"_HEADER", Match::kEndsWith},
    {"PW", Match::kWhole},
    {"PASSIN", Match::kWhole},
    {"PASSOUT", Match::kWhole},
    {"SIG", Match::kWhole},
    {"AUTH", Match::kWhole},
};

// What of an option's value is secret.
enum class Hidden {
  kValue,     // all of it
  kAfterUser  // what follows "user:" or "user%" (curl -u, smbclient -U)
};

struct OptionRule {
  std::string_view option;  // as written, letter case counts
  Hidden hidden;
  bool attached;  // the value may follow the option directly ("-pX")
};

// Options whose value is a secret whatever the name rules say. The
// single-dash words starting with "p" are here so that they are not read as
// "-p" with a password attached.
constexpr OptionRule kOptionRules[] = {
    {"-p", Hidden::kValue, true},           {"-P", Hidden::kValue, true},
    {"-u", Hidden::kAfterUser, true},       {"-U", Hidden::kAfterUser, true},
    {"--user", Hidden::kAfterUser, false},  {"--proxy-user", Hidden::kAfterUser, false},
    {"-pw", Hidden::kValue, false},         {"-pass", Hidden::kValue, false},
    {"-passin", Hidden::kValue, false},     {"-passout", Hidden::kValue, false},
    {"-password", Hidden::kValue, false},   {"-passwd", Hidden::kValue, false},
    {"-passphrase", Hidden::kValue, false},
};

// Authorization schemes whose next word is the credential.
constexpr std::string_view kAuthSchemes[] = {"bearer", "basic"};

// URL schemes whose user part alone is a credential (a token as the user).
constexpr std::string_view kTokenUserSchemes[] = {"http", "https"};

constexpr std::string_view kMask = "******";
// Quoted arguments inside quoted arguments are read this deep.
constexpr int kNestingDepth = 4;

std::string NormalName(std::string_view text) {
  std::string name(text);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c == '-' || c == '.' ? '_' : static_cast<char>(std::toupper(c)); });
  return name;
}

bool IsSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The end of a value that starts at pos: through the closing quote when it
// starts with one, else up to a blank, a quote or a separator of pairs.
size_t ValueEnd(std::string_view text, size_t pos) {
  if (pos < text.size() && IsQuote(text[pos])) {
    const size_t close = text.find(text[pos], pos + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
  }
  while (pos < text.size() && !IsBlank(text[pos]) && !IsQuote(text[pos]) && text[pos] != ';' && text[pos] != '&') {
    ++pos;
  }
  return pos;
}

// The end of one argument of a command line starting at pos: up to the next
// blank outside quotes.
size_t ArgumentEnd(std::string_view command, size_t pos) {
  char quote = 0;
  for (; pos < command.size(); ++pos) {
    const char c = command[pos];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (IsBlank(c)) {
      break;
    }
  }
  return pos;
}

// Copies the text, replacing [begin, end) of each span `find` returns by
// the mask. `find(text, from)` gives the next span at or after `from`.
template <typename Finder>
std::string MaskSpans(std::string_view text, Finder find) {
  std::string out;
  size_t done = 0;
  for (std::optional<std::pair<size_t, size_t>> span = find(text, 0); span; span = find(text, span->second)) {
    if (span->second <= span->first) continue;
    out.append(text.substr(done, span->first - done)).append(kMask);
    done = span->second;
  }
  out.append(text.substr(done));
  return out;
}

// "scheme://user:password@": the password; for http(s) a user alone too.
std::optional<std::pair<size_t, size_t>> NextUrlSecret(std::string_view text, size_t from) {
  for (size_t sep = text.find("://", from); sep != std::string_view::npos; sep = text.find("://", sep + 3)) {
    if (sep == 0 || !IsSchemeCharacter(text[sep - 1])) continue;
    size_t scheme = sep;
    while (scheme > 0 && IsSchemeCharacter(text[scheme - 1])) --scheme;
    const size_t user = sep + 3;
    size_t end = user;
    while (end < text.size() && text[end] != '/' && text[end] != '?' && text[end] != '#' && !IsBlank(text[end]) &&
           !IsQuote(text[end])) {
      ++end;
    }
    const size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string_view::npos || at <= user || at >= end) continue;
    const size_t colon = text.find(':', user);
    if (colon != std::string_view::npos && colon < at) return std::pair(colon + 1, at);
    const std::string_view name = text.substr(scheme, sep - scheme);
    for (std::string_view token_scheme : kTokenUserSchemes) {
      if (EqualsIgnoringCase(name, token_scheme)) return std::pair(user, at);
    }
  }
  return std::nullopt;
}

// "name=value" with a secret name: the value.
std::optional<std::pair<size_t, size_t>> NextSecretAssignment(std::string_view text, size_t from) {
  for (size_t equals = text.find('=', from); equals != std::string_view::npos; equals = text.find('=', equals + 1)) {
    size_t name = equals;
    while (name > 0 && IsNameCharacter(text[name - 1])) --name;
    if (name == equals || !IsSecretVariableName(text.substr(name, equals - name))) continue;
    return std::pair(equals + 1, ValueEnd(text, equals + 1));
  }
  return std::nullopt;
}

// Where the quoted part that holds pos ends (its closing quote), or the end
// of the text outside quotes.
size_t SegmentEnd(std::string_view text, size_t pos) {
  char quote = 0;
  for (size_t i = 0; i < pos && i < text.size(); ++i) {
    if (quote != 0) {
      if (text[i] == quote) quote = 0;
    } else if (IsQuote(text[i])) {
      quote = text[i];
    }
  }
  if (quote == 0) return text.size();
  const size_t close = text.find(quote, pos);
  return close == std::string_view::npos ? text.size() : close;
}

// "Name: value" with a secret name: the value, to the end of its quoted part
// or of the text.
std::optional<std::pair<size_t, size_t>> NextSecretHeader(std::string_view text, size_t from) {
  for (size_t colon = text.find(':', from); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
    if (colon + 1 >= text.size() || !IsBlank(text[colon + 1])) continue;
    size_t name = colon;
    while (name > 0 && IsNameCharacter(text[name - 1])) --name;
    if (name == colon || !IsSecretVariableName(text.substr(name, colon - name))) continue;
    size_t value = colon + 1;
    while (value < text.size() && IsBlank(text[value])) ++value;
    return std::pair(value, SegmentEnd(text, value));
  }
  return std::nullopt;
}

// "Bearer X", "Basic X": the credential.
std::optional<std::pair<size_t, size_t>> NextSchemeCredential(std::string_view text, size_t from) {
  for (size_t pos = from; pos < text.size(); ++pos) {
    if (pos > 0 && IsNameCharacter(text[pos - 1])) continue;
    for (std::string_view scheme : kAuthSchemes) {
      const size_t after = pos + scheme.size();
      if (after >= text.size() || !IsBlank(text[after]) ||
          !EqualsIgnoringCase(text.substr(pos, scheme.size()), scheme)) {
        continue;
      }
      size_t value = after;
      while (value < text.size() && IsBlank(text[value])) ++value;
      if (value < text.size()) return std::pair(value, ValueEnd(text, value));
    }
  }
  return std::nullopt;
}

// The rules that look across blanks, on a whole text or quoted part.
std::string MaskPhrases(std::string_view text) {
  return MaskSpans(MaskSpans(text, NextSecretHeader), NextSchemeCredential);
}

std::string MaskPairs(std::string_view text) { return MaskSpans(MaskSpans(text, NextUrlSecret), NextSecretAssignment); }

std::string Hide(std::string_view value, Hidden hidden) {
  if (hidden == Hidden::kValue) return std::string(kMask);
  const size_t separator = value.find_first_of(":%");
  if (separator == std::string_view::npos) return std::string(value);
  return std::string(value.substr(0, separator + 1)) + std::string(kMask);
}

const OptionRule* ExactOptionRule(std::string_view option) {
  for (const OptionRule& rule : kOptionRules) {
    if (rule.option == option) return &rule;
  }
  return nullptr;
}

const OptionRule* AttachedOptionRule(std::string_view arg) {
  if (arg.size() <= 2 || arg[1] == '-') return nullptr;
  for (const OptionRule& rule : kOptionRules) {
    if (rule.attached && arg.starts_with(rule.option)) return &rule;
  }
  return nullptr;
}

std::string MaskArguments(std::string_view command, int depth);

// An argument that is not an option: a quoted command line of its own, or
// a word whose pairs are checked.
std::string MaskWord(std::string_view arg, int depth) {
  if (arg.size() >= 2 && IsQuote(arg.front()) && arg.back() == arg.front() && depth < kNestingDepth &&
      arg.find_first_of(" \t") != std::string_view::npos) {
    return arg.front() + MaskArguments(arg.substr(1, arg.size() - 2), depth + 1) + arg.back();
  }
  return MaskPairs(arg);
}

class CommandMasker {
 public:
  explicit CommandMasker(int depth) : depth_(depth) {}

  void Add(std::string_view arg) {
    if (pending_) {
      out_ += Hide(arg, *pending_);
      pending_.reset();
      return;
    }
    if (arg.size() >= 2 && arg[0] == '-' && arg != "--" && AddOption(arg)) return;
    out_ += MaskWord(arg, depth_);
  }
  void AddBlank(char c) { out_ += c; }
  std::string Take() { return std::move(out_); }

 private:
  // False when the option holds no secret.
  bool AddOption(std::string_view arg) {
    const size_t equals = arg.find('=');
    const std::string_view option = arg.substr(0, equals);
    const bool has_value = equals != std::string_view::npos;
    if (const OptionRule* rule = ExactOptionRule(option)) {
      Secret(arg, option, has_value, rule->hidden);
      return true;
    }
    if (const OptionRule* rule = AttachedOptionRule(arg)) {
      out_.append(rule->option).append(Hide(arg.substr(rule->option.size()), rule->hidden));
      return true;
    }
    const size_t name = option.find_first_not_of('-');
    if (name != std::string_view::npos && IsSecretVariableName(option.substr(name))) {
      Secret(arg, option, has_value, Hidden::kValue);
      return true;
    }
    return false;
  }

  void Secret(std::string_view arg, std::string_view option, bool has_value, Hidden hidden) {
    if (has_value) {
      out_.append(option).append("=").append(Hide(arg.substr(option.size() + 1), hidden));
    } else {
      out_.append(arg);
      pending_ = hidden;
    }
  }

  int depth_;
  std::string out_;
  std::optional<Hidden> pending_;  // the argument before was a secret option
};

std::string MaskArguments(std::string_view command, int depth) {
  const std::string text = MaskPhrases(command);
  const std::string_view line(text);
  CommandMasker masker(depth);
  size_t pos = 0;
  while (pos < line.size()) {
    if (IsBlank(line[pos])) {
      masker.AddBlank(line[pos++]);
      continue;
    }
    const size_t end = ArgumentEnd(line, pos);
    masker.Add(line.substr(pos, end - pos));
    pos = end;
  }
  return masker.Take();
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

std::string MaskSecretsInText(std::string_view text) { return MaskPairs(MaskPhrases(text)); }

std::string MaskEnvironmentEntry(std::string_view entry) {
  // A name may itself begin with "=" (as some systems store per-drive
  // folders), so the separator is searched from the second character on.
  const size_t equals = entry.size() > 1 ? entry.find('=', 1) : std::string_view::npos;
  if (equals == std::string_view::npos) return std::string(entry);
  const std::string_view name = entry.substr(0, equals);
  if (IsSecretVariableName(name)) return std::string(name) + "=" + std::string(kMask);
  return std::string(entry.substr(0, equals + 1)) + MaskCommandLine(entry.substr(equals + 1));
}

std::string MaskCommandLine(std::string_view command) { return MaskArguments(command, 0); }

std::string MaskFileName(std::string_view name) {
  const size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string_view::npos && dot > 0 && name.size() - dot <= 12 &&
                             std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  if (!has_extension) return MaskSecretsInText(name);
  return MaskSecretsInText(name.substr(0, dot)) + std::string(name.substr(dot));
}

}  // namespace korvane
