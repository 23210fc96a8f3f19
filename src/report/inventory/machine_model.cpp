/*
 * Writes the parts of the document that describe the collection itself: whether the machine is
 * virtual, where the SMBIOS data came from and how reading it went, and which program ran with
 * which remarks. WriteMachineModel calls the three writers in that order, and each opens its own
 * object. RemarkRecorder stands in front of another notifier, keeps each distinct message and
 * passes all of them on. The remarks reach WriteCollection as a finished list, so one issued after
 * WriteMachineModel has run is not in the document.
 */
#include "report/inventory/machine_model.h"

#include <algorithm>

#include "report/inventory/smbios_virtualization_facts.h"
#include "report/inventory/virtualization_classifier.h"
#include "report/program_version.h"
#include "report/render/json_sink.h"

namespace korvane {
namespace {

std::string_view ClueKindName(ClueKind kind) {
  // There is no default case, so a compiler can warn when a new kind lacks a name. The return
  // after the switch serves only values outside the enumeration.
  switch (kind) {
    case ClueKind::kVirtualMachine:
      return "virtual_machine";
    case ClueKind::kHost:
      return "host";
    case ClueKind::kContainer:
      return "container";
  }
  return "virtual_machine";
}

// Null lets a reader of the document tell "nothing found" from a name.
FieldValue TextOrNull(const std::string& text) { return text.empty() ? FieldValue() : FieldValue(text); }

// A table read from a file is another machine's: its verdict rests on that
// table alone, not on this host's processor or containers.
void WriteVirtualization(ReportContext& ctx, bool table_read, bool table_from_file) {
  // The evidence source may be absent. The classifier then works on empty evidence instead of
  // being skipped, so the virtualization object is written in either case.
  const VirtualizationEvidence evidence = ctx.platform.virtualization && !table_from_file
                                              ? ctx.platform.virtualization->Evidence()
                                              : VirtualizationEvidence{};
  // Facts are drawn only from a table that was really read; otherwise the verdict rests on the
  // host evidence, if there is any.
  const SmbiosVirtualizationFacts facts = table_read ? FactsOfTable(ctx.smbios) : SmbiosVirtualizationFacts{};
  const VirtualizationVerdict verdict = ClassifyVirtualization(evidence, facts);
  ReportBody out = ctx.Body();
  const auto object = out.Object("virtualization");
  out.Model("is_virtual_machine", verdict.is_virtual_machine);
  out.Model("hypervisor", TextOrNull(verdict.hypervisor));
  out.Model("container", TextOrNull(verdict.container));
  const auto list = out.List("evidence");
  for (const VirtualizationClue& clue : verdict.evidence) {
    const auto record = out.Record();
    out.Model("source", clue.source);
    out.Model("value", clue.value);
    out.Model("kind", ClueKindName(clue.kind));
    out.Model("name", TextOrNull(clue.name));
  }
}

std::string_view SmbiosStatus(const SmbiosOrigin& origin, SmbiosTableUnavailable why) {
  // Must come first: a reader that was given no table may report kNone, and that would otherwise
  // come out as "ok".
  if (!origin.read) return "not_read";
  switch (why) {
    case SmbiosTableUnavailable::kNone:
      return "ok";
    case SmbiosTableUnavailable::kNoTable:
      return "absent";
    case SmbiosTableUnavailable::kNoPermission:
      return "denied";
    case SmbiosTableUnavailable::kUnreadable:
      return "unreadable";
  }
  return "unreadable";
}

// The live table's way in: the kernel's copy in sysfs, or the firmware
// table query of Windows.
constexpr std::string_view kLiveSmbiosSource =
#ifdef _WIN32
    "firmware_query";
#else
    "sysfs";
#endif

void WriteSmbiosStatus(ReportContext& ctx, const SmbiosOrigin& origin,
                       const std::vector<const ReportSection*>& sections) {
  ReportBody out = ctx.Body();
  const auto object = out.Object("smbios");
  const std::string_view status = SmbiosStatus(origin, ctx.smbios.TableUnavailable());
  out.Model("status", status);
  const std::string version = ctx.smbios.SmbiosVersion();
  // Only a table in order has a version worth stating; whatever text the reader holds in the other
  // cases is kept out of the document.
  out.Model("version", status == "ok" ? FieldValue(version) : FieldValue());
  const bool from_file = !origin.file_name.empty();
  // Three outcomes: null when nothing was read, "file" when a file name is set, and otherwise the
  // live source of this platform.
  out.Model("source", !origin.read ? FieldValue() : FieldValue(from_file ? "file" : kLiveSmbiosSource));
  out.Model("file", from_file ? FieldValue(Bytes{origin.file_name}) : FieldValue());
  // A table of another machine: name the sections that still describe this
  // host, so that no one joins the two machines unawares.
  if (!from_file) {
    // Null says that no file is involved, so there are no two machines to keep apart. A list, even
    // an empty one, means that the table came from a file.
    out.Model("host_sections", FieldValue());
    return;
  }
  const auto list = out.List("host_sections");
  for (const ReportSection* section : sections) {
    // The summary lines of "BIOS Info" and "CPU Info" are this host's too.
    if (!section->reads_smbios || section->key == "bios" || section->key == "cpu") {
      // The empty label and kModelOnly add an element to the list without a line in the text.
      out.Put("", Field{kUnnamed, section->key, Unit::kNone, kModelOnly});
    }
  }
}

void WriteCollection(ReportContext& ctx, const std::vector<std::string>& told) {
  ReportBody out = ctx.Body();
  const auto object = out.Object("collection");
  out.Model("is_administrator", ctx.platform.identity->IsAdministrator());
  out.Model("program", "korvane");
  out.Model("program_version", kProgramVersion);
  out.Model("schema_version", kReportSchemaVersion);
  const auto list = out.List("remarks");
  for (const std::string& remark : told) out.Put("", Field{kUnnamed, remark, Unit::kNone, kModelOnly});
}

}  // namespace

void RemarkRecorder::Record(const std::string& text) {
  // Searching before adding keeps the order of first appearance and drops repeats from the record
  // only; Alert and Remark still forward each call to next_. Both share this list, so a text sent
  // both ways is recorded once.
  if (std::find(told_.begin(), told_.end(), text) == told_.end()) told_.push_back(text);
}

void RemarkRecorder::Alert(const std::string& text) {
  Record(text);
  next_.Alert(text);
}

void RemarkRecorder::Remark(const std::string& text) {
  Record(text);
  next_.Remark(text);
}

void WriteMachineModel(ReportContext& ctx, const SmbiosOrigin& origin,
                       const std::vector<const ReportSection*>& sections, const std::vector<std::string>& told) {
  // origin.read alone is not enough, since a read may have been tried and failed. Both conditions
  // together keep the facts of an empty reader out of the verdict.
  WriteVirtualization(ctx, origin.read && ctx.smbios.TableUnavailable() == SmbiosTableUnavailable::kNone,
                      !origin.file_name.empty());
  WriteSmbiosStatus(ctx, origin, sections);
  WriteCollection(ctx, told);
}

}  // namespace korvane
