/*
 * Looks up the strings of three record types, either by a string number the caller passes or
 * through the string-number byte at a fixed offset.
 */
#include "smbios/records/configuration_records.h"

namespace korvane {

std::string_view TSystemConfInformation::GetConfString(int index) const { return String(index); }

std::string_view TBIOSLanguageInformation::GetLanguageString(int index) const { return String(index); }

std::string_view TBIOSLanguageInformation::GetCurrentLanguageStr() const { return FieldString(0x15); }

std::string_view TGroupAssociationsInformation::GetGroupName() const { return FieldString(0x04); }

}  // namespace korvane
