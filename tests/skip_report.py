#!/usr/bin/env python3
"""Lists every test that was skipped, with its reason, after the test command.

A skip counts as success for ctest and for the package scripts, so it shows
nowhere unless it is listed. Reads ctest's logs (build/<preset>/Testing/
Temporary/LastTest.log: the output of every test, where GoogleTest prints
"file:line: Skipped", the reason and "[  SKIPPED ] Name", and Qt Test
"SKIP   : Class::test() reason") and the skips the test scripts recorded
(tests/record_skip.sh). With --ci, a skip whose name is not in the expected
list fails: under CI only the skips listed there, each with its reason, may
happen.

Usage: skip_report.py --expected FILE [--script-skips FILE] [--ci] LOG...
"""

import argparse
import fnmatch
import os
import re
import sys

GTEST_SKIPPED_AT = re.compile(r"^.*:\d+: Skipped$")
# "[  SKIPPED ] Suite.Name" (not the count line of the summary).
GTEST_SKIPPED = re.compile(r"^\[  SKIPPED \] ([^\s,]+\.[^\s,]+)")
QT_SKIPPED = re.compile(r"^SKIP\s+:\s+(\S+)\s*(.*)$")


def ctest_skips(log_path):
    """(test name, reason) of each skip in one ctest log."""
    skips = []
    reason = None
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for raw in log:
            line = raw.rstrip("\r\n")
            if GTEST_SKIPPED_AT.match(line):
                reason = []
                continue
            match = GTEST_SKIPPED.match(line)
            if match:
                skips.append((match.group(1), " ".join(r for r in (reason or []) if r).strip()))
                reason = None
                continue
            match = QT_SKIPPED.match(line)
            if match:
                skips.append((match.group(1), match.group(2).strip()))
                continue
            if reason is not None:
                reason.append(line.strip())
    return skips


def script_skips(path):
    skips = []
    if path and os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as log:
            for line in log:
                name, _, reason = line.rstrip("\n").partition("\t")
                skips.append((name, reason))
    return skips


def expected_names(path):
    """The name patterns of the expected list: NAME<TAB>REASON per line."""
    names = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, tab, reason = line.partition("\t")
            if not tab or not reason.strip():
                sys.exit(f"{path}: every expected skip needs its reason: {line!r}")
            names.append(name)
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--expected", required=True)
    parser.add_argument("--script-skips")
    parser.add_argument("--ci", action="store_true")
    parser.add_argument("logs", nargs="*")
    args = parser.parse_args()

    skips = {}
    for log in args.logs:
        # build/<preset>/Testing/Temporary/LastTest.log: the preset names the run.
        run = os.path.basename(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(log)))))
        for name, reason in ctest_skips(log):
            skips.setdefault(f"{run}/{name}", reason)
    for name, reason in script_skips(args.script_skips):
        skips.setdefault(f"package/{name}", reason)

    expected = expected_names(args.expected)
    unexpected = [name for name in skips if not any(fnmatch.fnmatchcase(name, p) for p in expected)]
    print(f"Skipped tests: {len(skips)}")
    for name in sorted(skips):
        mark = " (not expected)" if name in unexpected else ""
        print(f"  {name}{mark}: {skips[name] or 'no reason given'}")
    if args.ci and unexpected:
        print(f"{len(unexpected)} skip(s) not in {args.expected}: under CI every test must run "
              "or be listed there with its reason", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
