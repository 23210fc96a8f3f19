#!/usr/bin/env python3
"""Checks report documents against docs/report.schema.json.

Usage: validate_json_reports.py [--same-keys] SCHEMA FILE...
Prints each error with its file and place; exits 1 when there is any.
With --same-keys the records (objects inside lists) of one place, say
cpu.processors[], must have the same keys in every document.
"""
import json
import sys

import jsonschema


def record_keys(value, place, found, path):
    """Collects the key set of every record, by its place with the list
    indices left out."""
    if isinstance(value, dict):
        if place.endswith("[]"):
            found.setdefault(place, {}).setdefault(tuple(sorted(value)), path)
        for key, member in value.items():
            record_keys(member, f"{place}.{key}", found, path)
    elif isinstance(value, list):
        for item in value:
            record_keys(item, place + "[]", found, path)


def main(argv):
    same_keys = len(argv) > 1 and argv[1] == "--same-keys"
    if same_keys:
        argv = argv[:1] + argv[2:]
    keys = {}
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    failed = False
    for path in argv[2:]:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for error in validator.iter_errors(document):
            failed = True
            place = "/".join(str(p) for p in error.absolute_path)
            print(f"{path}: /{place}: {error.message}")
        record_keys(document, "", keys, path)
    if same_keys:
        for place, sets in sorted(keys.items()):
            if len(sets) > 1:
                failed = True
                print(f"{place}: records with different keys:")
                for key_set, path in sets.items():
                    print(f"  {path}: {', '.join(key_set)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
