/*
 * Builds the 256-entry table of processor family names, indexed directly by the family byte. The
 * names are written as runs, each a start code with its texts in order; the builder fills the
 * whole array with a default text and then copies the runs over it. Codes in no run, such as 16h
 * and 17h, keep the default. The result holds views of string literals, so it stays valid after
 * the lists it was built from are gone.
 */
#include <initializer_list>

#include "smbios/tables/processor_cache_tables.h"

namespace korvane {
namespace {

// Consecutive family codes from `first` on, their texts in code order.
struct FamilyRun {
  uint8_t first;
  // An initializer_list refers to its elements without owning them, so a FamilyRun is for use
  // within the call its braces are written in and not for keeping.
  std::initializer_list<std::string_view> texts;
};

constexpr std::string_view kUnassigned = "Available for assignment";

// Runs are applied in the order given, so if two overlapped, the later one would win; the runs
// passed below do not overlap.
std::array<std::string_view, 256> BuildFamilyTable(std::initializer_list<FamilyRun> runs) {
  std::array<std::string_view, 256> table;
  // Has to come before the loop, or it would wipe out the names. It also replaces the empty views
  // the array starts with, so a code without a name still gives a text.
  table.fill(kUnassigned);
  for (const FamilyRun& run : runs) {
    // Wider than the uint8_t start code so that it can go past FFh: after the run at FEh it stands
    // at 100h. In a uint8_t, a run that is too long would wrap round to 00h and overwrite the
    // first names.
    size_t code = run.first;
    // at() checks the index, so a run reaching past FFh throws std::out_of_range and does not
    // write outside the array. A third text in the run at FEh would do this, and as the table is
    // built while static objects are initialized, the program would end in std::terminate.
    for (std::string_view text : run.texts) table.at(code++) = text;
  }
  return table;
}

}  // namespace

// A text's code is its run's start plus its position: the run at D2h has ten texts and ends at
// DBh, DCh keeps the default, and the next run starts at DDh. Repeated texts and "Reserved" hold a
// place: dropping the "Reserved" at BEh would move "Intel® Core 2 Duo Processor" from BFh to BEh
// and shift the rest of that run. The table is not constinit, so initializers of static objects in
// other files must not count on it being filled.
const std::array<std::string_view, 256> kProcessorFamilyTexts = BuildFamilyTable({
    {0x00,
     {"Unknown", "Other", "Unknown", "8086", "80286", "Intel386 processor", "Intel486 processor", "8087", "80287",
      "80387", "80487", "Intel® Pentium® processor", "Pentium® Pro processor", "Pentium® II processor",
      "Pentium® processor with MMX technology", "Intel® Celeron® processor", "Pentium® II Xeon processor",
      "Pentium® III processor", "M1 Family", "M2 Family", "Intel® Celeron® M processor",
      "Intel® Pentium® 4 HT processor"}},
    {0x18,
     {"AMD Duron Processor Family", "K5 Family", "K6 Family", "K6-2", "K6-3", "AMD Athlon Processor Family",
      "AMD29000 Family", "K6-2+", "Power PC Family", "Power PC 601", "Power PC 603", "Power PC 603+",
      "Power PC 604", "Power PC 620", "Power PC x704", "Power PC 750", "Intel® Core Duo processor",
      "Intel® Core Duo mobile processor", "Intel® Core Solo mobile processor", "Intel® Atom processor"}},
    {0x30,
     {"Alpha Family", "Alpha 21064", "Alpha 21066", "Alpha 21164", "Alpha 21164PC", "Alpha 21164a", "Alpha 21264",
      "Alpha 21364", "AMD Turion II Ultra Dual-Core Mobile", "AMD Turion II Dual-Core Mobile M Processor",
      "AMD Athlon II Dual-Core M Processor", "AMD Opteron 6100 Series Processor",
      "AMD Opteron 4100 Series Processor", "AMD Opteron 6200 Series Processor",
      "AMD Opteron 4200 Series Processor"}},
    {0x40,
     {"MIPS Family", "MIPS R4000", "MIPS R4200", "MIPS R4400", "MIPS R4600", "MIPS R10000", "AMD C-Series Processor",
      "AMD E-Series Processor", "AMD A-Series Processor", "AMD G-Series Processor"}},
    {0x50,
     {"SPARC Family", "SuperSPARC", "microSPARC II", "microSPARC IIep", "UltraSPARC", "UltraSPARC II",
      "UltraSPARC IIi", "UltraSPARC III", "UltraSPARC IIIi"}},
    {0x60, {"68040 Family", "68xxx", "68000", "68010", "68020", "68030"}},
    {0x70, {"Hobbit Family"}},
    {0x78, {"Crusoe TM5000 Family", "Crusoe TM3000 Family", "Efficeon TM8000 Family"}},
    {0x80, {"Weitek"}},
    {0x82,
     {"Itanium processor", "AMD Athlon 64 Processor Family", "AMD Opteron Processor Family",
      "AMD Sempron Processor Family", "AMD Turion 64 Mobile Technology", "Dual-Core AMD Opteron Processor",
      "AMD Athlon 64 X2 Dual-Core Processor", "AMD Turion 64 X2 Mobile Technology",
      "Quad-Core AMD Opteron Processor", "Third-Generation AMD Opteron", "AMD Phenom FX Quad-Core Processor",
      "AMD Phenom X4 Quad-Core Processor", "AMD Phenom X2 Dual-Core Processor",
      "AMD Athlon X2 Dual-Core Processor", "PA-RISC Family", "PA-RISC 8500", "PA-RISC 8000", "PA-RISC 7300LC",
      "PA-RISC 7200", "PA-RISC 7100LC", "PA-RISC 7100"}},
    {0xA0,
     {"V30 Family",
      "Quad-Core Intel® Xeon® processor 3200 Series",
      "Dual-Core Intel® Xeon® processor 3000 Series",
      "Quad-Core Intel® Xeon® processor 5300 Series",
      "Dual-Core Intel® Xeon® processor 5100 Series",
      "Dual-Core Intel® Xeon® processor 5000 Series",
      "Dual-Core Intel® Xeon® processor LV",
      "Dual-Core Intel® Xeon® processor ULV",
      "Dual-Core Intel® Xeon® processor",
      "Quad-Core Intel® Xeon® processor",
      "Quad-Core Intel® Xeon® processor",
      "Dual-Core Intel® Xeon® processor",
      "Dual-Core Intel® Xeon® processor",
      "Quad-Core Intel® Xeon® processor",
      "Quad-Core Intel® Xeon® processor",
      "Multi-Core Intel® Xeon® processor",
      "Pentium® III Xeon processor",
      "Pentium® III Processor with Intel",
      "Pentium® 4 Processor",
      "Intel® Xeon® processor",
      "AS400 Family",
      "Intel® Xeon processor MP",
      "AMD Athlon XP Processor Family",
      "AMD Athlon MP Processor Family",
      "Intel® Itanium® 2 processor",
      "Intel® Pentium® M processor",
      "Intel® Celeron® D processor",
      "Intel® Pentium® D processor",
      "Intel® Pentium® Processor Extreme",
      "Intel® Core Solo Processor",
      "Reserved",
      "Intel® Core 2 Duo Processor",
      "Intel® Core 2 Solo processor",
      "Intel® Core 2 Extreme processor",
      "Intel® Core 2 Quad processor",
      "Intel® Core 2 Extreme mobile",
      "Intel® Core 2 Duo mobile processor",
      "Intel® Core 2 Solo mobile processor",
      "Intel® Core i7 processor",
      "Dual-Core Intel® Celeron® processor",
      "IBM390 Family",
      "G4",
      "G5",
      "ESA/390 G6",
      "z/Architectur base",
      "Intel® Core i5 processor",
      "Intel® Core i3 processor"}},
    {0xD2,
     {"VIA C7-M Processor Family", "VIA C7-D Processor Family", "VIA C7 Processor Family",
      "VIA Eden Processor Family", "Multi-Core Intel® Xeon® processor",
      "Dual-Core Intel® Xeon® processor 3xxx Series", "Quad-Core Intel® Xeon® processor 3xxx Series",
      "VIA Nano Processor Family", "Dual-Core Intel® Xeon® processor 5xxx Series",
      "Quad-Core Intel® Xeon® processor 5xxx Series"}},
    {0xDD,
     {"Dual-Core Intel® Xeon® processor 7xxx Series", "Quad-Core Intel® Xeon® processor 7xxx Series",
      "Multi-Core Intel® Xeon® processor 7xxx Series", "Multi-Core Intel® Xeon® processor 3400 Series"}},
    {0xE6,
     {"Embedded AMD Opteron Quad-Core Processor Family", "AMD Phenom Triple-Core Processor Family",
      "AMD Turion Ultra Dual-Core Mobile Processor Family", "AMD Turion Dual-Core Mobile Processor Family",
      "AMD Athlon Dual-Core Processor Family", "AMD Sempron SI Processor Family", "AMD Phenom II Processor Family",
      "AMD Athlon II Processor Family", "Six-Core AMD Opteron Processor Family", "AMD Sempron M Processor Family"}},
    {0xFA, {"i860", "i960"}},
    {0xFE, {"Indicator to obtain the processor family from the Processor", "Reserved"}},
});

}  // namespace korvane
