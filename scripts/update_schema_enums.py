#!/usr/bin/env python3
"""Writes the SMBIOS code tables' enumerations into the report's schema.

Usage: update_schema_enums.py [--check] PROGRAM SCHEMA

PROGRAM is the build's smbios_code_lists (build/<preset>/tools/), which
prints the texts every code table lists and the names of every flag field's
bits. The schema's $defs hold exactly these enumerations, one per table: a
code's text or null (a code no row lists, or a field past its structure),
and a flag field's bit names for the items of its list. The properties refer
to them with "$ref"; nothing else of the schema is changed.

With --check the schema is left alone: the script says which enumerations
differ and exits 1 (the SchemaCodeEnums test).
"""
import json
import subprocess
import sys

SCRIPT = "scripts/update_schema_enums.py"


def generated_defs(program):
    lists = json.loads(subprocess.run([program], check=True, capture_output=True, text=True).stdout)
    defs = {}
    for name, texts in lists["codes"].items():
        defs[name] = {
            "description": f"Texts of the SMBIOS code table {name}; null for a code no row lists "
            f"or a field past its structure. Made by {SCRIPT}.",
            "enum": texts + [None],
        }
    for name, names in lists["flags"].items():
        defs[name] = {
            "description": f"DMTF names of the bits of the flag field {name}. Made by {SCRIPT}.",
            "enum": names,
        }
    return defs


def references(node, found):
    if isinstance(node, dict):
        ref = node.get("$ref")
        if isinstance(ref, str) and ref.startswith("#/$defs/"):
            found.add(ref[len("#/$defs/"):])
        for member in node.values():
            references(member, found)
    elif isinstance(node, list):
        for item in node:
            references(item, found)


def main(argv):
    check = len(argv) > 1 and argv[1] == "--check"
    if check:
        argv = argv[:1] + argv[2:]
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    program, schema_path = argv[1], argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    defs = generated_defs(program)
    used = set()
    references(schema.get("properties", {}), used)
    unknown = sorted(used - defs.keys())
    if unknown:
        print(f"{schema_path} refers to enumerations no code table makes: {', '.join(unknown)}")
        return 1
    if check:
        current = schema.get("$defs", {})
        differ = sorted(name for name in defs.keys() | current.keys() if current.get(name) != defs.get(name))
        if differ:
            print(f"{schema_path}: the enumerations {', '.join(differ)} differ from the SMBIOS code tables; "
                  f"run {SCRIPT} {program} {schema_path}")
            return 1
        return 0
    schema["$defs"] = defs
    with open(schema_path, "w", encoding="utf-8") as f:
        f.write(json.dumps(schema, indent=2, ensure_ascii=False) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
