#include "smbios/tables/memory_tables.h"

namespace korvane {

// Every code not listed, 02h included, reads "Unknown".

constinit const ByteTextTable kMemoryErrorDetectingMethodTexts{"Unknown",
                                                               {
                                                                   {0x01, "Other"},
                                                                   {0x03, "None"},
                                                                   {0x04, "8-bit Parity"},
                                                                   {0x05, "32-bit ECC"},
                                                                   {0x06, "64-bit ECC"},
                                                                   {0x07, "128-bit ECC"},
                                                                   {0x08, "CRC"},
                                                               }};

constinit const ByteTextTable kMemoryInterleaveTexts{"Unknown",
                                                     {
                                                         {0x01, "Other"},
                                                         {0x03, "One-Way Interleave"},
                                                         {0x04, "Two-Way Interleave"},
                                                         {0x05, "Four-Way Interleave"},
                                                         {0x06, "Eight-Way Interleave"},
                                                         {0x07, "Sixteen-Way Interleave"},
                                                     }};

constinit const ByteTextTable kMemoryArrayLocationTexts{"Unknown",
                                                        {
                                                            {0x01, "Other"},
                                                            {0x03, "System board or motherboard"},
                                                            {0x04, "ISA add-on card"},
                                                            {0x05, "EISA add-on card"},
                                                        }};

constinit const ByteTextTable kMemoryArrayUseTexts{"Unknown",
                                                   {
                                                       {0x01, "Other"},
                                                       {0x03, "System memory"},
                                                       {0x04, "Video memory"},
                                                       {0x05, "Flash memory"},
                                                       {0x06, "Non-volatile RAM"},
                                                       {0x07, "Cache memory"},
                                                   }};

constinit const ByteTextTable kMemoryErrorCorrectionTexts{"Unknown",
                                                          {
                                                              {0x01, "Other"},
                                                              {0x03, "None"},
                                                              {0x04, "Parity"},
                                                              {0x05, "Single-bit ECC"},
                                                              {0x06, "Multi-bit ECC"},
                                                              {0x07, "CRC"},
                                                          }};

constinit const ByteTextTable kMemoryFormFactorTexts{"Unknown",
                                                     {
                                                         {0x01, "Other"},
                                                         {0x03, "SIMM"},
                                                         {0x04, "SIP"},
                                                         {0x05, "Chip"},
                                                         {0x06, "DIP"},
                                                         {0x07, "ZIP"},
                                                         {0x08, "Proprietary Card"},
                                                         {0x09, "DIMM"},
                                                         {0x0A, "TSOP"},
                                                         {0x0B, "Row of chips"},
                                                         {0x0C, "RIMM"},
                                                         {0x0D, "SODIMM"},
                                                         {0x0E, "SRIMM"},
                                                         {0x0F, "FB-DIMM"},
                                                     }};

// Codes from 1Ah on (DDR4, LPDDR and later) are not known to this table.
constinit const ByteTextTable kMemoryTypeTexts{
    "Unknown",
    {
        {0x01, "Other"},    {0x03, "DRAM"},     {0x04, "EDRAM"}, {0x05, "VRAM"},         {0x06, "SRAM"},
        {0x07, "RAM"},      {0x08, "ROM"},      {0x09, "FLASH"}, {0x0A, "EEPROM"},       {0x0B, "FEPROM"},
        {0x0C, "EPROM"},    {0x0D, "CDRAM"},    {0x0E, "3DRAM"}, {0x0F, "SDRAM"},        {0x10, "SGRAM"},
        {0x11, "RDRAM"},    {0x12, "DDR"},      {0x13, "DDR2"},  {0x14, "DDR2 FB-DIMM"}, {0x15, "Reserved"},
        {0x16, "Reserved"}, {0x17, "Reserved"}, {0x18, "DDR3"},  {0x19, "FBD2"},
    }};

}  // namespace korvane
