#!/usr/bin/env python3
"""Checks that every key of docs/report.schema.json says what it holds.

Usage: check_schema_descriptions.py SCHEMA
Every property schema (in every "properties" object: of the sections, of
list items, of nested objects and of "$defs") needs a non-empty
"description". The file must also stay in the one form the schema's
editors write, json.dumps(schema, indent=2, ensure_ascii=False) and a line
feed, so that merges and mechanical edits do not reflow it.
Prints each fault; exits 1 when there is any.
"""
import json
import sys

# Keywords whose value is one schema or a list of schemas.
SUBSCHEMA_KEYWORDS = ("items", "additionalProperties", "not", "if", "then", "else", "contains")
SCHEMA_LIST_KEYWORDS = ("prefixItems", "anyOf", "oneOf", "allOf")
SCHEMA_MAP_KEYWORDS = ("$defs", "definitions", "patternProperties")


def undescribed_keys(schema, place=""):
    """The places of the property schemas without a description, as
    "cpu.processors[].family"; $defs members as "$defs.name"."""
    if not isinstance(schema, dict):
        return []
    found = []
    for key, member in schema.get("properties", {}).items():
        member_place = f"{place}.{key}" if place else key
        description = member.get("description") if isinstance(member, dict) else None
        if not isinstance(description, str) or not description.strip():
            found.append(member_place)
        found += undescribed_keys(member, member_place)
    for keyword in SUBSCHEMA_KEYWORDS:
        suffix = "[]" if keyword == "items" else f"/{keyword}"
        found += undescribed_keys(schema.get(keyword), place + suffix)
    for keyword in SCHEMA_LIST_KEYWORDS:
        for index, member in enumerate(schema.get(keyword, [])):
            found += undescribed_keys(member, f"{place}/{keyword}/{index}")
    for keyword in SCHEMA_MAP_KEYWORDS:
        for name, member in schema.get(keyword, {}).items():
            found += undescribed_keys(member, f"{place}/{keyword}/{name}" if place else f"{keyword}.{name}")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        text = f.read()
    schema = json.loads(text)
    failed = False
    if text != json.dumps(schema, indent=2, ensure_ascii=False) + "\n":
        failed = True
        print(f"{argv[1]}: not in its canonical form: json.dumps(schema, indent=2, ensure_ascii=False) and a line feed")
    missing = undescribed_keys(schema)
    if missing:
        failed = True
        print(f"{argv[1]}: {len(missing)} keys without a description:")
        for place in missing:
            print(f"  {place}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
