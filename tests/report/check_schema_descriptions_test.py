#!/usr/bin/env python3
"""Cases of check_schema_descriptions.py: where it finds a key without a
description, and that it refuses a file out of its canonical form."""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_schema_descriptions import undescribed_keys  # noqa: E402

D = "says what it is"
CASES = [
    ("every key described",
     {"properties": {"a": {"type": "string", "description": D}}}, []),
    ("a top-level key",
     {"properties": {"a": {"type": "string"}}}, ["a"]),
    ("an empty description counts as none",
     {"properties": {"a": {"type": "string", "description": " "}}}, ["a"]),
    ("a nested object's key",
     {"properties": {"s": {"description": D, "properties": {"n": {}}}}}, ["s.n"]),
    ("a list item's key",
     {"properties": {"s": {"description": D, "items": {"properties": {"k": {}}}}}}, ["s[].k"]),
    ("a key of $defs",
     {"$defs": {"code": {"properties": {"v": {}}}}}, ["$defs.code.v"]),
    ("a key inside anyOf",
     {"properties": {"s": {"description": D, "anyOf": [{"type": "null"}, {"properties": {"k": {}}}]}}},
     ["s/anyOf/1.k"]),
    ("the schema's own and the section's description do not stand for a key's",
     {"description": D, "properties": {"s": {"description": D, "properties": {"a": {}, "b": {"description": D}}}}},
     ["s.a"]),
]


def run_checker(text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "schema.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_schema_descriptions.py")
        return subprocess.run([sys.executable, script, path], capture_output=True, text=True)


def main():
    failures = []
    for name, schema, expected in CASES:
        found = undescribed_keys(schema)
        if found != expected:
            failures.append(f"{name}: found {found}, expected {expected}")
    described = {"properties": {"t": {"type": "string", "description": "Température"}}}
    canonical = json.dumps(described, indent=2, ensure_ascii=False) + "\n"
    forms = [
        ("canonical", canonical, 0, ""),
        ("no final line feed", canonical[:-1], 1, "canonical form"),
        ("escaped non-ASCII", json.dumps(described, indent=2) + "\n", 1, "canonical form"),
        ("another indent", json.dumps(described, indent=4, ensure_ascii=False) + "\n", 1, "canonical form"),
        ("a key without description", json.dumps({"properties": {"x": {}}}, indent=2) + "\n", 1, "  x\n"),
    ]
    for name, text, code, message in forms:
        result = run_checker(text)
        if result.returncode != code or message not in result.stdout:
            failures.append(f"{name}: exit {result.returncode}, output {result.stdout!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
