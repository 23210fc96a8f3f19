"""fleet.html: one self-contained page (no network, no external script, font
or style) with the machines in a sortable, filterable table, counts as small
bar charts, the machines with a disk or battery problem first, and the
changes since the older collection when there is one. Every value is
escaped: firmware strings are whatever the firmware's maker wrote."""
from collections import Counter
from html import escape

from .columns import has_problem

SHOWN = (
    "host", "os_id", "os_version", "kernel", "virtual", "maker", "model", "serial", "bios_version",
    "bios_date", "cpu_model", "cores", "threads", "memory_installed_gib", "memory_visible_gib", "disks",
    "disk_health", "volumes_free_gib", "battery_wear_percent", "primary_ip", "packages", "report_time",
)

STYLE = """
body{font:14px sans-serif;margin:1em;color:#222}
h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}
.charts{display:flex;gap:2em;flex-wrap:wrap}
.chart{min-width:18em}
.bar{display:flex;align-items:center;margin:2px 0}
.bar span.label{width:12em;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.bar span.fill{background:#4a7bd0;height:12px;margin:0 .5em}
table{border-collapse:collapse;margin-top:.5em}
th,td{border:1px solid #ccc;padding:2px 6px;text-align:left;white-space:nowrap}
th{background:#eee;cursor:pointer;user-select:none}
th.asc::after{content:" \\25B2"}th.desc::after{content:" \\25BC"}
tr.problem td{background:#fde2e2}
input{font-size:1em;padding:2px 4px;width:20em}
"""

SCRIPT = """
(function(){
  var table=document.getElementById('machines');
  var body=table.tBodies[0];
  function cell(row,i){return row.cells[i].textContent;}
  function compare(a,b){
    var x=parseFloat(a),y=parseFloat(b);
    if(/^-?\\d+(\\.\\d+)?$/.test(a)&&/^-?\\d+(\\.\\d+)?$/.test(b))return x-y;
    return a.localeCompare(b);
  }
  Array.prototype.forEach.call(table.tHead.rows[0].cells,function(th,i){
    th.addEventListener('click',function(){
      var asc=!th.classList.contains('asc');
      Array.prototype.forEach.call(table.tHead.rows[0].cells,function(h){h.classList.remove('asc','desc');});
      th.classList.add(asc?'asc':'desc');
      var rows=Array.prototype.slice.call(body.rows);
      rows.sort(function(r,s){var c=compare(cell(r,i),cell(s,i));return asc?c:-c;});
      rows.forEach(function(r){body.appendChild(r);});
    });
  });
  document.getElementById('filter').addEventListener('input',function(e){
    var words=e.target.value.toLowerCase().split(/\\s+/).filter(Boolean);
    Array.prototype.forEach.call(body.rows,function(r){
      var t=r.textContent.toLowerCase();
      r.hidden=!words.every(function(w){return t.indexOf(w)>=0;});
    });
    document.getElementById('shown').textContent=
      Array.prototype.filter.call(body.rows,function(r){return !r.hidden;}).length;
  });
})();
"""


def bar_chart(title, counts):
    if not counts:
        return ""
    top = max(counts.values())
    bars = "".join(
        f'<div class="bar"><span class="label" title="{escape(name)}">{escape(name or "(unknown)")}</span>'
        f'<span class="fill" style="width:{max(2, round(120 * n / top))}px"></span><span>{n}</span></div>'
        for name, n in counts.most_common(12))
    return f'<div class="chart"><h2>{escape(title)}</h2>{bars}</div>'


def changes_table(changes):
    if changes is None:
        return ""
    rows = "".join(
        "<tr>" + "".join(f"<td>{escape(str(row[c]))}</td>" for c in ("host", "change", "old", "new")) + "</tr>"
        for row in changes)
    body = rows or '<tr><td colspan="4">No changes.</td></tr>'
    return ('<h2>Changes since the last collection</h2><table id="changes"><thead><tr><th>host</th>'
            f'<th>change</th><th>old</th><th>new</th></tr></thead><tbody>{body}</tbody></table>')


def write_page(path, rows, changes=None):
    """rows: the summary's rows; changes: the changes' CSV rows, or None."""
    ordered = sorted(rows, key=lambda r: (not has_problem(r), r["host"]))
    head = "".join(f"<th>{escape(c)}</th>" for c in SHOWN)
    problem = ' class="problem"'
    body = "".join(
        f"<tr{problem if has_problem(r) else ''}>"
        + "".join(f"<td>{escape(r.get(c, ''))}</td>" for c in SHOWN) + "</tr>"
        for r in ordered)
    problems = sum(1 for r in rows if has_problem(r))
    charts = "".join((
        bar_chart("Operating systems", Counter(f"{r['os_id']} {r['os_version']}".strip() for r in rows)),
        bar_chart("Models", Counter(f"{r['maker']} {r['model']}".strip() for r in rows)),
        bar_chart("Memory (GiB)", Counter(r["memory_installed_gib"] or r["memory_visible_gib"] for r in rows)),
    ))
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<title>Korvane fleet</title><style>{STYLE}</style></head><body>
<h1>Korvane fleet: {len(rows)} machines, {problems} with a disk or battery problem</h1>
<div class="charts">{charts}</div>
{changes_table(changes)}
<h2>Machines (<span id="shown">{len(rows)}</span> shown)</h2>
<input id="filter" type="search" placeholder="Filter: words every shown row holds" aria-label="Filter">
<table id="machines"><thead><tr>{head}</tr></thead><tbody>{body}</tbody></table>
<script>{SCRIPT}</script>
</body></html>
"""
    with open(path, "w", encoding="utf-8") as out:
        out.write(page)
