"""The summary's columns: ONE table of column name -> where the value is read.

A source is a tuple of dotted paths, tried in order (the newer schema's name
first, the older one's after it), or a function of the report where the
value has to be computed. Moving to new key names is a change of this table.
"""
import re

from .document import first_of, get, records

GIB = 1024**3

# Paths of the lists several columns read.
MEMORY_DEVICES = ("memory_devices.devices",)
PROCESSORS = ("cpu.processors",)
DISKS = ("storage_devices.devices",)
VOLUMES = ("volumes.volumes", "drives.fixed")
INTERFACES = ("network.interfaces",)
PACKAGES = ("installed_applications.machine_apps", "software.packages")
BATTERIES = ("battery_health.batteries",)

# Texts firmware makers leave where a product or unit value belongs: a copy
# of the program's table (src/report/render/placeholder_values.cpp), since the
# summary runs where the program's source is not; tests/fleet/summarize_test.py
# checks that the two agree. Documents of schema 2 already hold null for these,
# older ones the text. Lower case.
PLACEHOLDER_TEXTS = {
    "to be filled by o.e.m.", "to be filled by o.e.m", "fill by oem", "default string", "default",
    "system manufacturer", "system product name", "system version", "system serial number",
    "base board serial number", "chassis manufacture", "chassis version", "chassis serial number",
    "oem chassis manufacturer", "oem chassis version", "oem chassis serial number", "type1family",
    "type2 - board vendor name1", "type2 - board product name1", "type2 - board version",
    "type2 - board serial number", "type2 - board asset tag", "sku", "serial", "serial number",
    "asset tag", "asset tag#", "no asset tag", "no asset information", "no enclosure",
    "not specified", "not applicable", "not available", "not provided", "not defined", "undefined",
    "none", "null", "n/a", "na", "unknown", "invalid", "empty", "[empty]", "no dimm", "oem", "o.e.m.",
    "0123456789", "123456789", "1234567890", "1234567890.", "9876543210", "atn12345678901234567",
    "bsn12345678901234567",
}
# Templates firmware numbers per slot; "#" stands for a run of digits or none.
PLACEHOLDER_TEMPLATES = ("manufacturer#", "sernum#", "partnum#", "assettagnum#", "dimm#_assettag")
# No serial in a summary either: the redaction marker.
NOT_A_SERIAL = {"[redacted]"}

# Disk health from best to worst; the summary shows the worst of a machine.
HEALTH_ORDER = ("ok", "unknown", "warning", "failing")

# A battery that holds less than this share of its design capacity is worn.
WORN_BATTERY = 0.2


def text(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "yes" if value else "no"
    if isinstance(value, float):
        return f"{value:.1f}"
    return str(value).strip()


def gib(value, scale=1):
    """A size in GiB with one decimal, from a number of bytes times scale."""
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        return None
    return round(value * scale / GIB, 1)


def host(report, path_stem):
    # A redacted report hides the computer's name: the inventory's name (the
    # file's) stands in.
    name = text(get(report, "computer_id.computer_name"))
    if report.get("redacted") or not name or name == "[redacted]":
        return path_stem
    return name


def word(value, index):
    parts = text(value).split()
    return parts[index] if len(parts) > index else None


def only_repeated(value, digit, least):
    """Only `digit` (either case) between separators, at least `least` of it."""
    rest = value.lower()
    return rest.count(digit) >= least and not rest.replace(digit, "").strip(" -:.")


def is_placeholder(value):
    """The program's rule (IsPlaceholderValue): empty, a known placeholder or
    numbered template, only zeros, only Fs or Xs (two or more), only bytes
    FFh (read as U+00FF in the document), or only ASCII punctuation."""
    value = value.strip(" \t")
    lower = value.lower()
    return (not value
            or all(c == "\xff" for c in value)
            or only_repeated(value, "0", 1) or only_repeated(value, "f", 2) or only_repeated(value, "x", 2)
            or not any(c.isalnum() or not c.isascii() for c in value)
            or lower in PLACEHOLDER_TEXTS
            or any(re.fullmatch(re.escape(pattern).replace("\\#", "[0-9]*"), lower)
                   for pattern in PLACEHOLDER_TEMPLATES))


def serial(report):
    value = text(first_of(report, ("system.serial_number",)))
    return "" if is_placeholder(value) or value.lower() in NOT_A_SERIAL else value


def canonical_uuid(report):
    """Lower case 8-4-4-4-12. A document that holds the 32 digits in stored
    order gets the first three fields swapped, as SMBIOS 2.6 and later
    store them little-endian (a document without the table's version is
    taken as such: older tables are rare)."""
    value = text(first_of(report, ("system.uuid",))).lower()
    version = re.fullmatch(r"(\d+)\.(\d+)", text(get(report, "smbios.version")))
    little_endian = not version or (int(version[1]), int(version[2])) >= (2, 6)
    if "-" in value:
        digits = value.replace("-", "")
    else:
        digits = value
        if little_endian and re.fullmatch(r"[0-9a-f]{32}", digits):
            swap = lambda part: "".join(reversed([part[i:i + 2] for i in range(0, len(part), 2)]))
            digits = swap(digits[0:8]) + swap(digits[8:12]) + swap(digits[12:16]) + digits[16:]
    if not re.fullmatch(r"[0-9a-f]{32}", digits) or digits in ("0" * 32, "f" * 32):
        return ""
    return f"{digits[0:8]}-{digits[8:12]}-{digits[12:16]}-{digits[16:20]}-{digits[20:]}"


def iso_date(report):
    """The BIOS date as YYYY-MM-DD, from the firmware's MM/DD/YYYY (or YY)."""
    value = text(first_of(report, ("bios.release_date", "bios.bios_date")))
    match = re.fullmatch(r"(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})", value)
    if match:
        month, day, year = (int(g) for g in match.groups())
        if year < 100:
            year += 1900 if year >= 80 else 2000
        return f"{year:04d}-{month:02d}-{day:02d}"
    return value if re.fullmatch(r"\d{4}-\d{2}-\d{2}", value) else ""


def virtual(report):
    flag = first_of(report, ("virtualization.is_virtual_machine", "virtualization.is_virtual"))
    if isinstance(flag, bool):
        return "virtual" if flag else "physical"
    return text(first_of(report, ("virtualization.kind",)))


def fitted_modules(report):
    return [d for d in records(report, MEMORY_DEVICES) if isinstance(d.get("size_mib"), int) and d["size_mib"] > 0]


def memory_installed(report):
    modules = fitted_modules(report)
    return gib(sum(d["size_mib"] for d in modules), 1024**2) if modules else None


def memory_maximum(report):
    """The sum over the memory arrays (each counted once) of their maximum."""
    arrays = {}
    for device in records(report, MEMORY_DEVICES):
        array = device.get("physical_memory_array")
        if isinstance(array, dict):
            arrays[repr(sorted(array.items()))] = array.get("maximum_capacity_bytes")
    sizes = [v for v in arrays.values() if isinstance(v, int)]
    return gib(sum(sizes)) if sizes else None


# The members of a storage_devices record that tell of a disk in trouble:
# a count of bad sectors or errors above zero, or an NVMe drive that used
# up its rated endurance.
DISK_WARNINGS = (
    ("reallocated_sectors", lambda v: v > 0),
    ("pending_sectors", lambda v: v > 0),
    ("uncorrectable_sectors", lambda v: v > 0),
    ("critical_warning", lambda v: v != 0),
    ("percentage_used_percent", lambda v: v >= 100),
)


def disk_health(disk):
    """ok, warning, failing or unknown, from the health values a disk gave."""
    passed = disk.get("passed")
    if passed is False:
        return "failing"
    for key, troubled in DISK_WARNINGS:
        value = disk.get(key)
        if isinstance(value, (int, float)) and not isinstance(value, bool) and troubled(value):
            return "warning"
    return "ok" if passed is True else "unknown"


def worst_disk_health(report):
    disks = records(report, DISKS)
    if not disks:
        return ""
    return max((disk_health(d) for d in disks), key=HEALTH_ORDER.index)


def disks_total(report):
    sizes = [d.get("size_bytes") for d in records(report, DISKS) if isinstance(d.get("size_bytes"), int)]
    return gib(sum(sizes)) if sizes else None


def volumes(report, free):
    volumes_found = records(report, VOLUMES)
    total = 0
    for volume in volumes_found:
        if "free_bytes" in volume or "total_bytes" in volume:
            total += (volume.get("free_bytes" if free else "total_bytes") or 0)
        else:
            total += (volume.get("free_space_mib" if free else "total_space_mib") or 0) * 1024**2
    return gib(total) if volumes_found else None


def interface_address(interface):
    """The interface's IPv4 address: one field, or the first of its list."""
    if text(interface.get("ip_address")):
        return text(interface.get("ip_address"))
    for address in interface.get("addresses") or []:
        if isinstance(address, dict) and address.get("family") in ("ipv4", "IPv4", "inet", 4):
            return text(address.get("address"))
    return ""


def primary_interface(report):
    """The interface of the machine's own address, else the first one that is
    up, not loopback and has an address."""
    own = text(get(report, "computer_id.ip_address"))
    candidates = [
        i for i in records(report, INTERFACES)
        if not first_of(i, ("loopback", "loopback_interface")) and first_of(i, ("up", "interface_up")) is not False
        and interface_address(i)
    ]
    for interface in candidates:
        if interface_address(interface) == own:
            return interface
    return candidates[0] if candidates else {}


def battery_wear(report):
    """The largest wear among the batteries, in percent."""
    wear = []
    for battery in records(report, BATTERIES):
        design = battery.get("design_capacity")
        full = battery.get("full_charge_capacity")
        if isinstance(design, (int, float)) and isinstance(full, (int, float)) and design > 0:
            wear.append(round(100 * (1 - full / design), 1))
    return max(wear) if wear else None


def smbios_status(report):
    given = first_of(report, ("smbios.status", "smbios_status"))
    if given is not None:
        return text(given)
    if report.get("system"):
        return "read"
    if get(report, "computer_id.is_administrator") is False:
        return "not read (not administrator)"
    return "not read" if "system" in report else ""


def package_count(report):
    listed = get(report, "installed_applications.machine_apps")
    if isinstance(listed, list):
        return len(listed)
    return first_of(report, ("software.package_count",))


# Column -> source. Names are what the CSV header and the page show.
COLUMNS = (
    ("host", None),  # from the report's name or its file's (see row())
    ("os_id", ("os.id", lambda r: word(get(r, "os.product_id"), 0))),
    ("os_version", ("os.version_id", lambda r: word(get(r, "os.product_id"), 1))),
    ("kernel", ("os.kernel.release", "os.kernel_release")),
    ("architecture", ("os.kernel.architecture", "os.machine", "cpu.cpu_architecture")),
    ("virtual", (virtual,)),
    ("hypervisor", ("virtualization.hypervisor", "virtualization.hypervisor_name")),
    ("maker", ("system.manufacturer", "bios.system_manufacturer")),
    ("model", ("system.product_name", "bios.system_product_name")),
    ("serial", (serial,)),
    ("uuid", (canonical_uuid,)),
    ("chassis_type", ("enclosure.enclosures.0.type",)),
    ("bios_vendor", ("bios.vendor", "bios.bios_vendor")),
    ("bios_version", ("bios.version", "bios.bios_name")),
    ("bios_date", (iso_date,)),
    ("sockets", ("cpu.sockets", lambda r: len(records(r, PROCESSORS)) or None)),
    ("cores", ("cpu.cores", "cpu.cpu_physical_cores")),
    ("threads", ("cpu.threads", "cpu.cpu_logical_cores")),
    ("cpu_model", ("cpu.name", "cpu.cpu_name")),
    ("memory_installed_gib", (memory_installed,)),
    ("memory_visible_gib", (lambda r: gib(get(r, "memory.total_physical_memory_bytes")),)),
    ("memory_slots_used", (lambda r: len(fitted_modules(r)) if records(r, MEMORY_DEVICES) else None,)),
    ("memory_slots_total", (lambda r: len(records(r, MEMORY_DEVICES)) or None,)),
    ("memory_max_gib", (memory_maximum,)),
    ("disks", (lambda r: len(records(r, DISKS)) or None,)),
    ("disks_total_gib", (disks_total,)),
    ("disk_health", (worst_disk_health,)),
    ("volumes_total_gib", (lambda r: volumes(r, free=False),)),
    ("volumes_free_gib", (lambda r: volumes(r, free=True),)),
    ("primary_interface", (lambda r: primary_interface(r).get("name"),)),
    ("primary_ip", (lambda r: interface_address(primary_interface(r)),)),
    ("primary_mac", (lambda r: first_of(primary_interface(r), ("mac", "mac_address")),)),
    ("packages", (package_count,)),
    ("battery_wear_percent", (battery_wear,)),
    ("report_time", ("created",)),
    ("program_version", ("collection.program_version", "program_version")),
    ("schema_version", ("collection.schema_version", "schema_version")),
    ("administrator", ("collection.is_administrator", "computer_id.is_administrator")),
    ("smbios_status", (smbios_status,)),
)

COLUMN_NAMES = tuple(name for name, _ in COLUMNS)


def value_of(report, source):
    for step in source:
        value = step(report) if callable(step) else get(report, step)
        if value is not None and value != "":
            return value
    return None


def row(report, path_stem):
    """The summary's row of one report, every value as text."""
    values = {"host": host(report, path_stem)}
    for name, source in COLUMNS:
        if source is not None:
            values[name] = text(value_of(report, source))
    return values


def has_problem(values):
    """A disk reports a health problem or a battery is worn."""
    wear = values.get("battery_wear_percent") or ""
    try:
        worn = float(wear) >= 100 * WORN_BATTERY
    except ValueError:
        worn = False
    return values.get("disk_health") in ("warning", "failing") or worn
