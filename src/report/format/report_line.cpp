/*
 * Collects report text in the report's code set and fills printf-like templates with typed
 * arguments. Both Format functions end in FormatWith, which walks the template once, copies the
 * literal stretches and takes one argument for each conversion other than %%. The switch turns
 * that argument into encoded text, and Pad adds it to the line with its blanks. Since encoding
 * comes before cutting and padding, widths and precisions count encoded bytes. A missing argument
 * or one of the wrong kind throws, and the half-built line is lost with it.
 */
#include "report/format/report_line.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/locale_info.h"
#include "text/code_set.h"

namespace korvane {
namespace {

// Every text reaches a line through here: a control character (C0 or DEL)
// in a value would end the line early, forge lines or drive a terminal, so
// it is shown as the substitute. Bytes 80h to FFh pass unchanged.
constexpr char kControlSubstitute = '?';

void AppendVisible(std::string& line, std::string_view text) {
  // Only the new part is scanned: a CR LF that LineBreak put in earlier must not turn into
  // substitutes.
  const size_t start = line.size();
  line.append(text);
  for (size_t i = start; i < line.size(); ++i) {
    // Without the cast, bytes from 80h on would be negative where char is signed and would count
    // as control characters.
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x20 || byte == 0x7F) line[i] = kControlSubstitute;
  }
}

}  // namespace

ReportLine& ReportLine::operator<<(std::string_view text) {
  AppendVisible(encoded_, CodeSet::Encode(text));
  return *this;
}

ReportLine& ReportLine::operator<<(Bytes raw) {
  AppendVisible(encoded_, raw.data);
  return *this;
}

ReportLine& ReportLine::LineBreak() {
  encoded_ += "\r\n";
  return *this;
}

ReportLine& ReportLine::operator<<(const ReportLine& other) {
  // The other line is already encoded and masked. Passing it through AppendVisible again would
  // destroy its line breaks.
  encoded_ += other.encoded_;
  return *this;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

namespace {

// The parsed parts of one conversion. -1 means "not given", which differs from 0: "%.0s" cuts a
// text to nothing, while "%s" leaves it whole.
struct Conversion {
  bool left = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

[[noreturn]] void BadFormat(std::string_view tmpl) {
  throw std::invalid_argument("Format '" + std::string(tmpl) + "' invalid or incompatible with argument");
}

std::string Digits(uint64_t value, int base) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The loop runs at least once, so zero gives "0". Digits come out lowest first and are inserted
  // at the front. The digit table limits the base to 16.
  do {
    out.insert(out.begin(), kDigits[value % static_cast<uint64_t>(base)]);
    value /= static_cast<uint64_t>(base);
  } while (value != 0);
  return out;
}

std::string ZeroFill(std::string digits, int precision) {
  // Precision is a minimum: 1A with precision 4 becomes 001A, and a longer number is never cut.
  if (precision > 0 && static_cast<int>(digits.size()) < precision) {
    digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
  }
  return digits;
}

// A real number with thousands grouping and the locale's separators (UTF-8).
std::string FormatNumber(double value, int decimals, const RegionalSettings& rs) {
  if (decimals < 0) decimals = 2;
  // The largest double has 309 digits before the point, so with 18 decimals it needs 328
  // characters and fits the buffer.
  if (decimals > 18) decimals = 18;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
  std::string text(buffer);
  // snprintf follows LC_NUMERIC, which may already use another decimal sign.
  size_t point = text.find_first_not_of("0123456789");
  std::string integral = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  std::string grouped;
  for (size_t i = 0; i < integral.size(); ++i) {
    // A separator goes in where a multiple of three digits remains: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (integral.size() - i) % 3 == 0) grouped += rs.thousand_separator;
    grouped += integral[i];
  }
  std::string out;
  // The sign is judged on the rounded digits, so -0.001 with two decimals prints as 0.00 without a
  // minus.
  const bool negative = std::signbit(value) && text.find_first_not_of("0.,") != std::string::npos;
  if (negative) out += '-';
  out += grouped;
  if (decimals > 0) out += rs.decimal_separator + fraction;
  return out;
}

void Pad(ReportLine& line, const std::string& encoded_field, size_t visible, const Conversion& conversion) {
  std::string padding;
  if (conversion.width > 0 && visible < static_cast<size_t>(conversion.width)) {
    padding.assign(static_cast<size_t>(conversion.width) - visible, ' ');
  }
  if (!conversion.left) line << std::string_view(padding);
  // The field is encoded already, so it goes in as Bytes. As a string_view it would be encoded a
  // second time.
  line << Bytes{encoded_field};
  if (conversion.left) line << std::string_view(padding);
}

// The separators of %n and %f come from `regional`; without them a real
// number is refused.
ReportLine FormatWith(std::string_view tmpl, std::span<const FormatArg> args, const RegionalSettings* regional) {
  ReportLine line;
  auto next = args.begin();
  size_t literal_start = 0;
  size_t pos = 0;
  while (pos < tmpl.size()) {
    if (tmpl[pos] != '%') {
      ++pos;
      continue;
    }
    // literal_start marks the first character not yet copied, so this adds the literal text up to
    // the percent sign.
    line << tmpl.substr(literal_start, pos - literal_start);
    ++pos;
    if (pos >= tmpl.size()) BadFormat(tmpl);
    if (tmpl[pos] == '%') {
      line << "%";
      literal_start = ++pos;
      continue;
    }
    Conversion conversion;
    if (tmpl[pos] == '-') {
      conversion.left = true;
      ++pos;
    }
    auto read_number = [&](int& out) {
      bool any = false;
      int value = 0;
      while (pos < tmpl.size() && tmpl[pos] >= '0' && tmpl[pos] <= '9') {
        value = value * 10 + (tmpl[pos] - '0');
        // Checking after each digit also keeps the int from overflowing: value is at most 40969
        // here.
        if (value > 4096) BadFormat(tmpl);
        any = true;
        ++pos;
      }
      if (any) out = value;
    };
    read_number(conversion.width);
    if (pos < tmpl.size() && tmpl[pos] == '.') {
      ++pos;
      // A point without digits means precision 0, so "%.n" prints no decimals instead of the
      // default two.
      conversion.precision = 0;
      read_number(conversion.precision);
    }
    if (pos >= tmpl.size()) BadFormat(tmpl);
    conversion.type = static_cast<char>(tmpl[pos] | 0x20);  // letter case does not matter
    ++pos;
    literal_start = pos;
    if (next == args.end()) BadFormat(tmpl);
    const FormatArg::Value& value = (next++)->value();

    switch (conversion.type) {
      case 'd':
      case 'u':
      case 'x': {
        int64_t signed_value = 0;
        uint64_t unsigned_value = 0;
        bool negative = false;
        if (const auto* s = std::get_if<int64_t>(&value)) {
          signed_value = *s;
          negative = signed_value < 0;
          // Negating in unsigned arithmetic gives the magnitude even of the lowest int64_t, which
          // has no positive counterpart.
          unsigned_value = negative ? 0 - static_cast<uint64_t>(signed_value) : static_cast<uint64_t>(signed_value);
        } else if (const auto* u = std::get_if<uint64_t>(&value)) {
          unsigned_value = *u;
        } else {
          BadFormat(tmpl);
        }
        std::string text;
        if (conversion.type == 'x') {
          // A negative value prints as its two's complement, 32-bit where it fits.
          uint64_t bits = unsigned_value;
          if (negative) {
            // Arguments are widened to 64 bits, so the value decides the width: -1 prints as
            // FFFFFFFF, -2147483649 as FFFFFFFF7FFFFFFF.
            bits =
                signed_value >= INT32_MIN ? static_cast<uint32_t>(signed_value) : static_cast<uint64_t>(signed_value);
          }
          text = ZeroFill(Digits(bits, 16), conversion.precision);
        } else {
          text = ZeroFill(Digits(unsigned_value, 10), conversion.precision);
          // The sign follows the zero fill and does not count as a digit: "%.3d" with -5 gives
          // -005.
          if (negative) text.insert(text.begin(), '-');
        }
        Pad(line, text, text.size(), conversion);
        break;
      }
      case 'n':
      case 'f': {
        double number = 0;
        if (const auto* d = std::get_if<double>(&value))
          number = *d;
        else if (const auto* s = std::get_if<int64_t>(&value))
          number = static_cast<double>(*s);
        else if (const auto* u = std::get_if<uint64_t>(&value))
          number = static_cast<double>(*u);
        else
          BadFormat(tmpl);
        // A real number needs the user's separators: a template of the
        // program must not fall back to other ones unnoticed.
        if (regional == nullptr) {
          throw std::invalid_argument("a real number needs the regional settings: " + std::string(tmpl));
        }
        std::string text = FormatNumber(number, conversion.precision, *regional);
        if (conversion.type == 'f') {
          // %f has no grouping.
          const std::string& sep = regional->thousand_separator;
          if (!sep.empty()) {
            for (size_t at; (at = text.find(sep)) != std::string::npos;) text.erase(at, sep.size());
          }
        }
        const std::string encoded = CodeSet::Encode(text);
        Pad(line, encoded, encoded.size(), conversion);
        break;
      }
      case 's': {
        std::string encoded;
        if (const auto* text = std::get_if<std::string_view>(&value)) {
          encoded = CodeSet::Encode(*text);
        } else if (const auto* raw = std::get_if<Bytes>(&value)) {
          encoded = std::string(raw->data);
        } else {
          BadFormat(tmpl);
        }
        if (conversion.precision >= 0 && encoded.size() > static_cast<size_t>(conversion.precision)) {
          encoded.resize(static_cast<size_t>(conversion.precision));
        }
        Pad(line, encoded, encoded.size(), conversion);
        break;
      }
      default:
        BadFormat(tmpl);
    }
  }
  // After a conversion at the very end, literal_start equals the template's size and substr
  // returns an empty view.
  line << tmpl.substr(literal_start);
  return line;
}

}  // namespace

ReportLine Format(std::string_view tmpl, std::span<const FormatArg> args) { return FormatWith(tmpl, args, nullptr); }

ReportLine Format(std::string_view tmpl, std::span<const FormatArg> args, const RegionalSettings& regional) {
  return FormatWith(tmpl, args, &regional);
}

}  // namespace korvane
