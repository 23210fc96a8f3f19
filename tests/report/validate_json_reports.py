#!/usr/bin/env python3
"""Checks report documents against docs/report.schema.json.

Usage: validate_json_reports.py SCHEMA FILE...
Prints each error with its file and place; exits 1 when there is any.
"""
import json
import sys

import jsonschema


def main(argv):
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
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
