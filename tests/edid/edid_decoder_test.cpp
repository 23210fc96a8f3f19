// The decoder's edges, on blocks made from a real one: what is not an EDID,
// bad checksums, short and overlong extensions, the date and input forms,
// and a preferred mode found only in a DisplayID block.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "edid/edid_decoder.h"
#include "edid/pnp_id_names.h"

namespace korvane {
namespace {

using Bytes = std::vector<uint8_t>;

// A one-block DisplayPort monitor of 2003 (EDID 1.4, "VSC", 1280x1024).
Bytes RealBaseBlock() {
  // KORVANE_FIXTURES_DIR has to be defined by the build. A file that can't be opened yields no
  // bytes here, not an error.
  std::ifstream in(std::string(KORVANE_FIXTURES_DIR) + "/edid/07-vscf411-dp.bin", std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Keeps the base block alone. A missing or short file would be filled up with zeros to 128
  // bytes, so the damage shows up later as a wrong header.
  bytes.resize(128);
  return bytes;
}

// Sets the last byte of a block so that its 128 bytes add up to a multiple of 256. If the first
// 127 sum to 4660, the remainder is 52 and the byte becomes 204. The outer modulo turns 256 into 0
// when the remainder is already 0. The whole block must be present, since index start + 127 is
// written.
void FixChecksum(Bytes& bytes, size_t block) {
  const size_t start = block * 128;
  const unsigned sum = std::accumulate(bytes.begin() + start, bytes.begin() + start + 127, 0U);
  bytes[start + 127] = static_cast<uint8_t>((256 - sum % 256) % 256);
}

// The base block changed by `edit`, with a right checksum.
Bytes EditedBase(const std::function<void(Bytes&)>& edit) {
  Bytes bytes = RealBaseBlock();
  edit(bytes);
  // Runs after the edit, so anything `edit` writes to byte 127 is overwritten. A test for a bad
  // checksum must therefore change the finished bytes instead.
  FixChecksum(bytes, 0);
  return bytes;
}

// A base block that announces one extension, and that extension.
Bytes WithExtension(
    Bytes extension, const std::function<void(Bytes&)>& edit_base = [](Bytes&) {}) {
  Bytes bytes = EditedBase([&](Bytes& b) {
    // Set before edit_base runs, so a caller can still announce another count, as the test with
    // three extensions does.
    b[0x7E] = 1;
    edit_base(b);
  });
  // Callers pass just the leading bytes; the rest of the block becomes zeros. This has to precede
  // the insert, as FixChecksum(bytes, 1) writes to index 255.
  extension.resize(128);
  bytes.insert(bytes.end(), extension.begin(), extension.end());
  FixChecksum(bytes, 1);
  return bytes;
}

TEST(EdidDecoderTest, BytesThatAreNoEdidGiveTheReasonAndNoValues) {
  const Bytes base = RealBaseBlock();
  Bytes bad_header = base;
  // An EDID starts with 00, six times FF, 00; this breaks the first FF.
  bad_header[1] = 0x00;
  const struct {
    const char* name;
    Bytes bytes;
    EdidStatus status;
  } cases[] = {
      {"empty", {}, EdidStatus::kTooShort},
      {"a block less one byte", Bytes(base.begin(), base.end() - 1), EdidStatus::kTooShort},
      {"wrong header", bad_header, EdidStatus::kBadHeader},
  };
  for (const auto& c : cases) {
    const EdidInfo info = DecodeEdid(c.bytes);
    EXPECT_EQ(info.status, c.status) << c.name;
    EXPECT_TRUE(info.pnp_id.empty()) << c.name;
    EXPECT_TRUE(info.blocks.empty()) << c.name;
  }
}

// A wrong sum marks the block but doesn't stop decoding: the status stays kDecoded and the
// identity is still read.
TEST(EdidDecoderTest, ABadChecksumIsReportedAndTheBlockStillDecoded) {
  Bytes bytes = RealBaseBlock();
  // Flipping one bit shifts the sum by exactly one, so the checksum is wrong whatever value was
  // stored.
  bytes[127] ^= 0x01;
  const EdidInfo info = DecodeEdid(bytes);
  ASSERT_EQ(info.status, EdidStatus::kDecoded);
  ASSERT_EQ(info.blocks.size(), 1u);
  EXPECT_FALSE(info.blocks[0].checksum_ok);
  EXPECT_EQ(info.pnp_id, "VSC");
  EXPECT_EQ(info.name, "VG800b-2");
}

TEST(EdidDecoderTest, OnlyWholeBlocksAreReadWhateverTheCountSays) {
  // Announces three extensions, holds one and a half.
  Bytes bytes = WithExtension({0x02, 0x03, 0x00, 0x00}, [](Bytes& b) { b[0x7E] = 3; });
  // 256 bytes become 320, which is two whole blocks and a half. The declared count stays 3 while
  // two blocks are listed.
  bytes.resize(bytes.size() + 64, 0xAB);
  const EdidInfo info = DecodeEdid(bytes);
  EXPECT_EQ(info.declared_extensions, 3);
  ASSERT_EQ(info.blocks.size(), 2u);
  EXPECT_EQ(info.blocks[1].tag, 0x02);
  EXPECT_TRUE(info.blocks[1].checksum_ok);
}

// The year byte counts from 1990, so 30 is 2020 and 18 is 2008. For revision 4 a digital input
// byte packs three things: A5h has bit 7 set for digital, 2 in bits 4 to 6 for 8 bits per colour,
// and 5 in the low bits for DisplayPort. B2h gives 3 and 2, hence 10 bits and HDMI-a. Revision 3
// has no depth or interface number, and 81h only flags DFP 1.x.
TEST(EdidDecoderTest, DateAndInputFollowTheVersion) {
  const struct {
    const char* name;
    uint8_t revision, week, year, input;
    std::optional<uint8_t> expected_week;
    std::optional<uint16_t> expected_year, expected_model_year;
    bool digital;
    std::optional<std::string> interface_name;
    std::optional<uint8_t> bits;
  } cases[] = {
      {"1.4 model year", 4, 0xFF, 30, 0xA5, std::nullopt, std::nullopt, 2020, true, "DisplayPort", 8},
      {"1.3 week FFh is no week", 3, 0xFF, 30, 0x81, std::nullopt, 2020, std::nullopt, true, "DFP 1.x compatible", {}},
      {"no week", 4, 0, 18, 0xB2, std::nullopt, 2008, std::nullopt, true, "HDMI-a", 10},
      {"week past 54", 4, 60, 18, 0x80, std::nullopt, 2008, std::nullopt, true, std::nullopt, {}},
      {"reserved interface", 4, 3, 18, 0xF9, 3, 2008, std::nullopt, true, std::nullopt, {}},
      {"analogue", 3, 3, 18, 0x20, 3, 2008, std::nullopt, false, "Analog 0.714 : 0.286 : 1.000 V p-p", {}},
  };
  for (const auto& c : cases) {
    const EdidInfo info = DecodeEdid(EditedBase([&](Bytes& b) {
      // Only the revision is written; the version byte before it stays as the fixture has it.
      b[0x13] = c.revision;
      b[0x10] = c.week;
      b[0x11] = c.year;
      b[0x14] = c.input;
    }));
    EXPECT_EQ(info.week, c.expected_week) << c.name;
    EXPECT_EQ(info.year, c.expected_year) << c.name;
    EXPECT_EQ(info.model_year, c.expected_model_year) << c.name;
    EXPECT_EQ(info.digital, c.digital) << c.name;
    EXPECT_EQ(info.interface_name, c.interface_name) << c.name;
    EXPECT_EQ(info.bits_per_color, c.bits) << c.name;
  }
}

TEST(EdidDecoderTest, IdentityEdges) {
  const EdidInfo info = DecodeEdid(EditedBase([](Bytes& b) {
    // The maker id packs three 5-bit letters, with 1 for A, into two bytes, high byte first. 001Fh
    // splits into 0, 0 and 31, and each becomes a question mark while the raw code is kept.
    b[8] = 0x00;  // letters 0, 0 and 31: none is A-Z
    b[9] = 0x1F;
    b[0x0C] = b[0x0D] = b[0x0E] = b[0x0F] = 0;  // no serial number
    // With one of the two size bytes zero, the other encodes a ratio, so neither a width nor a
    // diagonal may be reported.
    b[0x15] = 0;                                // an aspect ratio, not a size
    b[0x16] = 79;
    // The name descriptor with a control byte and an 8-bit byte in it.
    const uint8_t name[] = {0, 0, 0, 0xFC, 0, 'A', 0x07, 0xE9, 'Z', 0x0A, 'x', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // 6Ch is the last of the four 18-byte descriptors, and the copy ends just before the extension
    // count at 7Eh. The line feed ends the name, so the x after it is dropped.
    std::copy(std::begin(name), std::end(name), b.begin() + 0x6C);
  }));
  EXPECT_EQ(info.pnp_id, "???");
  EXPECT_EQ(info.pnp_id_code, 0x001F);
  EXPECT_FALSE(info.serial_number.has_value());
  EXPECT_FALSE(info.width_cm.has_value());
  EXPECT_FALSE(info.diagonal_inches.has_value());
  EXPECT_EQ(info.name, "A??Z");
}

// A DisplayID 1.2 block with one type I timing of 3440x1440 at 120 Hz: the
// first descriptor not preferred, the second preferred.
Bytes DisplayIdBlock(bool second_preferred) {
  // The lengths must match what is appended: 28h is 40 bytes, two descriptors of 20, and 2Bh is
  // those 40 plus the 3-byte header of the timing block.
  Bytes block = {0x70, 0x12, 0x2B, 0x00, 0x00, 0x03, 0x01, 0x28};
  // Values are little-endian and stored less one. The clock FECFh is 65231, so 65232 times 10 kHz,
  // or 652.32 MHz. The totals are 3440 + 160 = 3600 by 1440 + 70 = 1510, which gives exactly 120
  // Hz.
  const uint8_t timing[] = {0xCF, 0xFE, 0x00, 0x04, 0x6F, 0x0D, 0x9F, 0x00, 0x2F, 0x00,
                            0x3F, 0x00, 0x9F, 0x05, 0x45, 0x00, 0x02, 0x80, 0x09, 0x00};
  block.insert(block.end(), std::begin(timing), std::end(timing));
  block.insert(block.end(), std::begin(timing), std::end(timing));
  block[block.size() - 20 + 1] = 0x7F;  // the second: a lower clock
  // Bit 7 of the descriptor's fourth byte is the preferred flag.
  if (second_preferred) block[block.size() - 20 + 3] |= 0x80;
  return block;
}

TEST(EdidDecoderTest, APreferredModeComesFromDisplayIdWhenTheBaseBlockHasNoTiming) {
  // Clears the first 18-byte descriptor, where the base block keeps its detailed timing.
  const auto no_base_timing = [](Bytes& b) { std::fill(b.begin() + 0x36, b.begin() + 0x48, uint8_t{0}); };
  // With no descriptor flagged as preferred, the first one is expected.
  const EdidInfo first = DecodeEdid(WithExtension(DisplayIdBlock(false), no_base_timing));
  ASSERT_TRUE(first.preferred_mode.has_value());
  EXPECT_EQ(first.preferred_mode->source, EdidMode::Source::kDisplayId);
  EXPECT_EQ(first.preferred_mode->width, 3440u);
  EXPECT_EQ(first.preferred_mode->height, 1440u);
  EXPECT_NEAR(first.preferred_mode->refresh_hz, 120.0, 1e-6);

  const EdidInfo preferred = DecodeEdid(WithExtension(DisplayIdBlock(true), no_base_timing));
  ASSERT_TRUE(preferred.preferred_mode.has_value());
  // Both descriptors have the same size, so the lower clock is what shows that the second was
  // chosen.
  EXPECT_LT(preferred.preferred_mode->pixel_clock_hz, first.preferred_mode->pixel_clock_hz);

  // With a detailed timing in the base block, that one counts.
  const EdidInfo base = DecodeEdid(WithExtension(DisplayIdBlock(true)));
  ASSERT_TRUE(base.preferred_mode.has_value());
  EXPECT_EQ(base.preferred_mode->source, EdidMode::Source::kDetailedTiming);
  EXPECT_EQ(base.preferred_mode->width, 1280u);
}

// In the first case the collection starts at byte 4 and ends before byte 7; E2h is an extended
// block with 2 bytes of payload, which just fits. In the second the end is 6, but E3h claims 3
// bytes and would reach 8, so its HDR tag must not count.
TEST(EdidDecoderTest, LengthsThatOverrunTheirBlockAreNotFollowed) {
  const struct {
    const char* name;
    Bytes extension;
    bool hdr;
  } cases[] = {
      {"HDR block", {0x02, 0x03, 0x07, 0x00, 0xE2, 0x06, 0x05}, true},
      {"HDR block past the collection's end", {0x02, 0x03, 0x06, 0x00, 0xE3, 0x06, 0x05, 0x01}, false},
      {"collection end past the block", {0x02, 0x03, 0xFF, 0x00, 0x3F}, false},
      {"no collection", {0x02, 0x03, 0x00, 0x00, 0xE2, 0x06, 0x05}, false},
      {"DisplayID length past the block", {0x70, 0x12, 0xFF, 0x00, 0x00, 0x03, 0x01, 0xFF}, false},
  };
  for (const auto& c : cases) {
    const EdidInfo info = DecodeEdid(WithExtension(c.extension));
    EXPECT_EQ(info.hdr_static_metadata, c.hdr) << c.name;
    // The base block keeps its own timing here, so a broken extension must not displace it.
    EXPECT_EQ(info.preferred_mode->source, EdidMode::Source::kDetailedTiming) << c.name;
  }
}

// An id has to match the whole field before the tab, hence the neighbours DE and DELL. Trailing
// spaces and the carriage return are cut from the name, and an entry with an empty name counts as
// not found.
TEST(PnpIdNamesTest, FindsTheMakerInTheSystemsList) {
  const std::string list =
      "# comment\n"
      "DE\tNot three letters\n"
      "DEL\tDell Inc.  \r\n"
      "DELL\tlonger id\n"
      "GSM\tLG Electronics\n"
      "XXX\t\n";
  EXPECT_EQ(FindPnpIdName(list, "DEL"), "Dell Inc.");
  EXPECT_EQ(FindPnpIdName(list, "GSM"), "LG Electronics");
  EXPECT_EQ(FindPnpIdName(list, "XXX"), std::nullopt);
  EXPECT_EQ(FindPnpIdName(list, "AOC"), std::nullopt);
  EXPECT_EQ(FindPnpIdName(list, ""), std::nullopt);
  // The last line needs no line feed.
  EXPECT_EQ(FindPnpIdName("DEL\tDell", "DEL"), "Dell");
}

}  // namespace
}  // namespace korvane
