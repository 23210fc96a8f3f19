/*
 * Reads an attribute file's first line, trims it and converts it to the type asked for. The
 * numeric readers build on ReadSysfsText and share ParseWhole, so an unreadable file and malformed
 * text both come out as unset.
 */
#include "platform/linux/support/sysfs_values_linux.h"

#include <charconv>
#include <filesystem>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, int base) {
  Number value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  // The number must fill the whole text: "12 mV" stops early and is refused, as is a value too
  // large for the type. A minus sign is accepted only when Number is signed.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ReadSysfsText(const std::string& path) {
  const std::optional<std::string> line = ReadFileFirstLine(path);
  if (!line) return std::nullopt;
  const std::string_view text = TrimBlanks(*line);
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::optional<uint64_t> ReadSysfsHex(const std::string& path) {
  const std::optional<std::string> text = ReadSysfsText(path);
  if (!text) return std::nullopt;
  std::string_view digits(*text);
  // from_chars does not take a "0x" prefix itself. "0x8086" becomes "8086" and yields 32902; "0x"
  // alone leaves nothing and is unset.
  if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
  return ParseWhole<uint64_t>(digits, 16);
}

std::optional<uint64_t> ReadSysfsUnsigned(const std::string& path) {
  const std::optional<std::string> text = ReadSysfsText(path);
  return text ? ParseWhole<uint64_t>(*text, 10) : std::nullopt;
}

std::optional<int64_t> ReadSysfsSigned(const std::string& path) {
  const std::optional<std::string> text = ReadSysfsText(path);
  return text ? ParseWhole<int64_t>(*text, 10) : std::nullopt;
}

std::optional<std::string> ReadLinkName(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
  // A target of "../../drivers/abc" gives "abc"; one ending in a slash has an empty filename and
  // is unset.
  if (ec || target.filename().empty()) return std::nullopt;
  return target.filename().string();
}

}  // namespace korvane
