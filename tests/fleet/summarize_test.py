"""The fleet summary: its columns read from report documents, the CSV's
spreadsheet safety, the changes between two collections and the page's
escaping. Runs summarize itself on folders of documents made here."""
import csv
import io
import json
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ANSIBLE = ROOT / "contrib" / "ansible"
# The test writes only to its temporary folders: no bytecode beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, str(ANSIBLE))

from korvane_fleet import columns  # noqa: E402
from korvane_fleet.debian_version import compare  # noqa: E402
from korvane_fleet.spreadsheet import safe_cell  # noqa: E402


def machine(name="alpha", **changes):
    """A report document as korvane-report writes it, with the given
    sections replaced."""
    report = {
        "program": "korvane", "program_version": "1.0", "schema_version": 1,
        "created": "2026-12-15T21:54:54+00:00", "redacted": False,
        "computer_id": {"computer_name": name, "is_administrator": True, "ip_address": "192.0.2.7"},
        "os": {"product_name": "Debian GNU/Linux 12 (bookworm)", "product_id": "debian 12"},
        "system": {"manufacturer": "ACME", "product_name": "Box 1", "serial_number": "SN-1 ",
                   "uuid": "823E0F85389F4A6988402F8B0CF5D3D0"},
        "enclosure": {"enclosures": [{"type": "Desktop"}]},
        "bios": {"bios_vendor": "ACME BIOS", "version": "1.02", "bios_date": "06/15/2009"},
        "cpu": {"cpu_name": "Some CPU", "cpu_physical_cores": 4, "cpu_logical_cores": 8,
                "cpu_architecture": "X64", "processors": [{"threads_count": 8}]},
        "memory": {"total_physical_memory_bytes": 16 * 1024**3 - 300 * 1024**2},
        "memory_devices": {"devices": [
            {"size_mib": 8192, "device_locator": "DIMM0", "memory_type": "DDR4",
             "physical_memory_array": {"maximum_capacity_bytes": 64 * 1024**3, "memory_devices": 4}},
            {"size_mib": 8192, "device_locator": "DIMM1", "memory_type": "DDR4",
             "physical_memory_array": {"maximum_capacity_bytes": 64 * 1024**3, "memory_devices": 4}},
            {"size_mib": 0, "device_locator": "DIMM2",
             "physical_memory_array": {"maximum_capacity_bytes": 64 * 1024**3, "memory_devices": 4}},
        ]},
        "drives": {"fixed": [{"drive": "/", "total_space_mib": 10240, "free_space_mib": 2048},
                             {"drive": "/home", "total_space_mib": 20480, "free_space_mib": 1024}]},
        "network": {"interfaces": [
            {"name": "lo", "ip_address": "127.0.0.1", "mac_address": "", "loopback_interface": True},
            {"name": "eth1", "ip_address": "198.51.100.9", "mac_address": "02:00:00:00:00:09",
             "interface_up": True, "loopback_interface": False},
            {"name": "eth0", "ip_address": "192.0.2.7", "mac_address": "02:00:00:00:00:07",
             "interface_up": True, "loopback_interface": False},
        ]},
        "installed_applications": {"machine_apps": [
            {"name": "bash", "version": "5.2.15-2+b2"}, {"name": "openssl", "version": "3.0.11-1~deb12u2"},
            {"name": "vim", "version": "2:9.0.1378-2"}, {"name": "zlib1g", "version": "1:1.2.13.dfsg-1"},
        ]},
        "storage_devices": {"state": "listed", "count": 2, "devices": [
            {"name": "nvme0n1", "model": "Fast", "size_bytes": 500 * 1024**3, "health_reading": "read",
             "passed": True, "percentage_used_percent": 3, "reallocated_sectors": None},
            {"name": "sda", "model": "Spinner", "size_bytes": 1000 * 1024**3, "health_reading": "read",
             "passed": True, "reallocated_sectors": 0, "percentage_used_percent": None},
        ]},
        "battery_health": {"state": "listed", "count": 1, "batteries": [
            {"name": "BAT0", "capacity_unit": "uwh", "design_capacity": 50000000,
             "full_charge_capacity": 42500000, "wear_percent": 15.0},
        ]},
    }
    report.update(changes)
    return report


def summarize(folder, *args):
    result = subprocess.run([sys.executable, "-B", str(ANSIBLE / "summarize"), str(folder), *args],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise AssertionError(f"summarize failed: {result.stderr}")
    return result


def write(folder, name, report):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.json").write_text(json.dumps(report), encoding="utf-8")


class Columns(unittest.TestCase):
    def test_every_column_from_one_document(self):
        row = columns.row(machine(), "alpha")
        expected = {
            "host": "alpha", "os_id": "debian", "os_version": "12", "architecture": "X64",
            "maker": "ACME", "model": "Box 1", "serial": "SN-1",
            "uuid": "850f3e82-9f38-694a-8840-2f8b0cf5d3d0", "chassis_type": "Desktop",
            "bios_vendor": "ACME BIOS", "bios_version": "1.02", "bios_date": "2009-06-15",
            "sockets": "1", "cores": "4", "threads": "8", "cpu_model": "Some CPU",
            "memory_installed_gib": "16.0", "memory_visible_gib": "15.7", "memory_slots_used": "2",
            "memory_slots_total": "3", "memory_max_gib": "64.0", "disks": "2", "disks_total_gib": "1500.0",
            "disk_health": "ok", "volumes_total_gib": "30.0", "volumes_free_gib": "3.0",
            "primary_interface": "eth0", "primary_ip": "192.0.2.7", "primary_mac": "02:00:00:00:00:07",
            "packages": "4", "battery_wear_percent": "15.0",
            "report_time": "2026-12-15T21:54:54+00:00", "program_version": "1.0",
            "schema_version": "1", "administrator": "yes", "smbios_status": "read",
        }
        for name, value in expected.items():
            self.assertEqual(row[name], value, name)
        self.assertEqual(tuple(row), columns.COLUMN_NAMES)

    def test_schema_2_names(self):
        report = machine(
            schema_version=2,
            os={"id": "ubuntu", "version_id": "24.04", "kernel": {"release": "6.8.0-31", "architecture": "x86_64"}},
            system={"manufacturer": "QEMU", "uuid": "850f3e82-9f38-694a-8840-2f8b0cf5d3d0"},
            cpu={"name": "Xeon", "sockets": 2, "cores": 16, "threads": 32},
            virtualization={"is_virtual_machine": True, "hypervisor": "kvm"},
            network={"interfaces": [
                {"name": "lo", "mac": None, "up": True, "loopback": True,
                 "addresses": [{"family": "ipv4", "address": "127.0.0.1", "prefix_length": 8}]},
                {"name": "ens3", "mac": "52:54:00:12:34:56", "up": True, "loopback": False,
                 "addresses": [{"family": "ipv6", "address": "fe80::1", "prefix_length": 64},
                               {"family": "ipv4", "address": "192.0.2.7", "prefix_length": 24}]}]},
            collection={"is_administrator": False, "program_version": "1.1", "schema_version": 2},
            smbios={"status": "denied", "version": "3.4"})
        row = columns.row(report, "vm1")
        expected = {
            "os_id": "ubuntu", "os_version": "24.04", "kernel": "6.8.0-31", "architecture": "x86_64",
            "virtual": "virtual", "hypervisor": "kvm", "uuid": "850f3e82-9f38-694a-8840-2f8b0cf5d3d0",
            "sockets": "2", "cores": "16", "threads": "32", "cpu_model": "Xeon", "primary_interface": "ens3",
            "primary_ip": "192.0.2.7", "primary_mac": "52:54:00:12:34:56", "administrator": "no",
            "program_version": "1.1", "schema_version": "2", "smbios_status": "denied",
        }
        for name, value in expected.items():
            self.assertEqual(row[name], value, name)

    def test_device_record_members_exist_in_the_schema(self):
        # A member the summary reads that the report never writes leaves its
        # column blank without any error; the schema lists what is written.
        schema = json.loads((ROOT / "docs" / "report.schema.json").read_text(encoding="utf-8"))
        read = [
            (columns.DISKS, ["name", "model", "size_bytes", "passed"] + [key for key, _ in columns.DISK_WARNINGS]),
            (columns.BATTERIES, ["design_capacity", "full_charge_capacity"]),
        ]
        for paths, members in read:
            for path in paths:
                with self.subTest(path=path):
                    section, records = path.split(".")
                    written = schema["properties"][section]["properties"][records]["items"]["properties"]
                    self.assertEqual([m for m in members if m not in written], [])

    def test_placeholders_redaction_and_missing_table(self):
        cases = [
            ({"system": {"serial_number": "To Be Filled By O.E.M.", "uuid": "FF" * 16}}, "serial", ""),
            ({"system": {"serial_number": "Default string"}}, "serial", ""),
            ({"system": {"uuid": "00" * 16}}, "uuid", ""),
            ({"system": {"uuid": "850F3E82-9F38-694A-8840-2F8B0CF5D3D0"}}, "uuid",
             "850f3e82-9f38-694a-8840-2f8b0cf5d3d0"),
            ({"bios": {"bios_date": "1/2/99"}}, "bios_date", "1999-01-02"),
            ({"bios": {"bios_date": "garbage"}}, "bios_date", ""),
            ({"system": {}, "computer_id": {"is_administrator": False}}, "smbios_status",
             "not read (not administrator)"),
            ({"storage_devices": {"devices": [{"name": "sda", "passed": False},
                                              {"name": "sdb", "pending_sectors": 2}]}},
             "disk_health", "failing"),
            ({"storage_devices": {"devices": [{"name": "sdb", "pending_sectors": 2}]}},
             "disk_health", "warning"),
            ({"storage_devices": {"devices": [{"name": "nvme0n1", "passed": True, "percentage_used_percent": 100}]}},
             "disk_health", "warning"),
            ({"storage_devices": {"devices": [{"name": "sda", "passed": None, "critical_warning": None}]}},
             "disk_health", "unknown"),
            ({"battery_health": {"batteries": [{"design_capacity": 4000, "full_charge_capacity": 3000},
                                               {"design_capacity": 0, "full_charge_capacity": 100}]}},
             "battery_wear_percent", "25.0"),
        ]
        for change, column, value in cases:
            with self.subTest(change=change):
                self.assertEqual(columns.row(machine(**change), "alpha")[column], value)
        redacted = machine(redacted=True, computer_id={"computer_name": "[redacted]"},
                           system={"serial_number": "[redacted]", "uuid": "[redacted]"})
        row = columns.row(redacted, "inventory-name")
        self.assertEqual((row["host"], row["serial"], row["uuid"]), ("inventory-name", "", ""))


class Placeholders(unittest.TestCase):
    """The summary's copy of the program's placeholder table must not drift
    from the table itself."""

    @staticmethod
    def program_table(name):
        source = (ANSIBLE.parents[1] / "src" / "report" / "render" / "placeholder_values.cpp").read_text()
        body = re.search(r"\b" + name + r"\[\] = \{(.*?)\};", source, re.S)
        return re.findall(r'"((?:[^"\\]|\\.)*)"', body[1])

    def test_the_copy_is_the_programs_table(self):
        self.assertEqual(set(self.program_table("kPlaceholderTexts")), columns.PLACEHOLDER_TEXTS)
        self.assertEqual(tuple(self.program_table("kNumberedTemplates")), columns.PLACEHOLDER_TEMPLATES)

    def test_the_rule_is_the_programs(self):
        # The cases of tests/report/render/placeholder_values_test.cpp.
        cases = [("To Be Filled By O.E.M.", True), ("  to be filled by o.e.m  ", True), ("SerNum3", True),
                 ("Dimm3_AssetTag", True), (".XXXXXXX.XXXX.", True), ("x.x", True), ("X", False),
                 ("P1-DIMMA1_AssetTag (date:15/25)", False),
                 ("", True), ("0", True), ("0000-0000 0000", True), ("FFFFFFFF", True), ("\xff\xff", True),
                 ("...", True), ("OEM12345", False), ("SerNumX", False), ("F", False), ("A0", False),
                 ("00000001", False), ("0x0", False), ("1.0", False), ("\u96fb\u6c60", False)]
        for value, placeholder in cases:
            with self.subTest(value=value):
                self.assertEqual(columns.is_placeholder(value), placeholder)


class Spreadsheet(unittest.TestCase):
    def test_formulas_are_defused_and_the_csv_is_rfc_4180(self):
        hostile = ["=HYPERLINK(\"http://x\",\"y\")", "+1", "-2", "@SUM(A1)", "\tTab", "\rCR",
                   "a,b", "say \"hi\"", "two\nlines", "plain"]
        with tempfile.TemporaryDirectory() as tmp:
            folder = Path(tmp)
            for i, maker in enumerate(hostile):
                write(folder, f"h{i:02d}", machine(f"h{i:02d}", system={"manufacturer": maker}))
            summarize(folder)
            data = (folder / "fleet.csv").read_bytes()
        self.assertTrue(data.endswith(b"\r\n"))
        # Every record ends in CR LF; a bare LF only inside a quoted field.
        self.assertEqual(data.count(b"\r\n"), len(hostile) + 1)
        rows = list(csv.DictReader(io.StringIO(data.decode("utf-8"), newline="")))
        makers = [r["maker"] for r in rows]
        # Firmware's leading blanks are trimmed, tab and CR with them.
        self.assertEqual(makers, ["'=HYPERLINK(\"http://x\",\"y\")", "'+1", "'-2", "'@SUM(A1)", "Tab",
                                  "CR", "a,b", "say \"hi\"", "two\nlines", "plain"])
        for cell in ("\tTab", "\rCR", "=1", "+1", "-1", "@1"):
            self.assertEqual(safe_cell(cell), "'" + cell)
        self.assertEqual(safe_cell(" =1"), " =1")
        self.assertIn(b'"say ""hi"""', data)


class Changes(unittest.TestCase):
    def test_changes_between_two_collections(self):
        with tempfile.TemporaryDirectory() as tmp:
            old, new = Path(tmp, "old"), Path(tmp, "new")
            write(old, "alpha", machine("alpha"))
            write(old, "gone", machine("gone"))
            write(old, "same", machine("same"))
            changed = machine("alpha", os={"product_id": "debian 13"})
            changed["os"]["kernel_release"] = "6.12.1"
            changed["memory_devices"]["devices"][2]["size_mib"] = 8192
            changed["storage_devices"]["devices"][1]["pending_sectors"] = 5
            changed["installed_applications"]["machine_apps"] = [
                {"name": "bash", "version": "5.2.15-2+b3"},  # upgraded (revision)
                {"name": "openssl", "version": "3.0.11-1"},  # upgraded: ~deb12u2 sorts before the release
                {"name": "vim", "version": "1:9.1"},  # downgraded: the epoch counts first
                {"name": "curl", "version": "7.88.1-10"},  # added; zlib1g removed
            ]
            write(new, "alpha", changed)
            write(new, "same", machine("same"))
            write(new, "newcomer", machine("newcomer"))
            summarize(new, "--since", str(old))
            report = json.loads((new / "changes.json").read_text(encoding="utf-8"))
            with open(new / "changes.csv", newline="", encoding="utf-8") as f:
                csv_rows = list(csv.DictReader(f))
            page = (new / "fleet.html").read_text(encoding="utf-8")
        hosts = {h["host"]: h for h in report["hosts"]}
        self.assertEqual(sorted(hosts), ["alpha", "gone", "newcomer"])  # "same" did not change
        self.assertEqual(hosts["gone"]["status"], "gone")
        self.assertEqual(hosts["newcomer"]["status"], "added")
        alpha = hosts["alpha"]
        self.assertEqual({c["what"] for c in alpha["changes"]}, {"memory_modules", "os_version", "kernel"})
        self.assertEqual(alpha["disk_health_worsened"], [{"disk": "sda", "old": "ok", "new": "warning"}])
        packages = alpha["packages"]
        self.assertEqual(packages["added"], ["curl"])
        self.assertEqual(packages["removed"], ["zlib1g"])
        self.assertEqual([p["name"] for p in packages["upgraded"]], ["bash", "openssl"])
        self.assertEqual([p["name"] for p in packages["downgraded"]], ["vim"])
        summary = {(r["host"], r["change"]): r for r in csv_rows}
        self.assertEqual(summary[("alpha", "packages upgraded")]["new"], "2")
        self.assertEqual(summary[("alpha", "kernel")]["new"], "6.12.1")
        self.assertIn(("gone", "machine gone"), summary)
        self.assertIn('id="changes"', page)

    def test_debian_version_order(self):
        for older, newer in [("1.9", "1.10"), ("1.0~rc1", "1.0"), ("1.0", "1:0.1"), ("1.0-1", "1.0-1+b1"),
                             ("2.0a", "2.0b"), ("1.0", "1.0.1"), ("3.0.11-1~deb12u2", "3.0.11-1")]:
            with self.subTest(older=older, newer=newer):
                self.assertEqual(compare(older, newer), -1)
                self.assertEqual(compare(newer, older), 1)
        self.assertEqual(compare("1:2.0-3", "1:2.0-3"), 0)


class Page(unittest.TestCase):
    def test_values_are_escaped_and_problems_come_first(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = Path(tmp)
            write(folder, "aaa", machine("aaa", system={"manufacturer": "<script>alert(1)</script>&\"'"}))
            bad = machine("zzz")
            bad["storage_devices"]["devices"][0]["passed"] = False
            write(folder, "zzz", bad)
            summarize(folder)
            page = (folder / "fleet.html").read_text(encoding="utf-8")
        self.assertNotIn("<script>alert", page)
        self.assertIn("&lt;script&gt;alert(1)&lt;/script&gt;&amp;&quot;&#x27;", page)
        self.assertLess(page.index("<td>zzz</td>"), page.index("<td>aaa</td>"))
        # Nothing is loaded from anywhere: no source or link attribute at all.
        for needle in ("src=", "href=", "@import", "url("):
            self.assertNotIn(needle, page)


if __name__ == "__main__":
    unittest.main()
