#include "smbios/tables/pointing_battery_tables.h"

namespace korvane {

// Codes the tables of SMBIOS 2.7 list keep the texts this report has always
// printed, odd spellings included; later codes carry the DMTF names (up to
// DSP0134 3.9.0). A code whose meaning is the table's default text ("Unknown")
// is listed all the same: listed codes are the ones the document names.
// tests/data/smbios-codes holds the same facts as TSV files and a test keeps
// the two in step.

constinit const ByteTextTable kPointingDeviceTypeTexts{"Unknown",
                                                       {
                                                           {0x01, "Other"},
                                                           {0x02, "Unknown"},
                                                           {0x03, "Mouse"},
                                                           {0x04, "Track Ball"},
                                                           {0x05, "Track Point"},
                                                           {0x06, "Glide Point"},
                                                           {0x07, "Touch Pad"},
                                                           {0x08, "Touch Screen"},
                                                           {0x09, "Optical Sensor"},
                                                       }};

constinit const ByteTextTable kPointingDeviceInterfaceTexts{"Unknown",
                                                            {
                                                                {0x01, "Other"},
                                                                {0x02, "Unknown"},
                                                                {0x03, "Serial"},
                                                                {0x04, "PS/2"},
                                                                {0x05, "Infrared"},
                                                                {0x06, "HP-HIL"},
                                                                {0x07, "Bus mouse"},
                                                                {0x08, "ADB (Apple Desktop Bus)"},
                                                                {0xA0, "Bus mouse DB-9"},
                                                                {0xA1, "Bus mouse micro-DIN"},
                                                                {0xA2, "USB"},
                                                                {0xA3, "I2C"},
                                                                {0xA4, "SPI"},
                                                            }};

constinit const ByteTextTable kBatteryChemistryTexts{"Unknown",
                                                     {
                                                         {0x01, "Other"},
                                                         {0x02, "Unknown"},
                                                         {0x03, "Lead Acid"},
                                                         {0x04, "Nickel Cadmium"},
                                                         {0x05, "Nickel metal hydride"},
                                                         {0x06, "Lithium-ion"},
                                                         {0x07, "Zinc air"},
                                                         {0x08, "Lithium Polymer"},
                                                     }};

}  // namespace korvane
