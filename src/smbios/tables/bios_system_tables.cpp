/*
 * Holds the code-to-text data for the base board type, the enclosure type and the enclosure
 * states. Each table starts with its default text, which the ByteTextTable constructor puts in all
 * 256 places before the rows overwrite their own codes and mark them as listed. Decode then
 * returns the text together with that mark, so a caller can tell a code that means "Unknown" from
 * one that merely falls back to it. The constinit keyword makes the compiler reject a table that
 * would need run-time initialization, so other static objects can use these tables during their
 * own start-up.
 */
#include "smbios/tables/bios_system_tables.h"

namespace korvane {

// Codes the tables of SMBIOS 2.7 list keep the texts this report has always
// printed, odd spellings included; later codes carry the DMTF names (up to
// DSP0134 3.9.0). A code whose meaning is the table's default text ("Unknown")
// is listed all the same: listed codes are the ones the document names.
// tests/data/smbios-codes holds the same facts as TSV files and a test keeps
// the two in step.

constinit const ByteTextTable kBoardTypeTexts{"Unknown",
                                              {
                                                  {0x01, "Unknown"},
                                                  {0x02, "Other"},
                                                  {0x03, "Server Blade"},
                                                  {0x04, "Connectivity Switch"},
                                                  {0x05, "System Management Module"},
                                                  {0x06, "Processor Module"},
                                                  {0x07, "I/O Module"},
                                                  {0x08, "Memory Module"},
                                                  {0x09, "Daughter board"},
                                                  {0x0A, "Motherboard (includes processor, memory, and I/O)"},
                                                  {0x0B, "Processor/Memory Module"},
                                                  {0x0C, "Processor/IO Module"},
                                                  {0x0D, "Interconnect Board"},
                                              }};

// The rows cover 01h to 24h without the lock bit, so the caller has to clear bit 7 first. A locked
// desktop chassis stores 83h: masked with 7Fh it gives 03h and "Desktop", but used unmasked it
// would hit an unlisted code and print "Unknown". Code 02h also prints "Unknown" yet counts as
// listed, unlike 00h or 25h. ListedTexts walks the codes in ascending order whatever the order of
// the rows, so a new row changes the list of names at the position of its code.
constinit const ByteTextTable kEnclosureTypeTexts{"Unknown",
                                                  {
                                                      {0x01, "Other"},
                                                      {0x02, "Unknown"},
                                                      {0x03, "Desktop"},
                                                      {0x04, "Low Profile Desktop"},
                                                      {0x05, "Pizza Box"},
                                                      {0x06, "Mini Tower"},
                                                      {0x07, "Tower"},
                                                      {0x08, "Portable"},
                                                      {0x09, "LapTop"},
                                                      {0x0A, "Notebook"},
                                                      {0x0B, "Hand Held"},
                                                      {0x0C, "Docking Station"},
                                                      {0x0D, "All in One"},
                                                      {0x0E, "Sub Notebook"},
                                                      {0x0F, "Space-saving"},
                                                      {0x10, "Lunc Box"},
                                                      {0x11, "Main Server Chassis"},
                                                      {0x12, "Expansion Chassis"},
                                                      {0x13, "SubChassis"},
                                                      {0x14, "Bus Expansion Chassis"},
                                                      {0x15, "Peripheral Chassis"},
                                                      {0x16, "RAID Chassis"},
                                                      {0x17, "Rack Mount Chassis"},
                                                      {0x18, "Sealed-case PC"},
                                                      {0x19, "Multi-system chassis"},
                                                      {0x1A, "Compact PCI"},
                                                      {0x1B, "Advanced TCA"},
                                                      {0x1C, "Blade"},
                                                      {0x1D, "Blade Enclosure"},
                                                      {0x1E, "Tablet"},
                                                      {0x1F, "Convertible"},
                                                      {0x20, "Detachable"},
                                                      {0x21, "IoT Gateway"},
                                                      {0x22, "Embedded PC"},
                                                      {0x23, "Mini PC"},
                                                      {0x24, "Stick PC"},
                                                  }};

// One table serves both state fields, so a changed text shows up in each of them. Code 02h decodes
// to "Unknown" with listed true; 00h and 07h give the same text with listed false. For a field
// that is absent, Decode with its default argument takes the text at 00h, again "Unknown", but
// returns no code at all, which keeps the three cases apart.
constinit const ByteTextTable kEnclosureStateTexts{"Unknown",
                                                   {
                                                       {0x01, "Other"},
                                                       {0x02, "Unknown"},
                                                       {0x03, "Safe"},
                                                       {0x04, "Warning"},
                                                       {0x05, "Critical"},
                                                       {0x06, "Non-recoverable"},
                                                   }};

}  // namespace korvane
