"""CSV that spreadsheets open safely: RFC 4180 (CR LF line ends, fields
with a comma, quote or line end in quotes, quotes doubled) and no cell a
spreadsheet would run as a formula (OWASP: a cell starting with =, +, -, @,
tab or CR gets a leading single quote)."""
import csv

FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def safe_cell(value):
    value = "" if value is None else str(value)
    return "'" + value if value.startswith(FORMULA_STARTS) else value


def write_csv(path, columns, rows):
    """Writes rows (dicts keyed by the column names) under a header line."""
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out, lineterminator="\r\n", quoting=csv.QUOTE_MINIMAL)
        writer.writerow([safe_cell(c) for c in columns])
        for row in rows:
            writer.writerow([safe_cell(row.get(c, "")) for c in columns])
