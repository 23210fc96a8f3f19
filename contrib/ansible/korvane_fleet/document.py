"""Reading values out of a Korvane JSON report by dotted paths."""

MISSING = None


def get(report, path):
    """The value at a dotted path ("system.manufacturer", "cpu.processors.0"),
    or None where any step is absent."""
    value = report
    for key in path.split("."):
        if isinstance(value, dict):
            value = value.get(key)
        elif isinstance(value, list) and key.isdigit() and int(key) < len(value):
            value = value[int(key)]
        else:
            return MISSING
        if value is None:
            return MISSING
    return value


def first_of(report, paths):
    """The first value that is not blank among the paths."""
    for path in paths:
        value = get(report, path)
        if value is not None and value != "" and value != []:
            return value
    return MISSING


def records(report, paths):
    """The list of records at the first path that holds a list."""
    for path in paths:
        value = get(report, path)
        if isinstance(value, list):
            return [item for item in value if isinstance(item, dict)]
    return []
