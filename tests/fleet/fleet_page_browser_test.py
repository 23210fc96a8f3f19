"""fleet.html in a real browser: headless Chromium (Debian's) opens the page
from a file, driven over the DevTools protocol on 127.0.0.1; the test reads
the table's rows, clicks a header and reads the new order, types into the
filter and takes a screenshot. Exits 77 (skipped) when Chromium or the
WebSocket client is not installed.

    fleet_page_browser_test.py [SCREENSHOT_COPY]
"""
import base64
import json
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from summarize_test import machine, summarize, write  # noqa: E402

CHROMIUM = shutil.which("chromium")
try:
    import websocket  # python3-websocket
except ImportError:
    websocket = None


class Page:
    """One page target, spoken to over its DevTools WebSocket."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=30)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def click(self, selector):
        box = self.eval(f"(function(){{var r=document.querySelector({json.dumps(selector)})"
                        ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()")
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)

    def column(self, index):
        return self.eval("Array.prototype.map.call(document.querySelectorAll('#machines tbody tr'),"
                         f"function(r){{return r.hidden?null:r.cells[{index}].textContent;}})"
                         ".filter(function(v){return v!==null;})")


def devtools_port(profile, deadline):
    port_file = profile / "DevToolsActivePort"
    while time.monotonic() < deadline:
        if port_file.exists() and port_file.read_text().strip():
            return int(port_file.read_text().split()[0])
        time.sleep(0.1)
    raise RuntimeError("Chromium did not open its DevTools port")


def make_fleet(folder):
    hosts = {"charlie": ("ubuntu 22.04", 32768), "alpha": ("debian 12", 8192), "bravo": ("debian 12", 16384)}
    for name, (product, size) in hosts.items():
        report = machine(name, os={"product_id": product},
                         system={"manufacturer": "<b>ACME</b> \"&'", "product_name": "Box"})
        report["memory_devices"]["devices"][0]["size_mib"] = size
        write(folder, name, report)
    failing = machine("delta")
    failing["storage_devices"]["devices"][1]["passed"] = False
    write(folder, "delta", failing)
    summarize(folder)
    return folder / "fleet.html"


def main(argv):
    if CHROMIUM is None or websocket is None:
        print("SKIPPED: chromium or python3-websocket is not installed")
        return 77
    with tempfile.TemporaryDirectory(prefix="kvpage.") as tmp:
        tmp = Path(tmp)
        page_file = make_fleet(tmp / "reports")
        profile = tmp / "profile"
        browser = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-extensions",
             "--disable-default-apps", f"--user-data-dir={profile}", "--remote-debugging-address=127.0.0.1",
             "--remote-debugging-port=0", "--window-size=1400,900", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            port = devtools_port(profile, time.monotonic() + 60)
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
                targets = [t for t in json.load(answer) if t.get("type") == "page"]
            page = Page(targets[0]["webSocketDebuggerUrl"])
            page.call("Page.enable")
            page.call("Page.navigate", url=page_file.as_uri())
            deadline = time.monotonic() + 30
            while page.eval("document.readyState") != "complete" or not page.eval(
                    "!!document.getElementById('machines')"):
                if time.monotonic() > deadline:
                    raise RuntimeError("the page did not load")
                time.sleep(0.1)
            # The page as it opens: the machine with a problem first.
            shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
            check(page)
            (tmp / "fleet-html.png").write_bytes(shot)
            assert shot.startswith(b"\x89PNG"), "the screenshot is not a PNG"
            if len(argv) > 1:
                shutil.copy(tmp / "fleet-html.png", argv[1])
        finally:
            browser.terminate()
            try:
                browser.wait(timeout=10)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
    print("PASSED")
    return 0


def check(page):
    hosts = page.column(0)
    # The machine with a failing disk first, the others by name.
    assert hosts == ["delta", "alpha", "bravo", "charlie"], hosts
    assert page.eval("document.querySelectorAll('#machines tbody tr.problem').length") == 1
    # The firmware's markup is shown as text, never as elements.
    assert page.eval("document.querySelectorAll('#machines tbody b').length") == 0
    assert page.eval("document.querySelectorAll('#machines tbody tr')[1].cells[5].textContent") == "<b>ACME</b> \"&'"
    # Sorting: memory descending after two clicks on its header, numerically.
    memory = "#machines thead th:nth-child(14)"
    assert page.eval(f"document.querySelector({json.dumps(memory)}).textContent") == "memory_installed_gib"
    page.click(memory)
    assert page.column(13) == ["16.0", "16.0", "24.0", "40.0"], page.column(13)
    page.click(memory)
    assert page.column(13) == ["40.0", "24.0", "16.0", "16.0"], page.column(13)
    assert page.column(0)[:2] == ["charlie", "bravo"], page.column(0)
    page.click("#machines thead th:nth-child(1)")
    assert page.column(0) == ["alpha", "bravo", "charlie", "delta"], page.column(0)
    # Filtering: typed into the box, as a person would.
    page.click("#filter")
    page.call("Input.insertText", text="ubuntu")
    assert page.column(0) == ["charlie"], page.column(0)
    assert page.eval("document.getElementById('shown').textContent") == "1"
    page.eval("var f=document.getElementById('filter');f.value='';f.dispatchEvent(new Event('input'))")
    assert len(page.column(0)) == 4
    # The bar charts: one bar per OS.
    assert page.eval("document.querySelectorAll('.chart')[0].querySelectorAll('.bar').length") == 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
