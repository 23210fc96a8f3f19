// Every real EDID of the test data decodes to what edid-decode prints for
// it: maker, product code, serial numbers, name, date, size, interface,
// preferred mode and HDR metadata, read from edid-decode's own text.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "edid/edid_decoder.h"

namespace korvane {
namespace {

std::string EdidFixture(const std::string& name) { return std::string(KORVANE_FIXTURES_DIR) + "/edid/" + name; }

// Opened as binary so that no byte is translated. An unreadable file gives an empty vector, which
// the test then catches as a status other than kDecoded.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What edid-decode says about the base block (and, for HDR, the extensions).
struct Expected {
  // Stays empty if the text could not be read, which the test checks before comparing anything
  // else.
  std::string manufacturer;
  // An optional stays unset when edid-decode prints no such line, and the decoder must then report
  // no value either.
  std::optional<unsigned> model;
  std::optional<uint32_t> serial;
  std::optional<std::string> serial_text;
  std::optional<std::string> name;
  std::optional<unsigned> week;
  std::optional<unsigned> year;
  std::optional<unsigned> model_year;
  std::optional<unsigned> width_cm;
  std::optional<unsigned> height_cm;
  std::optional<std::string> interface_name;
  bool digital = false;
  // The four mode fields are set together, from the line of the first detailed timing.
  std::optional<unsigned> mode_width;
  std::optional<unsigned> mode_height;
  std::optional<bool> mode_interlaced;
  std::optional<double> mode_refresh;
  bool hdr = false;
  // True until some block's checksum line says what the value should be.
  bool checksums_ok = true;
};

// Returns nullopt when the pattern isn't found, as distinct from an empty string, which means that
// the group matched nothing.
std::optional<std::string> Capture(const std::string& line, const std::regex& pattern, int group = 1) {
  std::smatch m;
  if (!std::regex_search(line, m, pattern)) return std::nullopt;
  return m[group].str();
}

// Reads the text line by line. HDR and checksum lines count in every block, while all other values
// are taken only between the headings of block 0 and block 1, so that extensions can't overwrite
// them.
Expected ParseEdidDecode(const std::string& path) {
  std::ifstream in(path);
  Expected e;
  bool in_base_block = false;
  // The patterns are anchored with exactly four spaces, so the same label at a deeper indent
  // doesn't match.
  const std::regex manufacturer(R"(^    Manufacturer: (\S+))");
  const std::regex model(R"(^    Model: (\d+))");
  const std::regex serial(R"(^    Serial Number: (\d+))");
  const std::regex made_week(R"(^    Made in: week (\d+) of (\d+))");
  // The form without a week; week and year together are handled by made_week.
  const std::regex made_year(R"(^    Made in: (\d+)$)");
  const std::regex model_year(R"(^    Model year: (\d+))");
  const std::regex size(R"(^    Maximum image size: (\d+) cm x (\d+) cm)");
  // The greedy group runs to the last quote of the line, so quotes and spaces inside a name are
  // kept.
  const std::regex name(R"(^    Display Product Name: '(.*)'$)");
  const std::regex serial_text(R"(^    Display Product Serial Number: '(.*)'$)");
  const std::regex interface_line(R"(^    (.+) interface$)");
  // The colon right after the 1 keeps out timings such as number 10. The third group is "i" for an
  // interlaced mode and empty otherwise.
  const std::regex dtd1(R"(^    DTD +1: +(\d+)x(\d+)(i?) +([\d.]+) Hz)");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Block 0,", 0) == 0) in_base_block = true;
    // Later blocks stay excluded too, as only the heading of block 0 sets the flag again.
    if (line.rfind("Block 1,", 0) == 0) in_base_block = false;
    if (line.find("HDR Static Metadata Data Block:") != std::string::npos) e.hdr = true;
    if (line.find("Checksum:") != std::string::npos && line.find("should be") != std::string::npos) {
      e.checksums_ok = false;
    }
    // Must stay below the HDR and checksum tests, which also look at extension blocks.
    if (!in_base_block) continue;
    std::smatch m;
    if (auto v = Capture(line, manufacturer)) e.manufacturer = *v;
    if (auto v = Capture(line, model)) e.model = std::stoul(*v);
    if (auto v = Capture(line, serial)) e.serial = static_cast<uint32_t>(std::stoul(*v));
    if (std::regex_search(line, m, made_week)) {
      e.week = std::stoul(m[1].str());
      e.year = std::stoul(m[2].str());
    }
    if (auto v = Capture(line, made_year)) e.year = std::stoul(*v);
    if (auto v = Capture(line, model_year)) e.model_year = std::stoul(*v);
    if (std::regex_search(line, m, size)) {
      e.width_cm = std::stoul(m[1].str());
      e.height_cm = std::stoul(m[2].str());
    }
    // The first name wins if several are printed, and likewise for the serial text below.
    if (auto v = Capture(line, name); v && !e.name) e.name = *v;
    if (auto v = Capture(line, serial_text); v && !e.serial_text) e.serial_text = *v;
    if (auto v = Capture(line, interface_line)) e.interface_name = *v;
    if (line == "    Digital display") e.digital = true;
    if (std::regex_search(line, m, dtd1)) {
      e.mode_width = std::stoul(m[1].str());
      e.mode_height = std::stoul(m[2].str());
      e.mode_interlaced = !m[3].str().empty();
      e.mode_refresh = std::stod(m[4].str());
    }
  }
  return e;
}

// Lists the fixtures by the first column of sources.tsv, without the four characters of an
// extension such as .bin: "07-vscf411-dp.bin" becomes "07-vscf411-dp". Lines whose first column
// has four characters or fewer, blank ones included, are skipped.
std::vector<std::string> FixtureNames() {
  std::ifstream in(EdidFixture("sources.tsv"));
  std::vector<std::string> names;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    const std::string file = line.substr(0, line.find('\t'));
    if (file.size() > 4) names.push_back(file.substr(0, file.size() - 4));
  }
  return names;
}

TEST(EdidFixtureTest, EveryRealEdidDecodesAsEdidDecodeReadsIt) {
  const std::vector<std::string> names = FixtureNames();
  // Without this an unreadable list would leave the loop nothing to do and the test would pass.
  // Adding a fixture means raising the number.
  ASSERT_EQ(names.size(), 15u);
  for (const std::string& fixture : names) {
    SCOPED_TRACE(fixture);
    const std::vector<uint8_t> bytes = ReadBytes(EdidFixture(fixture + ".bin"));
    const Expected e = ParseEdidDecode(EdidFixture(fixture + ".edid-decode.txt"));
    ASSERT_FALSE(e.manufacturer.empty()) << "edid-decode's text was not read";
    const EdidInfo info = DecodeEdid(bytes);
    ASSERT_EQ(info.status, EdidStatus::kDecoded);
    // The division rounds down, so only whole blocks are expected.
    EXPECT_EQ(info.blocks.size(), bytes.size() / 128);
    EXPECT_EQ(info.pnp_id, e.manufacturer);
    EXPECT_EQ(info.product_code, e.model);
    EXPECT_EQ(info.serial_number, e.serial);
    EXPECT_EQ(info.serial_text, e.serial_text);
    EXPECT_EQ(info.name, e.name);
    EXPECT_EQ(info.week, e.week);
    EXPECT_EQ(info.year, e.year);
    EXPECT_EQ(info.model_year, e.model_year);
    EXPECT_EQ(info.width_cm, e.width_cm);
    EXPECT_EQ(info.height_cm, e.height_cm);
    EXPECT_EQ(info.digital, e.digital);
    // Compared only if edid-decode names an interface; the decoder may give a name where the text
    // has no such line.
    if (e.interface_name) {
      EXPECT_EQ(info.interface_name, *e.interface_name);
    }
    EXPECT_EQ(info.hdr_static_metadata, e.hdr);
    // The text yields one verdict for the whole file, so the flags of all blocks are joined before
    // comparing.
    bool checksums_ok = true;
    for (const EdidBlockInfo& block : info.blocks) checksums_ok = checksums_ok && block.checksum_ok;
    EXPECT_EQ(checksums_ok, e.checksums_ok);
    // Stops here if no mode was parsed, since the mode's optionals are dereferenced below.
    ASSERT_TRUE(e.mode_width.has_value()) << "edid-decode printed no first detailed timing";
    ASSERT_TRUE(info.preferred_mode.has_value());
    EXPECT_EQ(info.preferred_mode->width, *e.mode_width);
    EXPECT_EQ(info.preferred_mode->height, *e.mode_height);
    EXPECT_EQ(info.preferred_mode->interlaced, *e.mode_interlaced);
    // edid-decode prints six decimals.
    EXPECT_NEAR(info.preferred_mode->refresh_hz, *e.mode_refresh, 0.000001);
    if (info.width_cm) {
      // The diagonal follows from whole centimetres: 38 by 30 gives about 48.4 cm, or 19.06
      // inches.
      EXPECT_NEAR(*info.diagonal_inches, std::hypot(*e.width_cm, *e.height_cm) / 2.54, 1e-9);
    }
  }
}

}  // namespace
}  // namespace korvane
