/*
 * Reads the health of one disk by the protocol its transport speaks. ReadDiskHealth turns away
 * other transports before opening anything, then passes one open handle to the NVMe or the ATA
 * path. Whatever happens, the caller gets a StorageHealth whose reading tells the outcome; Windows
 * error codes become readings in ReadingForError. The NVMe request and the check of its answer are
 * functions of their own that touch no device.
 */
#include "platform/windows/storage/disk_health_windows.h"

#include <windows.h>
#include <winioctl.h>
#include <ntddscsi.h>

#include <array>
#include <cstring>

#include "platform/disk_health_logs.h"

namespace korvane {
namespace {

constexpr uint8_t kCheckPowerMode = 0xE5;
constexpr uint8_t kStandby = 0x00;
constexpr uint8_t kSmartCommand = 0xB0;
// This and kSmartReturnStatus go into the features register; the command register holds
// kSmartCommand for both.
constexpr uint8_t kSmartReadData = 0xD0;
constexpr uint8_t kSmartReturnStatus = 0xDA;
// A drive accepts a SMART command only with this pair in its LBA mid and high registers. AtaHealth
// reads the same two registers back for the verdict.
constexpr uint8_t kSmartLbaMid = 0x4F;
constexpr uint8_t kSmartLbaHigh = 0xC2;
constexpr uint8_t kDriveHead = 0xA0;
constexpr uint32_t kNvmeHealthLogPage = 0x02;

// The task file registers of ATA_PASS_THROUGH_EX, in and out.
constexpr size_t kFeatures = 0;
// CHECK POWER MODE leaves its result in this register.
constexpr size_t kSectorCount = 1;
constexpr size_t kCommand = 6;

// Codes not named here end as kFailed. So does 0, which InStandby hands over when the pass-through
// succeeded with too few bytes and the power state is unknown too.
HealthReading ReadingForError(DWORD error) {
  if (IsAccessDenied(error)) return HealthReading::kNeedsRights;
  if (IsNotSupported(error)) return HealthReading::kNotSupported;
  if (error == ERROR_SEM_TIMEOUT || error == WAIT_TIMEOUT || error == ERROR_TIMEOUT) return HealthReading::kNoAnswer;
  if (error == ERROR_NOT_READY) return HealthReading::kAsleep;
  return HealthReading::kFailed;
}

StorageHealth WithReading(HealthReading reading) {
  StorageHealth health;
  health.reading = reading;
  return health;
}

StorageHealth NvmeHealth(const DeviceHandle& disk) {
  // The device's property first; some drivers answer only the adapter's.
  DWORD error = 0;
  for (const STORAGE_PROPERTY_ID property :
       {StorageDeviceProtocolSpecificProperty, StorageAdapterProtocolSpecificProperty}) {
    // Built anew for each property, because the call writes its answer over the request in the
    // same buffer.
    std::vector<uint8_t> buffer = NvmeHealthLogRequest(property);
    const DeviceHandle::Answer answer = disk.Control(IOCTL_STORAGE_QUERY_PROPERTY, buffer, buffer);
    if (!answer.ok) {
      error = answer.error;
      // Missing rights end the search, so that a different error from the adapter's property
      // cannot hide them.
      if (IsAccessDenied(error)) break;
      continue;
    }
    const std::span<const uint8_t> page = NvmeLogFromAnswer(std::span<const uint8_t>(buffer).first(answer.bytes));
    // A call that succeeded with a malformed answer is final: the adapter's property is not tried
    // after it.
    if (page.empty()) return WithReading(HealthReading::kFailed);
    StorageHealth health = WithReading(HealthReading::kRead);
    DecodeNvmeHealthLog(page, health);
    return health;
  }
  return WithReading(ReadingForError(error));
}

// Whether the disk sleeps: CHECK POWER MODE through ATA pass-through, else
// the system's power state of the device; unset when neither tells.
std::optional<bool> InStandby(const DeviceHandle& disk, DWORD& error) {
  std::array<uint8_t, sizeof(ATA_PASS_THROUGH_EX)> buffer{};
  ATA_PASS_THROUGH_EX command{};
  command.Length = sizeof command;
  // No data flag is set: the command moves no sectors, and its result comes back in the task file.
  command.AtaFlags = ATA_FLAGS_DRDY_REQUIRED;
  command.TimeOutValue = kAtaCommandSeconds;
  command.CurrentTaskFile[kCommand] = kCheckPowerMode;
  std::memcpy(buffer.data(), &command, sizeof command);
  const DeviceHandle::Answer answer = disk.Control(IOCTL_ATA_PASS_THROUGH, buffer, buffer);
  if (answer.ok && ReadStruct(std::span<const uint8_t>(buffer).first(answer.bytes), command)) {
    return command.CurrentTaskFile[kSectorCount] == kStandby;
  }
  error = answer.error;
  const std::optional<bool> on = disk.PoweredOn();
  // The system knows only on or off, so every state other than fully on counts as standby here.
  if (on) return !*on;
  return std::nullopt;
}

// A SMART command through SMART_RCV_DRIVE_DATA or SMART_SEND_DRIVE_COMMAND;
// the output parameters with `data_bytes` of data.
DeviceHandle::Answer SmartCommand(const DeviceHandle& disk, DWORD code, uint8_t feature, std::vector<uint8_t>& out) {
  SENDCMDINPARAMS in{};
  // Only the bytes after the output header count as data, so `out` must be at least that header
  // long or the subtraction wraps around.
  in.cBufferSize = static_cast<DWORD>(out.size() - offsetof(SENDCMDOUTPARAMS, bBuffer));
  in.irDriveRegs.bFeaturesReg = feature;
  in.irDriveRegs.bSectorCountReg = 1;
  in.irDriveRegs.bSectorNumberReg = 1;
  in.irDriveRegs.bCylLowReg = kSmartLbaMid;
  in.irDriveRegs.bCylHighReg = kSmartLbaHigh;
  in.irDriveRegs.bDriveHeadReg = kDriveHead;
  in.irDriveRegs.bCommandReg = kSmartCommand;
  std::array<uint8_t, sizeof in> in_bytes{};
  std::memcpy(in_bytes.data(), &in, sizeof in);
  // Sends the structure without its one-byte bBuffer placeholder, 32 of 33 bytes, since neither
  // command carries input data.
  return disk.Control(code, std::span<uint8_t>(in_bytes).first(offsetof(SENDCMDINPARAMS, bBuffer)), out);
}

StorageHealth AtaHealth(const DeviceHandle& disk) {
  DWORD error = 0;
  const std::optional<bool> standby = InStandby(disk, error);
  // An unknown power state is not taken for awake: no SMART command goes out, and the error of the
  // pass-through picks the reading.
  if (!standby) return WithReading(ReadingForError(error));
  if (*standby) return WithReading(HealthReading::kAsleep);

  std::vector<uint8_t> data(offsetof(SENDCMDOUTPARAMS, bBuffer) + kHealthPageBytes);
  const DeviceHandle::Answer read = SmartCommand(disk, SMART_RCV_DRIVE_DATA, kSmartReadData, data);
  if (!read.ok) return WithReading(ReadingForError(read.error));
  // A partly filled page is refused whole, so the decoder gets the full kHealthPageBytes.
  if (read.bytes < data.size()) return WithReading(HealthReading::kFailed);
  StorageHealth health = WithReading(HealthReading::kRead);
  DecodeAtaSmartAttributes(std::span<const uint8_t>(data).subspan(offsetof(SENDCMDOUTPARAMS, bBuffer)), health);

  // The verdict comes back as registers, not as a sector: IDEREGS behind the output header, 16 + 8
  // = 24 bytes.
  std::vector<uint8_t> status(offsetof(SENDCMDOUTPARAMS, bBuffer) + sizeof(IDEREGS));
  const DeviceHandle::Answer verdict = SmartCommand(disk, SMART_SEND_DRIVE_COMMAND, kSmartReturnStatus, status);
  IDEREGS registers{};
  // The verdict is an extra. If the command fails or returns too few bytes, the attributes decoded
  // above are still reported and passed is left as it was. The min keeps subspan within an answer
  // shorter than the header.
  if (verdict.ok && ReadStruct(std::span<const uint8_t>(status)
                                   .first(verdict.bytes)
                                   .subspan(std::min<size_t>(verdict.bytes, offsetof(SENDCMDOUTPARAMS, bBuffer))),
                               registers)) {
    health.passed = SmartStatusFromLba(registers.bCylLowReg, registers.bCylHighReg);
  }
  return health;
}

}  // namespace

std::vector<uint8_t> NvmeHealthLogRequest(uint32_t property_id) {
  constexpr size_t kQueryBytes = offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters);
  // Sized for the answer as well as the request: 8 bytes of query head and 40 of protocol data put
  // the page at byte 48, where the answer's descriptor has it too.
  std::vector<uint8_t> buffer(kQueryBytes + sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA) + kHealthPageBytes);
  STORAGE_PROPERTY_QUERY query{};
  query.PropertyId = static_cast<STORAGE_PROPERTY_ID>(property_id);
  query.QueryType = PropertyStandardQuery;
  // Copies the head only; the protocol data takes the place of AdditionalParameters.
  std::memcpy(buffer.data(), &query, kQueryBytes);
  STORAGE_PROTOCOL_SPECIFIC_DATA protocol{};
  protocol.ProtocolType = ProtocolTypeNvme;
  protocol.DataType = NVMeDataTypeLogPage;
  protocol.ProtocolDataRequestValue = kNvmeHealthLogPage;
  // Counted from the start of the protocol data, not of the buffer.
  protocol.ProtocolDataOffset = sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA);
  protocol.ProtocolDataLength = kHealthPageBytes;
  std::memcpy(buffer.data() + kQueryBytes, &protocol, sizeof protocol);
  return buffer;
}

std::span<const uint8_t> NvmeLogFromAnswer(std::span<const uint8_t> answer) {
  STORAGE_PROTOCOL_DATA_DESCRIPTOR d{};
  if (!ReadStruct(answer, d)) return {};
  // Both fields must hold the descriptor's own size, or its layout is not the one read here.
  if (d.Version != sizeof d || d.Size != sizeof d) return {};
  const STORAGE_PROTOCOL_SPECIFIC_DATA& p = d.ProtocolSpecificData;
  const size_t start = offsetof(STORAGE_PROTOCOL_DATA_DESCRIPTOR, ProtocolSpecificData) + size_t{p.ProtocolDataOffset};
  // An offset below the structure's size would place the page over the descriptor. With the usual
  // offset of 40, start is 8 + 40 = 48. Testing start against the size first keeps the subtraction
  // from wrapping.
  if (p.ProtocolDataOffset < sizeof p || p.ProtocolDataLength < kHealthPageBytes || start > answer.size() ||
      answer.size() - start < kHealthPageBytes) {
    return {};
  }
  return answer.subspan(start, kHealthPageBytes);
}

StorageHealth ReadDiskHealth(const DeviceIo& io, const std::wstring& path, StorageTransport transport) {
  const bool nvme = transport == StorageTransport::kNvme;
  const bool ata = transport == StorageTransport::kSata || transport == StorageTransport::kPata;
  if (!nvme && !ata) return WithReading(HealthReading::kNotSupported);
  const DeviceHandle disk(io, path, GENERIC_READ | GENERIC_WRITE);
  // Without administrator rights the open itself fails, and access denied becomes kNeedsRights
  // here.
  if (!disk.IsOpen()) return WithReading(ReadingForError(disk.OpenError()));
  return nvme ? NvmeHealth(disk) : AtaHealth(disk);
}

}  // namespace korvane
