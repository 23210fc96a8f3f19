#pragma once
// Code tables of the processor and cache decoders. Texts are program text
// (UTF-8); the processor family names hold the sign "®".

#include <array>
#include <cstdint>
#include <string_view>

namespace korvane {

// Processor Family (type 4, offset 06h): one text for each byte value.
extern const std::array<std::string_view, 256> kProcessorFamilyTexts;
// Processor Family 2 (type 4, offset 28h), for words from 00FFh on.
std::string_view ProcessorFamily2Text(uint16_t code);
// Processor Type (type 4, offset 05h).
std::string_view ProcessorTypeText(uint8_t code);
// Processor Upgrade (type 4, offset 19h).
std::string_view ProcessorUpgradeText(uint8_t code);
// Associativity (type 7, offset 12h).
std::string_view CacheAssociativityText(uint8_t code);

}  // namespace korvane
