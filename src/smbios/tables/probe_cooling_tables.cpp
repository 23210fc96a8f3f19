/*
 * Turns the status, device type and location parts of packed probe and cooling bytes into texts.
 * One byte needs two lookups: its value shifted right by 5 goes to the status table, and its value
 * masked with 1Fh goes to the table for its structure type. For a type 28 byte of 67h, 67h >> 5 is
 * 3, "OK", and 67h & 1Fh is 7, "Motherboard"; in a type 27 byte the same 7 is "Power Supply Fan".
 * The whole byte is no valid index, as 67h is listed in none of the tables.
 */
#include "smbios/tables/probe_cooling_tables.h"

namespace korvane {

// Codes the tables of SMBIOS 2.7 list keep the texts this report has always
// printed, odd spellings included; later codes carry the DMTF names (up to
// DSP0134 3.9.0). A code whose meaning is the table's default text ("Unknown")
// is listed all the same: listed codes are the ones the document names.
// tests/data/smbios-codes holds the same facts as TSV files and a test keeps
// the two in step.

constinit const ByteTextTable kProbeStatusTexts{"Unknown",
                                                {
                                                    {0x01, "Other"},
                                                    {0x02, "Unknown"},
                                                    {0x03, "OK"},
                                                    {0x04, "Non-critical"},
                                                    {0x05, "Critical"},
                                                    {0x06, "Non-recoverable"},
                                                }};

// The codes are hexadecimal with a hole after 09h: 0Ah to 0Fh have no entry, and the list resumes
// at 10h, which is 16 and not ten. The last two codes need the fifth bit of the field; a mask of
// 0Fh would lose it and turn 11h into 01h, "Other". Traced for a byte of 71h: the status is 71h >>
// 5 = 3, "OK", and the type is 71h & 1Fh = 11h, "Passive Cooling".
constinit const ByteTextTable kCoolingDeviceTypeTexts{"Unknown",
                                                      {
                                                          {0x01, "Other"},
                                                          {0x02, "Unknown"},
                                                          {0x03, "Fan"},
                                                          {0x04, "Centrifugal Blower"},
                                                          {0x05, "Chip Fan"},
                                                          {0x06, "Cabinet Fan"},
                                                          {0x07, "Power Supply Fan"},
                                                          {0x08, "Heat Pipe"},
                                                          {0x09, "Integrated Refrigeration"},
                                                          {0x10, "Active Cooling"},
                                                          {0x11, "Passive Cooling"},
                                                      }};

// Codes 01h to 0Bh have the same texts as in the voltage and current table below, which is a
// separate copy, so a change to a shared text has to be made in both. 0Ch to 0Fh exist only here:
// 6Ch & 1Fh is 0Ch, "Front Panel Board" for a temperature probe, but has no entry for the other
// two. The five-bit field can also hold 00h and 10h to 1Fh, which are not listed and are left to
// the default text.
constinit const ByteTextTable kTemperatureProbeLocationTexts{"Unknown",
                                                             {
                                                                 {0x01, "Other"},
                                                                 {0x02, "Unknown"},
                                                                 {0x03, "Processor"},
                                                                 {0x04, "Disk"},
                                                                 {0x05, "Peripheral Bay"},
                                                                 {0x06, "System Management Module"},
                                                                 {0x07, "Motherboard"},
                                                                 {0x08, "Memory Module"},
                                                                 {0x09, "Processor Module"},
                                                                 {0x0A, "Power Unit"},
                                                                 {0x0B, "Add-in Card"},
                                                                 {0x0C, "Front Panel Board"},
                                                                 {0x0D, "Back Panel Board"},
                                                                 {0x0E, "Power System Board"},
                                                                 {0x0F, "Drive Back Plane"},
                                                             }};

// The voltage and electrical-current probes have fewer locations than the temperature probe.
constinit const ByteTextTable kVoltageCurrentProbeLocationTexts{"Unknown",
                                                                {
                                                                    {0x01, "Other"},
                                                                    {0x02, "Unknown"},
                                                                    {0x03, "Processor"},
                                                                    {0x04, "Disk"},
                                                                    {0x05, "Peripheral Bay"},
                                                                    {0x06, "System Management Module"},
                                                                    {0x07, "Motherboard"},
                                                                    {0x08, "Memory Module"},
                                                                    {0x09, "Processor Module"},
                                                                    {0x0A, "Power Unit"},
                                                                    {0x0B, "Add-in Card"},
                                                                }};

}  // namespace korvane
