/*
 * Gives the texts for the one-byte codes of the memory structures, as constant tables looked up by
 * code. Each table is built from a default text and a list of code and text pairs, so an entry
 * states its own code and gaps need no filler. constinit makes the build fail if a table cannot be
 * initialized at compile time; the tables are therefore ready before any dynamic initialization
 * runs. They are independent of each other, and many codes change meaning from table to table, so
 * a byte has to go to the table of its own field.
 */
#include "smbios/tables/memory_tables.h"

namespace korvane {

// Codes the tables of SMBIOS 2.7 list keep the texts this report has always
// printed, odd spellings included; later codes carry the DMTF names (up to
// DSP0134 3.9.0). A code whose meaning is the table's default text ("Unknown")
// is listed all the same: listed codes are the ones the document names.
// tests/data/smbios-codes holds the same facts as TSV files and a test keeps
// the two in step.

constinit const ByteTextTable kMemoryErrorDetectingMethodTexts{"Unknown",
                                                               {
                                                                   {0x01, "Other"},
                                                                   {0x02, "Unknown"},
                                                                   {0x03, "None"},
                                                                   {0x04, "8-bit Parity"},
                                                                   {0x05, "32-bit ECC"},
                                                                   {0x06, "64-bit ECC"},
                                                                   {0x07, "128-bit ECC"},
                                                                   {0x08, "CRC"},
                                                               }};

// From 03h on the number of ways doubles with each code: ways = 1 << (code - 3), so 05h gives 1 <<
// 2 = 4 and 07h gives 1 << 4 = 16. The codes are plain numbers and not bit flags: 03h is one-way
// interleave, not a mix of 01h and 02h.
constinit const ByteTextTable kMemoryInterleaveTexts{"Unknown",
                                                     {
                                                         {0x01, "Other"},
                                                         {0x02, "Unknown"},
                                                         {0x03, "One-Way Interleave"},
                                                         {0x04, "Two-Way Interleave"},
                                                         {0x05, "Four-Way Interleave"},
                                                         {0x06, "Eight-Way Interleave"},
                                                         {0x07, "Sixteen-Way Interleave"},
                                                     }};

// The codes come in two runs, 01h to 0Ah and A0h to A4h; those between, such as 0Bh, have no
// entry. Swapped digits give another valid code: 0Ah is NuBus while A0h is the first PC-98 card.
// As the codes reach past 7Fh, the byte has to be handled as unsigned: A4h is 164, but in a signed
// byte it would be -92.
constinit const ByteTextTable kMemoryArrayLocationTexts{"Unknown",
                                                        {
                                                            {0x01, "Other"},
                                                            {0x02, "Unknown"},
                                                            {0x03, "System board or motherboard"},
                                                            {0x04, "ISA add-on card"},
                                                            {0x05, "EISA add-on card"},
                                                            {0x06, "PCI add-on card"},
                                                            {0x07, "MCA add-on card"},
                                                            {0x08, "PCMCIA add-on card"},
                                                            {0x09, "Proprietary add-on card"},
                                                            {0x0A, "NuBus"},
                                                            {0xA0, "PC-98/C20 add-on card"},
                                                            {0xA1, "PC-98/C24 add-on card"},
                                                            {0xA2, "PC-98/E add-on card"},
                                                            {0xA3, "PC-98/Local bus add-on card"},
                                                            {0xA4, "CXL add-on card"},
                                                        }};

// The codes run from 01h to 07h without a gap. 00h and everything from 08h up have no entry and
// are left to the default text, so in the output they cannot be told from 02h, which is listed
// with the same word.
constinit const ByteTextTable kMemoryArrayUseTexts{"Unknown",
                                                   {
                                                       {0x01, "Other"},
                                                       {0x02, "Unknown"},
                                                       {0x03, "System memory"},
                                                       {0x04, "Video memory"},
                                                       {0x05, "Flash memory"},
                                                       {0x06, "Non-volatile RAM"},
                                                       {0x07, "Cache memory"},
                                                   }};

// Close to the error detecting table but not interchangeable with it: this one belongs to the
// memory array (type 16), the other to the memory controller (type 5). Codes 01h to 03h agree,
// then the two part: 05h is "Single-bit ECC" here and "32-bit ECC" there, and "CRC" is 07h here
// but 08h there. A byte passed to the wrong table would give a plausible but false text.
constinit const ByteTextTable kMemoryErrorCorrectionTexts{"Unknown",
                                                          {
                                                              {0x01, "Other"},
                                                              {0x02, "Unknown"},
                                                              {0x03, "None"},
                                                              {0x04, "Parity"},
                                                              {0x05, "Single-bit ECC"},
                                                              {0x06, "Multi-bit ECC"},
                                                              {0x07, "CRC"},
                                                          }};

// Read the pairs across the rows, four to a row, and not down the columns: the third row starts at
// 09h, "DIMM", and ends at 0Ch, "RIMM". The codes are hexadecimal and run without a gap from 01h
// to 13h, nineteen entries, so 10h, "Die", directly follows 0Fh, "FB-DIMM".
constinit const ByteTextTable kMemoryFormFactorTexts{
    "Unknown",
    {
        {0x01, "Other"},  {0x02, "Unknown"}, {0x03, "SIMM"},         {0x04, "SIP"},
        {0x05, "Chip"},   {0x06, "DIP"},     {0x07, "ZIP"},          {0x08, "Proprietary Card"},
        {0x09, "DIMM"},   {0x0A, "TSOP"},    {0x0B, "Row of chips"}, {0x0C, "RIMM"},
        {0x0D, "SODIMM"}, {0x0E, "SRIMM"},   {0x0F, "FB-DIMM"},      {0x10, "Die"},
        {0x11, "CAMM"},   {0x12, "CUDIMM"},  {0x13, "CSODIMM"},
    }};

// Codes 01h to 25h are all listed. 15h to 17h carry the text "Reserved", so a device that reports
// 16h shows that and not the default "Unknown". Code order is no measure of generation: "LPDDR"
// (1Bh) comes after "DDR4" (1Ah), and "FBD2" (19h) after "DDR3" (18h), so code that groups types
// has to name the codes and not compare them by size. Decimal dumps need converting first: 26 is
// 1Ah, "DDR4", and 34 is 22h, "DDR5".
constinit const ByteTextTable kMemoryTypeTexts{"Unknown",
                                               {
                                                   {0x01, "Other"},
                                                   {0x02, "Unknown"},
                                                   {0x03, "DRAM"},
                                                   {0x04, "EDRAM"},
                                                   {0x05, "VRAM"},
                                                   {0x06, "SRAM"},
                                                   {0x07, "RAM"},
                                                   {0x08, "ROM"},
                                                   {0x09, "FLASH"},
                                                   {0x0A, "EEPROM"},
                                                   {0x0B, "FEPROM"},
                                                   {0x0C, "EPROM"},
                                                   {0x0D, "CDRAM"},
                                                   {0x0E, "3DRAM"},
                                                   {0x0F, "SDRAM"},
                                                   {0x10, "SGRAM"},
                                                   {0x11, "RDRAM"},
                                                   {0x12, "DDR"},
                                                   {0x13, "DDR2"},
                                                   {0x14, "DDR2 FB-DIMM"},
                                                   {0x15, "Reserved"},
                                                   {0x16, "Reserved"},
                                                   {0x17, "Reserved"},
                                                   {0x18, "DDR3"},
                                                   {0x19, "FBD2"},
                                                   {0x1A, "DDR4"},
                                                   {0x1B, "LPDDR"},
                                                   {0x1C, "LPDDR2"},
                                                   {0x1D, "LPDDR3"},
                                                   {0x1E, "LPDDR4"},
                                                   {0x1F, "Logical non-volatile device"},
                                                   {0x20, "HBM (High Bandwidth Memory)"},
                                                   {0x21, "HBM2 (High Bandwidth Memory Generation 2)"},
                                                   {0x22, "DDR5"},
                                                   {0x23, "LPDDR5"},
                                                   {0x24, "HBM3 (High Bandwidth Memory Generation 3)"},
                                                   {0x25, "MRDIMM"},
                                               }};

}  // namespace korvane
