#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/byte_to_binary.h"
#include "smbios/version_gate.h"

namespace korvane {

void GetPortConnectorInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::PortConnectorInfo, "No Port Connector Info was found",
                  [&](const TSmbiosReader&, const TPortConnectorInformation& port) {
                    ctx.out.WriteReportLine(
                        FirmwareTextLine("Internal Reference Designator: ", port.InternalReferenceDesignatorStr()));
                    ctx.out.WriteReportLine(FirmwareTextLine("Internal Connector Type: ",
                                                             port.GetConnectorType(port.InternalConnectorType())));
                    ctx.out.WriteReportLine(
                        FirmwareTextLine("External Reference Designator: ", port.ExternalReferenceDesignatorStr()));
                    ctx.out.WriteReportLine(FirmwareTextLine("External Connector Type: ",
                                                             port.GetConnectorType(port.ExternalConnectorType())));
                    ctx.out.WriteReportLine(FirmwareTextLine("Port Type: ", port.PortTypeStr()));
                  });
}

void GetSystemSlotInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::SystemSlotInfo, "No System Slot  Info was found",
      [&](const TSmbiosReader& reader, const TSystemSlotInformation& slot) {
        ctx.out.WriteReportLine(FirmwareTextLine("Slot Designation: ", slot.SlotDesignationStr()));
        ctx.out.WriteReportLine(FirmwareTextLine("Slot Type: ", slot.GetSlotType()));
        ctx.out.WriteReportLine(FirmwareTextLine("Slot Data Bus Width: ", slot.GetSlotDataBusWidth()));
        ctx.out.WriteReportLine(FirmwareTextLine("Current Usage: ", slot.GetCurrentUsage()));
        ctx.out.WriteReportLine(FirmwareTextLine("Slot Length: ", slot.GetSlotLength()));
        ctx.out.WriteReportLine(Format("Slot ID: %.4x", {slot.SlotID()}));
        ctx.out.WriteReportLine(ReportLine("Characteristics 1: ") << ByteToBinary(slot.SlotCharacteristics1()));
        ctx.out.WriteReportLine(ReportLine("Characteristics 2: ") << ByteToBinary(slot.SlotCharacteristics2()));
        // Segment group and bus number exist from SMBIOS 2.6 on. The version text
        // is compared by character codes, so "2.10" counts as older than "2.6".
        if (SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.6")) {
          ctx.out.WriteReportLine(Format("Segment Group Number: %.4x", {slot.SegmentGroupNumber()}));
          ctx.out.WriteReportLine(Format("Bus Number: %d", {slot.BusNumber()}));
        }
      });
}

void GetOnBoardSystemInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::OnBoardSystemInfo, "No OnBoard System Info was found",
                  [&](const TSmbiosReader&, const TOnBoardSystemInformation& device) {
                    // The whole byte, enabled bit included.
                    ctx.out.WriteReportLine(Format("Device Type: %d", {device.DeviceType()}));
                    ctx.out.WriteReportLine(FirmwareTextLine("Description: ", device.GetDescription()));
                    ctx.out.WriteReportLine(ReportLine("Enabled: ") << BoolText(device.Enabled()));
                    ctx.out.WriteReportLine(FirmwareTextLine("Device Type Description: ", device.GetTypeDescription()));
                    ctx.out.WriteReportLine(ReportLine());
                  });
}

}  // namespace korvane
