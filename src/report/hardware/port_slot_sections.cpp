#include "report/hardware/hardware_sections.h"
#include "report/hardware/smbios_section_support.h"
#include "smbios/byte_to_binary.h"
#include "smbios/version_gate.h"

namespace korvane {

void GetPortConnectorInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasPortConnectorInfo()) {
    ctx.out.WriteReportLine("No Port Connector Info was found");
    return;
  }
  for (const TPortConnectorInformation& port : reader.PortConnectorInfo()) {
    ctx.out.WriteReportLine(ReportLine("Internal Reference Designator: ")
                            << Bytes{port.InternalReferenceDesignatorStr()});
    ctx.out.WriteReportLine(ReportLine("Internal Connector Type: ")
                            << Bytes{port.GetConnectorType(port.InternalConnectorType())});
    ctx.out.WriteReportLine(ReportLine("External Reference Designator: ")
                            << Bytes{port.ExternalReferenceDesignatorStr()});
    ctx.out.WriteReportLine(ReportLine("External Connector Type: ")
                            << Bytes{port.GetConnectorType(port.ExternalConnectorType())});
    ctx.out.WriteReportLine(ReportLine("Port Type: ") << Bytes{port.PortTypeStr()});
  }
}

void GetSystemSlotInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasSystemSlotInfo()) {
    ctx.out.WriteReportLine("No System Slot  Info was found");
    return;
  }
  // Segment group and bus number exist from SMBIOS 2.6 on. The version text is
  // compared by character codes, so "2.10" counts as older than "2.6".
  const bool has_bus_address = SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.6");
  for (const TSystemSlotInformation& slot : reader.SystemSlotInfo()) {
    ctx.out.WriteReportLine(ReportLine("Slot Designation: ") << Bytes{slot.SlotDesignationStr()});
    ctx.out.WriteReportLine(ReportLine("Slot Type: ") << Bytes{slot.GetSlotType()});
    ctx.out.WriteReportLine(ReportLine("Slot Data Bus Width: ") << Bytes{slot.GetSlotDataBusWidth()});
    ctx.out.WriteReportLine(ReportLine("Current Usage: ") << Bytes{slot.GetCurrentUsage()});
    ctx.out.WriteReportLine(ReportLine("Slot Length: ") << Bytes{slot.GetSlotLength()});
    ctx.out.WriteReportLine(Format("Slot ID: %.4x", {slot.SlotID()}));
    ctx.out.WriteReportLine(ReportLine("Characteristics 1: ") << ByteToBinary(slot.SlotCharacteristics1()));
    ctx.out.WriteReportLine(ReportLine("Characteristics 2: ") << ByteToBinary(slot.SlotCharacteristics2()));
    if (has_bus_address) {
      ctx.out.WriteReportLine(Format("Segment Group Number: %.4x", {slot.SegmentGroupNumber()}));
      ctx.out.WriteReportLine(Format("Bus Number: %d", {slot.BusNumber()}));
    }
  }
}

void GetOnBoardSystemInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  if (!reader.HasOnBoardSystemInfo()) {
    ctx.out.WriteReportLine("No OnBoard System Info was found");
    return;
  }
  for (const TOnBoardSystemInformation& device : reader.OnBoardSystemInfo()) {
    // The whole byte, enabled bit included.
    ctx.out.WriteReportLine(Format("Device Type: %d", {device.DeviceType()}));
    ctx.out.WriteReportLine(ReportLine("Description: ") << Bytes{device.GetDescription()});
    ctx.out.WriteReportLine(ReportLine("Enabled: ") << BoolText(device.Enabled()));
    ctx.out.WriteReportLine(ReportLine("Device Type Description: ") << Bytes{device.GetTypeDescription()});
    ctx.out.WriteReportLine(ReportLine());
  }
}

}  // namespace korvane
