#include "smbios/tables/pointing_battery_tables.h"

namespace korvane {
namespace {

constexpr CodeText kTypes[] = {
    {0x01, "Other"},       {0x03, "Mouse"},     {0x04, "Track Ball"},   {0x05, "Track Point"},
    {0x06, "Glide Point"}, {0x07, "Touch Pad"}, {0x08, "Touch Screen"}, {0x09, "Optical Sensor"},
};

constexpr CodeText kInterfaces[] = {
    {0x01, "Other"},
    {0x03, "Serial"},
    {0x04, "PS/2"},
    {0x05, "Infrared"},
    {0x06, "HP-HIL"},
    {0x07, "Bus mouse"},
    {0x08, "ADB (Apple Desktop Bus)"},
    {0xA0, "Bus mouse DB-9"},
    {0xA1, "Bus mouse micro-DIN"},
    {0xA2, "USB"},
};

constexpr CodeText kChemistries[] = {
    {0x01, "Other"},       {0x03, "Lead Acid"}, {0x04, "Nickel Cadmium"},  {0x05, "Nickel metal hydride"},
    {0x06, "Lithium-ion"}, {0x07, "Zinc air"},  {0x08, "Lithium Polymer"},
};

}  // namespace

const std::span<const CodeText> kPointingDeviceTypeTexts = kTypes;
const std::span<const CodeText> kPointingDeviceInterfaceTexts = kInterfaces;
const std::span<const CodeText> kBatteryChemistryTexts = kChemistries;

}  // namespace korvane
