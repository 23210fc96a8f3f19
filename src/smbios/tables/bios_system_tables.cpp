#include "smbios/tables/bios_system_tables.h"

#include "smbios/tables/code_text_table.h"

namespace korvane {
namespace {

constexpr std::string_view kUnknown = "Unknown";

constexpr CodeText kBoardTypes[] = {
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
};

constexpr CodeText kEnclosureTypes[] = {
    {0x01, "Other"},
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
};

constexpr CodeText kEnclosureStates[] = {
    {0x01, "Other"}, {0x03, "Safe"}, {0x04, "Warning"}, {0x05, "Critical"}, {0x06, "Non-recoverable"},
};

}  // namespace

std::string_view BoardTypeText(uint8_t code) { return LookUpCodeText(kBoardTypes, code, kUnknown); }
std::string_view EnclosureTypeText(uint8_t code) { return LookUpCodeText(kEnclosureTypes, code, kUnknown); }
std::string_view EnclosureStateText(uint8_t code) { return LookUpCodeText(kEnclosureStates, code, kUnknown); }

}  // namespace korvane
