"""What changed on each machine between two collections: machines added or
gone, parts and versions changed, disk health worsened, packages added,
removed and upgraded. Machines are matched by their report's file name (the
inventory's host name), which a redacted report keeps too."""
from . import columns as cols
from .debian_version import compare
from .columns import text
from .document import records

# Facts compared as a whole: a change in any part is one change.
COMPARED = (
    ("memory_modules", lambda r: sorted(
        f"{text(m.get('device_locator'))} {m.get('size_mib')} MiB {text(m.get('memory_type'))} "
        f"{text(m.get('part_number'))}".strip() for m in cols.fitted_modules(r))),
    ("disks", lambda r: sorted(
        f"{text(d.get('name'))} {text(d.get('model'))} {text(d.get('size_bytes'))}".strip()
        for d in records(r, cols.DISKS))),
    ("cpu", lambda r: text(cols.value_of(r, dict(cols.COLUMNS)["cpu_model"]))),
    ("bios_version", lambda r: text(cols.value_of(r, dict(cols.COLUMNS)["bios_version"]))),
    ("os_version", lambda r: " ".join(filter(None, (text(cols.value_of(r, dict(cols.COLUMNS)[c]))
                                                    for c in ("os_id", "os_version"))))),
    ("kernel", lambda r: text(cols.value_of(r, dict(cols.COLUMNS)["kernel"]))),
)

CSV_COLUMNS = ("host", "change", "old", "new")


def packages(report):
    listed = records(report, cols.PACKAGES)
    return {text(p.get("name")): text(p.get("version")) for p in listed if text(p.get("name"))}


def disk_healths(report):
    return {text(d.get("name")): cols.disk_health(d) for d in records(report, cols.DISKS)}


def host_changes(old, new):
    """The changes of one machine found in both collections."""
    found = []
    for what, fact in COMPARED:
        before, after = fact(old), fact(new)
        if before != after:
            found.append({"what": what, "old": before, "new": after})
    worse = []
    before_health = disk_healths(old)
    for disk, health in disk_healths(new).items():
        if disk in before_health:
            rank = cols.HEALTH_ORDER.index
            if rank(health) > rank(before_health[disk]):
                worse.append({"disk": disk, "old": before_health[disk], "new": health})
    old_packages, new_packages = packages(old), packages(new)
    upgraded, downgraded = [], []
    for name in sorted(old_packages.keys() & new_packages.keys()):
        a, b = old_packages[name], new_packages[name]
        if a != b:
            (upgraded if compare(b, a) > 0 else downgraded).append({"name": name, "old": a, "new": b})
    return {
        "changes": found,
        "disk_health_worsened": worse,
        "packages": {
            "added": sorted(new_packages.keys() - old_packages.keys()),
            "removed": sorted(old_packages.keys() - new_packages.keys()),
            "upgraded": upgraded,
            "downgraded": downgraded,
        },
    }


def entry(host, status, details=None):
    result = {"host": host, "status": status}
    if details:
        result.update(details)
    return result


def csv_rows(entries):
    """One row per change; the package changes as counts."""
    rows = []
    for item in entries:
        host = item["host"]
        if item["status"] in ("added", "gone"):
            rows.append({"host": host, "change": "machine " + item["status"], "old": "", "new": ""})
            continue
        for change in item.get("changes", []):
            show = lambda v: "; ".join(v) if isinstance(v, list) else v
            rows.append({"host": host, "change": change["what"], "old": show(change["old"]),
                         "new": show(change["new"])})
        for worse in item.get("disk_health_worsened", []):
            rows.append({"host": host, "change": "disk health " + worse["disk"], "old": worse["old"],
                         "new": worse["new"]})
        for kind, names in item.get("packages", {}).items():
            if names:
                rows.append({"host": host, "change": "packages " + kind, "old": "", "new": str(len(names))})
    return rows


def is_change(item):
    if item["status"] != "changed":
        return True
    packages_changed = any(item["packages"].values())
    return bool(item["changes"] or item["disk_health_worsened"] or packages_changed)
