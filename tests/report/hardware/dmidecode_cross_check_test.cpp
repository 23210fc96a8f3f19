// The hardware sections of every real table checked against an independent
// decoder: dmidecode's text of the same table (tests/data/smbios/
// NAME.dmidecode.txt). Every value both print is compared; the differences
// that are known and understood are listed, each with its reason, in one
// table below, and any other difference fails. The text compared is the one
// the goldens hold (the golden test keeps them equal), rendered afresh so
// that a golden rewritten by KORVANE_UPDATE_GOLDEN is checked as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "report/hardware/dmidecode_text.h"
#include "report/hardware/golden_support.h"
#include "report/hardware/report_blocks.h"
#include "report/hardware/value_forms.h"
#include "smbios/smbios_dump_file.h"

namespace korvane {
namespace {

using testing::DmidecodeStructure;
using testing::DmidecodeText;
using testing::ReportBlock;
using testing::SameValue;
using testing::TableFacts;

// One comparison: the value under a label of the report against the value under a label of
// dmidecode. The comparer is consulted just when the two texts differ, so it only has to accept
// other forms of the same value. With the default, an entry can be written with its two labels
// alone.
struct Field {
  const char* ours;    // the report's label
  const char* theirs;  // dmidecode's
  SameValue same = testing::SameText;
};

// A block of a record under a heading of its own, printing another
// structure: the one whose handle dmidecode shows under `link` in the
// record's structure, or the first of its type when there is no link.
struct LinkedBlock {
  const char* heading;
  uint8_t type;
  const char* link;
  std::span<const Field> fields;
};

// Describes how one section is checked: which writer renders it, how its text is cut into records,
// which structures those records stand for and which fields to compare. The last two members have
// defaults, so a plain section stops after its field list.
struct SectionFields {
  const char* key;  // the section's key in the section table
  uint8_t type;
  const char* first_label;  // the first line of each record
  bool each_structure;      // one record per structure; else one record of the first structure
  std::span<const Field> fields;
  std::span<const LinkedBlock> linked = {};
  // Adds the values dmidecode prints in one line where the report prints
  // several (or in another unit), under labels of their own.
  void (*derive)(ReportBlock& record) = nullptr;
};

// --- Values of the report in dmidecode's shape --------------------------------

std::optional<uint64_t> Hex(const std::optional<std::string>& text) {
  // Accepts a whole hexadecimal number or nothing. The empty text is refused first because
  // strtoull would return 0 for it with the end pointer on the terminator, which looks like a
  // complete number. Text with anything after the digits, such as "Unknown" or "10 kB", gives no
  // value.
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text->c_str(), &end, 16);
  if (*end != '\0') return std::nullopt;
  return value;
}

// Writes no leading zeros; the fields filled with it are compared by SameHex. Sixteen digits and
// the terminator fit the buffer.
std::string HexText(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

// "BIOS Revision: 1.20" and "Firmware Revision: 1.7".
void DeriveBiosRevisions(ReportBlock& record) {
  // Adds the joined label only if both halves are in the record: "1" and "20" become "1.20".
  // Otherwise the label stays absent and is compared as such.
  const auto join = [&](const char* major, const char* minor, const char* label) {
    const auto a = record.Get(major);
    const auto b = record.Get(minor);
    if (a && b) record.Add(label, *a + "." + *b);
  };
  join("System BIOS Major Release", "System BIOS Minor Release", "BIOS Revision");
  join("Embedded Controller Firmware Major Release", "Embedded Controller Firmware Minor Release", "Firmware Revision");
}

// dmidecode prints byte addresses: the kilobyte addresses' bytes, or the
// extended addresses when the kilobyte start is FFFFFFFFh.
void DeriveByteAddresses(ReportBlock& record) {
  const auto start = Hex(record.Get("Starting Address"));
  // The three spaces are part of the label the report prints; with one space the lookup would find
  // nothing and no address would be derived.
  const auto end = Hex(record.Get("Ending   Address"));
  if (!start || !end) return;
  const auto extended_start = Hex(record.Get("Extended Starting Address"));
  const auto extended_end = Hex(record.Get("Extended Ending Address"));
  // Both extended fields must be present as well; without them the kilobyte values are used even
  // for this start. Extended addresses are already in bytes and are passed on unshifted.
  if (*start == 0xFFFFFFFF && extended_start && extended_end) {
    record.Add("Starting Address in bytes", HexText(*extended_start));
    record.Add("Ending Address in bytes", HexText(*extended_end));
  } else {
    record.Add("Starting Address in bytes", HexText(*start << 10));
    // The end names the last kilobyte that belongs to the range, so its last byte is 3FFh further
    // on: 3FFFFFh becomes FFFFFC00h + 3FFh = FFFFFFFFh. The value is 64 bits wide, so the shift of
    // a 32-bit address loses no bits.
    record.Add("Ending Address in bytes", HexText((*end << 10) + 0x3FF));
  }
}

// "Bus Address: 0000:01:00.0" begins with the segment and the bus.
void DeriveBusAddress(ReportBlock& record) {
  const auto segment = Hex(record.Get("Segment Group Number"));
  const auto bus = record.Get("Bus Number");
  if (!segment || !bus) return;
  char text[16];
  // The segment is read as hexadecimal but the bus as decimal, because the report prints them so.
  // Segment "0000" with bus "26" gives "0000:1a", in the lower case dmidecode uses, and FFFFh with
  // 255 gives "ffff:ff", the text the list of known differences expects for a slot with no
  // address.
  std::snprintf(text, sizeof text, "%04llx:%02x", static_cast<unsigned long long>(*segment),
                static_cast<unsigned>(std::stoul(*bus)));
  record.Add("Bus Address", text);
}

// The colon is added so that the bus number has to end there: "0000:01" accepts "0000:01:00.0".
// The report has no device and function to compare, so the rest is ignored.
bool SameBusPrefix(std::string_view ours, std::string_view theirs, const TableFacts&) {
  return theirs.starts_with(std::string(ours) + ":");
}

// dmidecode prints the slot ID of the PCI kinds as the decimal low byte.
bool SameSlotId(std::string_view ours, std::string_view theirs, const TableFacts&) {
  const auto id = Hex(std::string(ours));
  // An ID of 0103h is compared as 3, since the high byte is masked off. An ID that is not
  // hexadecimal never matches.
  return id && testing::LeadingNumber(theirs) == static_cast<int64_t>(*id & 0xFF);
}

// --- What is compared ------------------------------------------------------------

constexpr Field kSystem[] = {
    {"Manufacter", "Manufacturer"},
    {"Product Name", "Product Name"},
    {"Version", "Version"},
    {"Serial Number", "Serial Number"},
    {"UUID", "UUID", testing::SameUuid},
    {"SKU Number", "SKU Number"},
    {"Family", "Family"},
};

// Labels are spelled as each program prints them, "Manufacter" included; a corrected spelling here
// would find no value. The board type has its own comparer because the report puts a code before
// the name, as in "0A Motherboard".
constexpr Field kBaseBoard[] = {
    {"Base Board Manufacter", "Manufacturer"},
    {"Base Board Product", "Product Name"},
    {"Base Board Version", "Version"},
    {"Base Board Serial Number", "Serial Number"},
    {"Base Board Asset Tag", "Asset Tag"},
    {"Base Board Location in Chassis", "Location In Chassis"},
    {"Base Board Chassis Handle", "Chassis Handle", testing::SameHex},
    {"Base Board Board Type", "Type", testing::SameCodeText},
    {"Base Board Number of Contained Object Handles", "Contained Object Handles", testing::SameNumber},
};

constexpr Field kEnclosure[] = {
    {"Manufacter", "Manufacturer"},    {"Version", "Version"}, {"Serial Number", "Serial Number"},
    {"Asset Tag Number", "Asset Tag"}, {"Type", "Type"},       {"Power Supply State", "Power Supply State"},
    {"BootUp State", "Boot-up State"},
};

// The two revision labels are not printed by the report; DeriveBiosRevisions adds them to the
// record before the comparison.
constexpr Field kBios[] = {
    {"Version", "Version"},
    {"Start Segment", "Address", testing::SameSegment},
    {"Bios Rom Size", "ROM Size", testing::SameSize},
    {"BIOS Revision", "BIOS Revision"},
    {"Firmware Revision", "Firmware Revision"},
};

// Strings are paired by number. Numbers that neither side prints are passed over, so a table with
// fewer than ten strings needs no special case.
constexpr Field kOemStrings[] = {
    {"OEM info line 1", "String 1"},   {"OEM info line 2", "String 2"}, {"OEM info line 3", "String 3"},
    {"OEM info line 4", "String 4"},   {"OEM info line 5", "String 5"}, {"OEM info line 6", "String 6"},
    {"OEM info line 7", "String 7"},   {"OEM info line 8", "String 8"}, {"OEM info line 9", "String 9"},
    {"OEM info line 10", "String 10"},
};
// With no link label the block is compared with the first type 11 structure of the table.
constexpr LinkedBlock kBiosBlocks[] = {{"BIOS OEM Info", 11, nullptr, kOemStrings}};

constexpr Field kProcessor[] = {
    {"External Clock", "External Clock", testing::SameNumberZeroUnknown},
    {"Maximum processor speed", "Max Speed", testing::SameNumberZeroUnknown},
    {"Current processor speed", "Current Speed", testing::SameNumberZeroUnknown},
    {"Processor Upgrade", "Upgrade"},
    {"Serial Number", "Serial Number"},
    {"Asset Tag", "Asset Tag"},
    {"Part Number", "Part Number"},
    {"Threads Count", "Thread Count", testing::SameNumber},
};

constexpr Field kCache[] = {
    {"Socket Designation", "Socket Designation"},
    {"Maximum Cache Size", "Maximum Size", testing::SameSize},
    {"Installed Cache Size", "Installed Size", testing::SameSize},
    {"Error Correction Type", "Error Correction Type"},
    {"System Cache Type", "System Type"},
    {"Associativity", "Associativity"},
};
// One field list serves the three cache levels. The level is told by the heading on the report's
// side and by the handle label in the processor's structure on dmidecode's side.
constexpr LinkedBlock kCaches[] = {
    {"L1 Cache Handle Info", 7, "L1 Cache Handle", kCache},
    {"L2 Cache Handle Info", 7, "L2 Cache Handle", kCache},
    {"L3 Cache Handle Info", 7, "L3 Cache Handle", kCache},
};

constexpr Field kMemoryDevice[] = {
    {"Total Width", "Total Width", testing::SameNumberFfffUnknown},
    {"Data Width", "Data Width", testing::SameNumberFfffUnknown},
    {"Size", "Size", testing::SameSize},
    {"Form Factor", "Form Factor"},
    {"Device Locator", "Locator"},
    {"Bank Locator", "Bank Locator"},
    {"Memory Type", "Type"},
    {"Speed", "Speed", testing::SameNumberZeroUnknown},
    {"Manufacturer", "Manufacturer"},
    {"Serial Number", "Serial Number"},
    {"Asset Tag", "Asset Tag"},
    {"Part Number", "Part Number"},
};

constexpr Field kMemoryArray[] = {
    {"Location", "Location"},
    {"Use", "Use"},
    {"Error Correction", "Error Correction Type"},
    {"Maximum Capacity", "Maximum Capacity", testing::SameSize},
    {"Memory devices", "Number Of Devices", testing::SameNumber},
};
// The report repeats the array under each memory device, so the same type 16 structure may be
// compared many times and its differences counted each time.
constexpr LinkedBlock kMemoryArrays[] = {{"Physical Memory Array", 16, "Array Handle", kMemoryArray}};

// The first two entries use the labels made by DeriveByteAddresses, because the report's own
// "Starting Address" counts kilobytes and dmidecode's counts bytes.
constexpr Field kMappedAddress[] = {
    {"Starting Address in bytes", "Starting Address", testing::SameHex},
    {"Ending Address in bytes", "Ending Address", testing::SameHex},
    {"Memory Device Handle", "Physical Device Handle", testing::SameHex},
    {"Memory Array Mapped Address Handle", "Memory Array Mapped Address Handle", testing::SameHex},
    {"Partition Row Position", "Partition Row Position", testing::SameNumberFfUnknown},
    {"Interleave Position", "Interleave Position", testing::SameNumberFfUnknown},
    {"Interleaved Data Depth", "Interleaved Data Depth", testing::SameNumberFfUnknown},
};

constexpr Field kPointingDevice[] = {
    {"Type", "Type"},
    {"Interface", "Interface"},
    {"Number of Buttons", "Buttons", testing::SameNumber},
};

constexpr Field kPortConnector[] = {
    {"Internal Reference Designator", "Internal Reference Designator"},
    {"Internal Connector Type", "Internal Connector Type"},
    {"External Reference Designator", "External Reference Designator"},
    {"External Connector Type", "External Connector Type"},
    {"Port Type", "Port Type"},
};

// "Bus Address" is made by DeriveBusAddress from two lines of the report, and its comparer looks
// at the beginning of dmidecode's value only.
constexpr Field kSystemSlot[] = {
    {"Slot Designation", "Designation"},
    {"Current Usage", "Current Usage"},
    {"Slot Length", "Length"},
    {"Slot ID", "ID", SameSlotId},
    {"Bus Address", "Bus Address", SameBusPrefix},
};

constexpr Field kOnBoardDevice[] = {
    {"Description", "Description"},
    {"Enabled", "Status", testing::SameEnabled},
    {"Device Type Description", "Type"},
};

constexpr Field kCoolingDevice[] = {
    {"Temperature Probe Handle", "Temperature Probe Handle", testing::SameHex},
    {"Type", "Type"},
    {"Status", "Status"},
    {"Cooling Unit Group", "Cooling Unit Group", testing::SameNumber},
    {"OEM Specific", "OEM-specific Information", testing::SameHex},
    {"Nominal Speed", "Nominal Speed"},
    {"Description", "Description"},
};

constexpr Field kTemperatureProbe[] = {
    {"Description", "Description"},
    {"Location", "Location"},
    {"Status", "Status"},
    {"Maximum Value", "Maximum Value", testing::SameNumber},
    {"Minimum Value", "Minimum Value", testing::SameNumber},
    {"Resolution", "Resolution", testing::SameNumber},
    {"Tolerance", "Tolerance", testing::SameNumber},
    {"OEM Specific", "OEM-specific Information", testing::SameHex},
    {"Nominal Value", "Nominal Value", testing::SameNumber},
};

constexpr Field kBattery[] = {
    {"Location", "Location"},
    {"Manufacturer", "Manufacturer"},
    {"Manufacturer Date", "Manufacture Date"},
    {"Serial Number", "Serial Number"},
    {"Device Name", "Name"},
    {"Device Chemistry", "Chemistry"},
    {"Design Capacity", "Design Capacity", testing::SameNumberZeroUnknown},
    {"Design Voltage", "Design Voltage", testing::SameNumberZeroUnknown},
    {"SBDS Version Number", "SBDS Version"},
    {"Maximum Error in Battery Data", "Maximum Error", testing::SameNumberFfUnknown},
    {"SBDS Version Number (2)", "SBDS Serial Number"},  // the report's label of the serial number
    {"SBDS Manufacture Date", "SBDS Manufacture Date", testing::SameDayMonthYear},
    {"SBDS Device Chemistry", "SBDS Chemistry"},
    {"OEM Specific", "OEM-specific Information", testing::SameHex},
};

// The first label decides where a record begins and need not be a compared field: "Device Type"
// only splits the on-board devices. A section with a derive function but no linked blocks needs
// the empty braces to keep the members in their places. Sections marked false are compared with
// the first structure of their type alone.
const SectionFields kSections[] = {
    {"system", 1, "Manufacter", false, kSystem},
    {"base_board", 2, "Base Board Manufacter", false, kBaseBoard},
    {"enclosure", 3, "Manufacter", false, kEnclosure},
    {"bios", 0, "Version", false, kBios, kBiosBlocks, DeriveBiosRevisions},
    {"cpu", 4, "External Clock", true, kProcessor, kCaches},
    {"memory_devices", 17, "Total Width", true, kMemoryDevice, kMemoryArrays},
    {"memory_mapped_addresses", 20, "Starting Address", true, kMappedAddress, {}, DeriveByteAddresses},
    {"pointing_devices", 21, "Type", true, kPointingDevice},
    {"port_connectors", 8, "Internal Reference Designator", true, kPortConnector},
    {"system_slots", 9, "Slot Designation", true, kSystemSlot, {}, DeriveBusAddress},
    {"on_board_devices", 10, "Device Type", true, kOnBoardDevice},
    {"cooling_devices", 27, "Temperature Probe Handle", true, kCoolingDevice},
    {"temperature_probes", 28, "Description", true, kTemperatureProbe},
    {"batteries", 22, "Location", true, kBattery},
};

// --- The differences that are known ----------------------------------------------

constexpr const char* kAbsent = "<absent>";  // dmidecode prints no such line
// Compared as a whole line, so it has to have exactly the "Label: value" form that Note builds.
constexpr const char* kEmptySlot = "Size: 0 Mbytes";

// Explains a difference when all five texts match their patterns and, if given, the extra line is
// in the record. The extra line is compared literally, so '*' has no special meaning there.
struct KnownDifference {
  const char* fixture;  // "*": every table
  const char* section;
  const char* label;   // the report's
  const char* ours;    // '*' matches any run of characters
  const char* theirs;  // likewise; kAbsent: dmidecode leaves the line out
  const char* reason;
  const char* when = nullptr;  // a line the report's record must hold too
};

// The first matching entry takes the difference, and an entry that takes none over all tables
// fails the test. A broad entry therefore has to come after the narrow ones it overlaps, or it
// would leave them unseen. The '*' runs of the two values are matched separately: "DB-9 pin male"
// fits "DB-* pin *" and "DB-9 male" fits "DB-* *".
const KnownDifference kKnownDifferences[] = {
    // The same value in other words.
    {"*", "*", "*", "Unknown", "<OUT OF SPEC>", "a code past the report's list of texts reads \"Unknown\""},
    {"*", "base_board", "Base Board Board Type", "0A Motherboard (includes processor, memory, and I/O)", "Motherboard",
     "dmidecode shortens the name"},
    {"*", "batteries", "Device Chemistry", "Lithium-ion", "Lithium Ion", "spelling"},
    {"*", "cooling_devices", "Nominal Speed", "Unknown", "Unknown Or Non-rotating", "dmidecode's longer text"},
    {"*", "cpu", "Associativity", "*-way Set-Associative", "*-way Set-associative", "capitalisation"},
    {"*", "cpu", "Error Correction Type", "* bit ECC", "*-bit ECC", "spelling"},
    {"*", "enclosure", "Type", "LapTop", "Laptop", "capitalisation"},
    {"*", "memory_devices", "* Width", "0 bits", "Unknown", "dmidecode calls a width of 0 unknown"},
    {"*", "memory_devices", "Location", "System board or motherboard", "System Board Or Motherboard", "capitalisation"},
    {"*", "memory_devices", "Use", "System memory", "System Memory", "capitalisation"},
    {"*", "memory_mapped_addresses", "Partition Row Position", "0", "<OUT OF SPEC>", "dmidecode calls 0 out of range"},
    {"*", "port_connectors", "* Connector Type", "Other  Use Reference Designator Strings to supply information",
     "Other", "dmidecode shortens the text"},
    {"*", "port_connectors", "* Connector Type", "DB-* pin *", "DB-* *", "dmidecode leaves out \"pin\""},
    {"*", "port_connectors", "* Connector Type", "Mini-*", "Mini *", "spelling"},
    {"*", "port_connectors", "* Connector Type", "*-pin Dual Inline *", "* Pin Dual Inline *", "spelling"},
    {"*", "system_slots", "Current Usage", "In use", "In Use", "capitalisation"},
    {"*", "system_slots", "Slot Length", "* Length", "*", "dmidecode leaves out \"Length\""},
    // Lines dmidecode leaves out where the value is unset, unknown or has no
    // meaning; the report prints every line.
    {"*", "base_board", "*", "*", kAbsent, "the structure ends before the field (length 8); the report reads 0 there"},
    {"*", "batteries", "Device Chemistry", "Unknown", kAbsent, "dmidecode gives the SBDS chemistry instead"},
    {"*", "batteries", "Manufacturer Date", "", kAbsent, "dmidecode gives the SBDS date instead"},
    {"*", "batteries", "Serial Number", "", kAbsent, "dmidecode gives the SBDS serial number instead"},
    {"*", "batteries", "SBDS *", "*", kAbsent, "dmidecode gives the SBDS field only where the plain one is unset"},
    {"*", "bios", "Start Segment", "0000", kAbsent, "no real-mode segment (UEFI)"},
    {"*", "cooling_devices", "Cooling Unit Group", "0", kAbsent, "0: in no cooling unit"},
    {"*", "cpu", "Threads Count", "0", kAbsent, "0: unknown"},
    {"*", "memory_devices", "*", "*", kAbsent,
     "dmidecode prints no speed, maker, serial, asset tag or part of an empty "
     "slot",
     kEmptySlot},
    {"*", "memory_mapped_addresses", "Interleave*", "0", kAbsent, "0: not interleaved"},
    {"*", "system_slots", "Bus Address", "ffff:ff", kAbsent, "FFFFh:FFh: no bus address"},
    {"*", "system_slots", "Slot ID", "*", kAbsent, "dmidecode prints the ID of the PCI kinds of slot only"},
    // Tables that read otherwise.
    {"dell-poweredge-r7xx-anon", "cpu", "* Cache Size", "*", "0 kB",
     "the firmware leaves the newer size field (13h) at 0, which dmidecode reads; the report reads the older one"},
    {"vm-hyperv-broken", "*", "records", "*", "0",
     "dmidecode stops at the structure of length 0; the report's walk goes on, taking each header as it stands"},
};

// --- The comparison ----------------------------------------------------------------

// '*' matches any run of characters.
bool Matches(std::string_view pattern, std::string_view text) {
  // The whole text has to be used up, not just a beginning. An empty pattern therefore stands for
  // an empty value, which the battery entries for date and serial number rely on.
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    // The bound includes the full length so that '*' can match nothing at all or everything to the
    // end. For "* Width" and "Total Width" the loop succeeds at skip 5, where " Width" is left on
    // both sides.
    for (size_t skip = 0; skip <= text.size(); ++skip) {
      if (Matches(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  return !text.empty() && pattern.front() == text.front() && Matches(pattern.substr(1), text.substr(1));
}

struct Difference {
  std::string section, label, ours, theirs, where;
  // Empty for differences in the number of records or in the presence of a block, so an entry that
  // asks for an extra line cannot explain those.
  std::vector<std::string> record_lines;  // "Label: value" of the report's record
};

// Collects the differences of one table over repeated calls of Section. It keeps a reference to
// the dmidecode text, which has to outlive it, and it judges nothing itself: whether a difference
// is known is decided by the test.
class CrossCheck {
 public:
  CrossCheck(std::string fixture, const DmidecodeText& dmidecode)
      : fixture_(std::move(fixture)), dmidecode_(dmidecode) {
    // The comparers receive the table's version through these facts, taken from dmidecode's text
    // and not from the report under test.
    facts_.major = dmidecode.major;
    facts_.minor = dmidecode.minor;
  }

  // Pairs the records with the structures by position, which works because both programs go
  // through the table in order. Differences are only noted, so one bad record does not hide the
  // next.
  void Section(const SectionFields& section, const std::string& text) {
    std::vector<ReportBlock> records = testing::SplitIntoRecords(text, section.first_label);
    std::vector<const DmidecodeStructure*> structures = dmidecode_.OfType(section.type);
    // The size is tested first because resize on an empty list would add a null pointer, which
    // would then be taken for a structure.
    if (!section.each_structure && structures.size() > 1) structures.resize(1);
    // The difference in number is noted once, and the pairs that do exist are still compared up to
    // the shorter list.
    if (records.size() != structures.size()) {
      Note(section.key, "records", std::to_string(records.size()), std::to_string(structures.size()), "");
    }
    for (size_t i = 0; i < records.size() && i < structures.size(); ++i) {
      ReportBlock& record = records[i];
      // Has to run before Fields, which looks up the derived labels like printed ones. This is why
      // the record is not const.
      if (section.derive != nullptr) section.derive(record);
      const std::string where = "record " + std::to_string(i + 1);
      Fields(section.key, section.fields, record, *structures[i], where);
      for (const LinkedBlock& linked : section.linked) Linked(section.key, linked, record, *structures[i], where);
    }
  }

  const std::vector<Difference>& differences() const { return differences_; }
  size_t compared() const { return compared_; }

 private:
  void Fields(const char* key, std::span<const Field> fields, const ReportBlock& ours, const DmidecodeStructure& theirs,
              const std::string& where) {
    for (const Field& field : fields) {
      const std::optional<std::string> our_value = ours.Get(field.ours);
      const std::optional<std::string> their_value = theirs.Get(field.theirs);
      // A label missing on both sides is no comparison and is not counted, which lets one field
      // list serve structures of different lengths and versions.
      if (!our_value && !their_value) continue;
      ++compared_;
      if (our_value && their_value && (*our_value == *their_value || field.same(*our_value, *their_value, facts_))) {
        continue;
      }
      // A value present on one side only is noted with "<absent>" for the other, so the list of
      // known differences can match it like any other text.
      Note(key, field.ours, our_value.value_or(kAbsent), their_value.value_or(kAbsent), where, &ours);
    }
  }

  // Finds the block in the report's record and, independently, the structure dmidecode points to,
  // then compares their fields. Both missing counts as agreement; one missing is noted under the
  // heading with markers in place of values.
  void Linked(const char* key, const LinkedBlock& linked, const ReportBlock& ours, const DmidecodeStructure& theirs,
              const std::string& where) {
    const ReportBlock* block = ours.Block(linked.heading);
    const DmidecodeStructure* target = nullptr;
    if (linked.link == nullptr) {
      const auto all = dmidecode_.OfType(linked.type);
      if (!all.empty()) target = all.front();
    } else if (const auto handle = theirs.Get(linked.link); handle && handle->starts_with("0x")) {
      // A handle may name a structure of another type (VMware's memory
      // devices name a processor): that is no link.
      target = dmidecode_.WithHandle(static_cast<uint16_t>(std::stoul(handle->substr(2), nullptr, 16)));
      // After this a handle to a structure of another type is treated like no handle, so the
      // report is expected to print no block for it.
      if (target != nullptr && target->type != linked.type) target = nullptr;
    }
    if (block == nullptr && target == nullptr) return;
    if (block == nullptr || target == nullptr) {
      Note(key, linked.heading, block ? "<block>" : "<no block>", target ? "<structure>" : "<no structure>", where);
      return;
    }
    // The key is still the outer section's, so differences in a memory array are listed under
    // "memory_devices" and those in a cache under "cpu". The known differences have to name them
    // that way.
    Fields(key, linked.fields, *block, *target, where + ", " + linked.heading);
  }

  // The record is optional and is given just by Fields. For a linked block it is the block itself,
  // so the lines kept are the block's and not those of the record around it.
  void Note(const std::string& section, const std::string& label, const std::string& ours, const std::string& theirs,
            const std::string& where, const ReportBlock* record = nullptr) {
    Difference d{section, label, ours, theirs, where, {}};
    if (record != nullptr) {
      // The addition is done first and makes a temporary string, to which += then appends the
      // value; the names in the record stay unchanged. Derived labels are included, since they
      // were added earlier.
      for (const auto& [name, value] : record->fields) d.record_lines.push_back(name + ": " += value);
    }
    differences_.push_back(std::move(d));
  }

  std::string fixture_;
  const DmidecodeText& dmidecode_;
  TableFacts facts_;
  std::vector<Difference> differences_;
  // Counts field comparisons, those in linked blocks included, but not the checks on the number of
  // records or the presence of a block.
  size_t compared_ = 0;
};

TEST(DmidecodeCrossCheckTest, EveryValueBothPrintAgreesOrIsAKnownDifference) {
  // Keyed by the address of the entry, which is stable because the list is a static array, and
  // which keeps entries with equal texts apart.
  std::map<const KnownDifference*, size_t> seen;
  size_t compared = 0, known = 0;
  for (const std::string& fixture : testing::SmbiosFixtureNames()) {
    const SmbiosTable table{ReadSmbiosDumpFile(testing::SmbiosFixturePath(fixture))};
    const DmidecodeText dmidecode = testing::ReadDmidecodeText(testing::DmidecodeTextPath(fixture));
    // Without structures there would be nothing to compare against, so the test stops here instead
    // of noting a difference for every section.
    ASSERT_FALSE(dmidecode.structures.empty()) << fixture;
    CrossCheck check(fixture, dmidecode);
    for (const SectionFields& section : kSections) {
      // The section's key selects the writer, and the table is rendered anew for each section.
      check.Section(section, testing::RenderHardwareSection(testing::SmbiosWriterOf(section.key), table));
    }
    compared += check.compared();
    for (const Difference& d : check.differences()) {
      const KnownDifference* explained = nullptr;
      for (const KnownDifference& k : kKnownDifferences) {
        // All conditions have to hold for the same entry; the search stops at the first one, so a
        // difference is credited once.
        if (Matches(k.fixture, fixture) && Matches(k.section, d.section) && Matches(k.label, d.label) &&
            Matches(k.ours, d.ours) && Matches(k.theirs, d.theirs) &&
            (k.when == nullptr ||
             std::find(d.record_lines.begin(), d.record_lines.end(), k.when) != d.record_lines.end())) {
          explained = &k;
          break;
        }
      }
      if (explained != nullptr) {
        ++seen[explained];
        ++known;
        continue;
      }
      // Does not end the test, so a single run lists the unexplained differences of all tables.
      ADD_FAILURE() << fixture << " " << d.section << " (" << d.where << ") " << d.label << ":\n  report:    \""
                    << d.ours << "\"\n  dmidecode: \"" << d.theirs << "\"";
    }
  }
  // Keeps the list from outliving its reasons: an entry needs at least one hit over all tables
  // together, so removing a fixture or changing a printed text can make an entry fail here.
  for (const KnownDifference& k : kKnownDifferences) {
    EXPECT_TRUE(seen.count(&k)) << "known difference no longer seen: " << k.section << " " << k.label << " ("
                                << k.reason << ")";
  }
  // The totals go into the test's result record and to the console, where a drop in the number of
  // compared values shows that labels no longer meet, even though the test passes.
  RecordProperty("values_compared", static_cast<int>(compared));
  RecordProperty("known_differences", static_cast<int>(known));
  std::printf("%zu values compared with dmidecode, %zu known differences\n", compared, known);
}

}  // namespace
}  // namespace korvane
