#!/usr/bin/env python3
"""Start-up time and memory of Pomelo beside a bare Qt WebEngine program.

Each run starts one program in a fresh home, serves it pages from 127.0.0.1, and takes
  - the time from the launch of the process to the arrival of the last page's onload report,
  - the proportional set size (PSS) of the whole process tree, a few seconds after that.
The two programs take turns (A B A B ...), so a slow spell of the machine hits both.
See README.md beside this file.
"""

import argparse
import json
import os
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import uuid
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

CHROMIUM_FLAGS = ("--disable-gpu --disable-background-networking "
                  "--disable-component-update --no-first-run")
# Pomelo listens for second starts at this name in the runtime folder.
HANDOFF_SOCKET = "Pomelo.OneInstance.CriticalSection"
# No dialog may hold up the start: no tips, no default-browser question, no home page.
POMELO_INI = ("[Pomelo Settings]\r\n"
              "ShowTips=否\r\n"
              "CheckDefault=否\r\n"
              "StartsWithHomePage=否\r\n").encode("gbk")
SCREEN = "1280x1024x24"
PAGES_IN_CASE = {"one": 1, "ten": 10, "ten-saved": 10, "minimal": 1, "returning": 1, "idle-handoff": 6}
# Cases served the minimal page: text and the onload report only.
MINIMAL_CASES = ("minimal", "returning", "idle-handoff")
# Cases only Pomelo has: a bare engine program has no second start.
POMELO_ONLY_CASES = ("idle-handoff",)
# Per case: the most Pomelo may take beside the bare engine (time ratio, PSS difference in MiB).
TARGETS = {"one": (1.10, 20), "minimal": (1.10, 20), "returning": (1.10, 20),
           "ten-saved": (1.15, 20), "ten": (1.30, 30)}
# Seconds the first copy is left idle before each second start of the idle-handoff case.
IDLE_BEFORE_HANDOFF = 1.0
TRACE_PREFIX = "pomelo-trace "


# ---------------------------------------------------------------- pages and the server

def png_picture(width, height):
    """A smooth colour picture, so that the page decodes a real image of some size."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(((x * 255) // width, (y * 255) // height, ((x ^ y) & 0x3F) + 96))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


PARAGRAPH = ("The harbour was quiet in the early morning. Fishing boats came in one by one, "
             "their decks stacked with crates, while the market on the quay opened its "
             "shutters and the first buyers walked along the stalls comparing prices. ")

PAGE_HTML = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Bench page {page}</title>
<link rel="stylesheet" href="/style.css">
</head>
<body>
<header><h1>Harbour notes, page {page}</h1><nav><a href="#a">Morning</a> <a href="#b">Market</a>
<a href="#c">Boats</a></nav></header>
<main>
<img src="/picture.png" width="480" height="320" alt="harbour">
{paragraphs}
<ul id="items"></ul>
</main>
<footer>Served for the start-up benchmark.</footer>
<script src="/app.js"></script>
</body>
</html>
"""

STYLE_CSS = """body { font-family: sans-serif; margin: 0 auto; max-width: 60em; line-height: 1.5; }
header { background: #24506e; color: #fff; padding: 1em; }
header a { color: #cde; margin-right: 1em; }
main img { float: right; margin: 0 0 1em 1em; border: 1px solid #888; }
p:first-letter { font-size: 1.4em; }
ul#items li:nth-child(odd) { background: #eef3f6; }
footer { clear: both; color: #666; border-top: 1px solid #ccc; padding: 1em 0; }
"""

# The page reports its onload to the server; the query names the run and the page.
MINIMAL_HTML = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Minimal {page}</title></head>
<body><p>A minimal page.</p>
<script>window.addEventListener('load', function () {{
  fetch('/loaded' + window.location.search, {{ cache: 'no-store' }});
}});</script>
</body></html>
"""

APP_JS = """(function () {
  var list = document.getElementById('items');
  for (var i = 1; i <= 60; i++) {
    var item = document.createElement('li');
    item.textContent = 'Crate ' + i + ': ' + (i * 37 % 101) + ' kg';
    list.appendChild(item);
  }
  window.addEventListener('load', function () {
    fetch('/loaded' + window.location.search, { cache: 'no-store' });
  });
})();
"""


class PageServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), PageHandler)
        self.port = self.server_address[1]
        self.picture = png_picture(480, 320)
        self.condition = threading.Condition()
        self.arrivals = {}  # run token -> {page number: monotonic time of its first report}
        self.first_requests = {}  # run token -> monotonic time the first page was asked for

    def url(self, token, page, minimal=False):
        path = "minimal.html" if minimal else "page.html"
        return f"http://127.0.0.1:{self.port}/{path}?run={token}&p={page}"

    def expect(self, token):
        with self.condition:
            self.arrivals[token] = {}

    def note_request(self, token):
        now = time.monotonic()
        with self.condition:
            if token in self.arrivals:
                self.first_requests.setdefault(token, now)

    def first_request(self, token):
        with self.condition:
            return self.first_requests.get(token)

    def report(self, token, page):
        now = time.monotonic()
        with self.condition:
            pages = self.arrivals.get(token)
            if pages is not None and page not in pages:
                pages[page] = now
                self.condition.notify_all()

    def wait_for(self, token, count, deadline, still_running):
        """The arrival times once `count` pages have reported, or None at the deadline."""
        with self.condition:
            while len(self.arrivals[token]) < count:
                left = deadline - time.monotonic()
                if left <= 0 or not still_running():
                    return None
                self.condition.wait(min(left, 0.2))
            return dict(self.arrivals[token])


class PageHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        parts = urlsplit(self.path)
        query = parse_qs(parts.query)
        if parts.path == "/loaded":
            try:
                self.server.report(query["run"][0], int(query["p"][0]))
            except (KeyError, ValueError):
                pass
            self.send_body(204, "text/plain", b"")
        elif parts.path == "/page.html":
            self.server.note_request(query.get("run", [""])[0])
            page = query.get("p", ["?"])[0]
            paragraphs = "\n".join(f"<p>{PARAGRAPH * 3}</p>" for _ in range(8))
            body = PAGE_HTML.format(page=page, paragraphs=paragraphs).encode()
            self.send_body(200, "text/html; charset=utf-8", body)
        elif parts.path == "/minimal.html":
            self.server.note_request(query.get("run", [""])[0])
            body = MINIMAL_HTML.format(page=query.get("p", ["?"])[0]).encode()
            self.send_body(200, "text/html; charset=utf-8", body)
        elif parts.path == "/style.css":
            self.send_body(200, "text/css", STYLE_CSS.encode())
        elif parts.path == "/app.js":
            self.send_body(200, "text/javascript", APP_JS.encode())
        elif parts.path == "/picture.png":
            self.send_body(200, "image/png", self.server.picture)
        else:
            self.send_body(404, "text/plain", b"not found")

    def send_body(self, status, kind, body):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if body:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


# ---------------------------------------------------------------- processes

def all_processes():
    """pid -> parent pid for every process now running."""
    parents = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", "rb") as stat:
                text = stat.read()
        except OSError:
            continue
        # The command name may hold blanks and brackets: the fields start after the last ')'.
        fields = text[text.rindex(b")") + 2:].split()
        parents[int(name)] = int(fields[1])
    return parents


def process_tree(root):
    parents = all_processes()
    children = {}
    for pid, parent in parents.items():
        children.setdefault(parent, []).append(pid)
    tree, pending = [], [root] if root in parents else []
    while pending:
        pid = pending.pop()
        tree.append(pid)
        pending.extend(children.get(pid, []))
    return tree


def pss_kib(pid):
    """(total, anonymous and shared-memory, file-backed) PSS of one process, in KiB."""
    fields = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                name, _, rest = line.partition(":")
                if name in ("Pss", "Pss_Anon", "Pss_Shmem", "Pss_File"):
                    fields[name] = int(rest.split()[0])
    except OSError:
        pass
    return (fields.get("Pss", 0), fields.get("Pss_Anon", 0) + fields.get("Pss_Shmem", 0),
            fields.get("Pss_File", 0))


def processes_with_token(token):
    """Processes whose environment carries this run's token: what a kill must not miss."""
    marker = f"POMELO_BENCH_RUN={token}".encode()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as environ:
                if marker in environ.read().split(b"\0"):
                    found.append(int(name))
        except OSError:
            continue
    return found


def kill_run(process, token):
    """Ends the program, every engine process under it, and anything else this run started."""
    doomed = set(process_tree(process.pid)) | set(processes_with_token(token))
    for pid in doomed:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait()
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and any(os.path.exists(f"/proc/{pid}") for pid in
                                              processes_with_token(token)):
        time.sleep(0.05)


def wait_for_listener(path, deadline, process):
    """True once something accepts connections at the Unix socket `path`."""
    while time.monotonic() < deadline and process.poll() is None:
        if os.path.exists(path):
            probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                probe.connect(path)
                return True
            except OSError:
                pass
            finally:
                probe.close()
        time.sleep(0.005)
    return False


def start_xvfb(extra=()):
    """Starts a private X server on a free display; returns (process, display). `extra` are
    further Xvfb options."""
    reader, writer = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", SCREEN,
                             "-nolisten", "tcp", *extra], pass_fds=(writer,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writer)
    with os.fdopen(reader) as numbers:
        number = numbers.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, f":{number}"


# ---------------------------------------------------------------- one run

class Bench:
    def __init__(self, args, server, display):
        self.args = args
        self.server = server
        self.display = display
        self.pomelo_ini = POMELO_INI
        self.profiles = {}  # program -> a home folder an earlier run of it left

    def prime_profile(self, program):
        """A home folder as a first run of the program leaves it: it loaded a page and was
        ended the way a logout ends it (SIGTERM). The returning case starts from a copy."""
        token = uuid.uuid4().hex
        root = tempfile.mkdtemp(prefix="pomelo-bench-")
        env = self.fresh_environment(root, token)
        url = self.server.url(token, 1, minimal=True)
        if program == "Pomelo":
            command, _ = self.prepare_pomelo(root, [url], "one")
        else:
            command = [self.args.bare, url]
        self.server.expect(token)
        process = subprocess.Popen(command, env=env, cwd=root, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            if self.server.wait_for(token, 1, time.monotonic() + self.args.timeout,
                                    lambda: process.poll() is None) is None:
                shutil.rmtree(root, ignore_errors=True)
                raise RuntimeError(f"{program} did not load the page of its first run")
            time.sleep(self.args.settle)
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                pass
        finally:
            kill_run(process, token)
        self.profiles[program] = os.path.join(root, "home")

    def prime_settings(self):
        """The settings file as a first start leaves it: every key read at start is in it.

        A first start writes each missing key back once; a user pays that only once, so the
        recorded runs start from the file an earlier proper run left."""
        token = uuid.uuid4().hex
        root = tempfile.mkdtemp(prefix="pomelo-bench-")
        try:
            env = self.fresh_environment(root, token)
            command, _ = self.prepare_pomelo(root, [], "none")
            ini_path = os.path.join(root, "app", "pomelo.ini")
            process = subprocess.Popen(command, env=env, cwd=root, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                       start_new_session=True)
            try:
                deadline = time.monotonic() + self.args.timeout
                while b"ProperlyClosed=" not in open(ini_path, "rb").read():
                    if process.poll() is not None or time.monotonic() > deadline:
                        raise RuntimeError("Pomelo did not finish its first start")
                    time.sleep(0.1)
            finally:
                kill_run(process, token)
            text = open(ini_path, "rb").read()
            self.pomelo_ini = text.replace("ProperlyClosed=否".encode("gbk"), b"ProperlyClosed=yes")
        finally:
            shutil.rmtree(root, ignore_errors=True)

    def fresh_environment(self, root, token):
        env = {key: value for key, value in os.environ.items()
               if key.lower() not in ("http_proxy", "https_proxy", "all_proxy")}
        folders = {"HOME": "home", "XDG_CONFIG_HOME": "home/.config",
                   "XDG_DATA_HOME": "home/.local/share", "XDG_CACHE_HOME": "home/.cache",
                   "XDG_RUNTIME_DIR": "runtime", "TMPDIR": "tmp"}
        for key, folder in folders.items():
            path = os.path.join(root, folder)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[key] = path
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
            "QTWEBENGINE_CHROMIUM_FLAGS": CHROMIUM_FLAGS,
            "no_proxy": "*", "NO_PROXY": "*",
            "POMELO_BENCH_RUN": token,
        })
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def run(self, program, case):
        count = PAGES_IN_CASE[case]
        token = uuid.uuid4().hex
        urls = [self.server.url(token, page, case in MINIMAL_CASES) for page in range(1, count + 1)]
        root = tempfile.mkdtemp(prefix="pomelo-bench-")
        env = self.fresh_environment(root, token)
        log = open(os.path.join(root, "program.log"), "wb")
        result = {"program": program, "case": case, "ok": False}
        try:
            if case == "returning":
                shutil.copytree(self.profiles[program], env["HOME"], dirs_exist_ok=True,
                                symlinks=True)
            if program == "Pomelo":
                if self.args.favorites:
                    shutil.copytree(self.args.favorites,
                                    os.path.join(env["XDG_DATA_HOME"], "pomelo", "Favorites"),
                                    dirs_exist_ok=True)
                command, second_starts = self.prepare_pomelo(root, urls, case)
                if self.args.trace:
                    env["POMELO_TRACE"] = "1"
            else:
                command, second_starts = [self.args.bare, *urls], []
            self.server.expect(token)
            deadline = time.monotonic() + self.args.timeout
            launched = time.monotonic()
            process = subprocess.Popen(command, env=env, cwd=root, stdout=log,
                                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                       start_new_session=True)
            try:
                if case == "idle-handoff":
                    result.update(self.hand_over_idle(second_starts, env, root, log, deadline,
                                                      process, token))
                elif second_starts:
                    result.update(self.hand_over(second_starts, env, root, log, deadline,
                                                 process, launched))
                if "error" not in result:
                    result.update(self.measure(process, token, count, deadline, launched))
            finally:
                kill_run(process, token)
        finally:
            log.close()
            if self.args.trace and program == "Pomelo":
                result["trace"] = trace_stages(os.path.join(root, "program.log"), launched)
            if not result["ok"]:
                result["log_tail"] = tail(os.path.join(root, "program.log"))
            shutil.rmtree(root, ignore_errors=True)
        return result

    def measure(self, process, token, count, deadline, launched):
        """Load time once every page has reported, then the memory of the process tree."""
        arrivals = self.server.wait_for(token, count, deadline, lambda: process.poll() is None)
        if arrivals is None:
            return {"error": "ended early" if process.poll() is not None else "timed out"}
        figures = {"load_ms": (max(arrivals.values()) - launched) * 1000.0,
                   "first_request_ms": (self.server.first_request(token) - launched) * 1000.0,
                   "first_load_ms": (min(arrivals.values()) - launched) * 1000.0}
        time.sleep(self.args.settle)
        tree = process_tree(process.pid)
        sums = [sum(part) / 1024.0 for part in zip(*(pss_kib(pid) for pid in tree))]
        figures.update(processes=len(tree), pss_mib=sums[0], pss_own_mib=sums[1],
                       pss_file_mib=sums[2])
        if process.poll() is not None:
            return {**figures, "error": "ended before the memory was read"}
        return {**figures, "ok": True}

    def prepare_pomelo(self, root, urls, case):
        # Pomelo keeps its settings and pages beside its program file: a copy per run.
        folder = os.path.join(root, "app")
        os.makedirs(folder)
        program = os.path.join(folder, "Pomelo")
        shutil.copy2(self.args.pomelo, program)
        with open(os.path.join(folder, "pomelo.ini"), "wb") as ini:
            ini.write(self.pomelo_ini)
        if case == "ten-saved":
            # Pages left open at the last proper exit, reopened at start beside the target.
            with open(os.path.join(folder, "pages.dat"), "wb") as pages:
                pages.write(b"".join(url.encode("gbk") + b"\r\n" for url in urls[1:]))
            return [program, urls[0]], []
        if case in ("ten", "idle-handoff"):
            return [program, urls[0]], [[program, url] for url in urls[1:]]
        return [program, *urls[:1]], []

    def hand_over(self, second_starts, env, root, log, deadline, process, launched):
        """Second starts, one after another, once the first copy listens for them."""
        listener = os.path.join(env["XDG_RUNTIME_DIR"], HANDOFF_SOCKET)
        if not wait_for_listener(listener, deadline, process):
            return {"error": "Pomelo never listened for second starts"}
        listening_ms = (time.monotonic() - launched) * 1000.0
        durations = []
        for command in second_starts:
            duration = second_start(command, env, root, log, deadline)
            if duration is None:
                return {"error": "a second start did not end"}
            durations.append(duration)
        return {"listening_ms": listening_ms, "handoff_ms": durations}

    def hand_over_idle(self, second_starts, env, root, log, deadline, process, token):
        """Second starts while the first copy is idle: each after the page before it reported
        its onload and a moment without work."""
        durations = []
        for index, command in enumerate(second_starts, start=1):
            if self.server.wait_for(token, index, deadline, lambda: process.poll() is None) is None:
                return {"error": "a page did not load before the next second start"}
            time.sleep(IDLE_BEFORE_HANDOFF)
            duration = second_start(command, env, root, log, deadline)
            if duration is None:
                return {"error": "a second start did not end"}
            durations.append(duration)
        return {"listening_ms": 0.0, "handoff_ms": durations}


def second_start(command, env, root, log, deadline):
    """How long a second start took to end, in ms; None when it did not end in time or was
    ended by a signal."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, cwd=root, stdout=log, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL)
    # A blocking wait, with a timer to end a hung start: a wait with a timeout polls in steps of
    # up to 50 ms, and the figure would come out in such steps.
    watchdog = threading.Timer(max(1.0, deadline - time.monotonic()), process.kill)
    watchdog.start()
    try:
        process.wait()
    finally:
        watchdog.cancel()
    ended = time.monotonic()
    return None if process.returncode < 0 else (ended - started) * 1000.0


def trace_stages(path, launched):
    """The stages Pomelo traced, as (stage, ms after the launch), in the order written."""
    stages = []
    try:
        with open(path, "rb") as log:
            for line in log.read().decode("utf-8", "replace").splitlines():
                if line.startswith(TRACE_PREFIX):
                    clock, _, stage = line[len(TRACE_PREFIX):].partition(" ")
                    stages.append((stage, float(clock) - launched * 1000.0))
    except (OSError, ValueError):
        pass
    return stages


def trace_summary(results, cases):
    """The median time of each stage's first appearance, per case."""
    lines = []
    for case in cases:
        runs = [r["trace"] for r in results if r["case"] == case and r.get("trace")]
        if not runs:
            continue
        order, times = [], {}
        for stages in runs:
            seen = set()
            for stage, ms in stages:
                if stage in seen:
                    continue
                seen.add(stage)
                if stage not in times:
                    order.append(stage)
                times.setdefault(stage, []).append(ms)
        lines.append(f"Pomelo's stages, {case} (ms after the launch, median of {len(runs)} runs):")
        lines += [f"  {statistics.median(times[stage]):8.0f}  {stage}" for stage in order]
    return "\n".join(lines)


def tail(path, lines=15):
    try:
        with open(path, "rb") as log:
            return log.read().decode("utf-8", "replace").splitlines()[-lines:]
    except OSError:
        return []


# ---------------------------------------------------------------- report

def spread(values):
    return statistics.median(values), min(values), max(values)


def describe(result):
    if not result["ok"]:
        return f"FAILED: {result.get('error')}"
    text = (f"load {result['load_ms']:7.0f} ms  PSS {result['pss_mib']:6.1f} MiB "
            f"(anon {result['pss_own_mib']:5.1f} + file {result['pss_file_mib']:5.1f}) "
            f"in {result['processes']} processes; first page asked for at "
            f"{result['first_request_ms']:.0f} ms")
    if "handoff_ms" in result and result.get("case") == "idle-handoff":
        text += (f"  (second starts with the first copy idle: median "
                 f"{statistics.median(result['handoff_ms']):.0f} ms, "
                 f"{min(result['handoff_ms']):.0f}-{max(result['handoff_ms']):.0f})")
    elif "handoff_ms" in result:
        text += (f"  (listening after {result['listening_ms']:.0f} ms, second starts "
                 f"{statistics.median(result['handoff_ms']):.0f} ms each)")
    return text


def summary(results, programs, cases, runs):
    def figure(values, unit_format):
        middle, low, high = spread(values)
        return f"{unit_format.format(middle)} [{unit_format.format(low)}-{unit_format.format(high)}]"

    lines = ["", f"{'case':<10}{'program':<13}{'ok':<7}{'onload ms':<23}{'PSS MiB':<23}"
             f"{'of it anon+shmem MiB'}",
             f"{'':<30}{'median [min-max]':<23}{'median [min-max]':<23}{'median [min-max]'}"]
    medians = {}
    for case in cases:
        for program in programs:
            good = [r for r in results if r["case"] == case and r["program"] == program and r["ok"]]
            head = f"{case:<10}{program:<13}{f'{len(good)}/{runs}':<7}"
            if not good:
                lines.append(head + "no successful run")
                continue
            load = [r["load_ms"] for r in good]
            pss = [r["pss_mib"] for r in good]
            own = [r["pss_own_mib"] for r in good]
            medians[(case, program)] = (spread(load)[0], spread(pss)[0], spread(own)[0])
            lines.append(head + f"{figure(load, '{:.0f}'):<23}{figure(pss, '{:.1f}'):<23}"
                         + figure(own, "{:.1f}"))
        handoffs = [ms for r in results if r["case"] == case and r["ok"] for ms in r.get("handoff_ms", [])]
        if handoffs:
            middle, low, high = spread(handoffs)
            bound = 60 if case == "idle-handoff" else 100
            lines.append(f"{'':<10}Pomelo's second starts: median {middle:.0f} ms [{low:.0f}-{high:.0f}] "
                         f"of {len(handoffs)} (target < {bound} ms)")
        if (case, "Pomelo") in medians and (case, "bare_engine") in medians:
            a, b = medians[(case, "Pomelo")], medians[(case, "bare_engine")]
            time_target, pss_target = TARGETS[case]
            lines.append(f"{'':<10}Pomelo/bare_engine time {a[0] / b[0]:.2f}x (target <= {time_target:.2f}x); "
                         f"Pomelo-bare_engine PSS {a[1] - b[1]:+.1f} MiB (target <= +{pss_target}), "
                         f"anon+shmem {a[2] - b[2]:+.1f} MiB")
    return "\n".join(lines)


# ---------------------------------------------------------------- main

def load_average():
    return " ".join(f"{value:.1f}" for value in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pomelo", help="the Pomelo program (build/src/Pomelo); '-' leaves it out")
    parser.add_argument("bare", help="the bare_engine program; '-' leaves it out")
    parser.add_argument("--runs", type=int, default=5, help="runs per program and case (5)")
    parser.add_argument("--cases", default="one,ten",
                        help="comma-separated, of: one, ten (nine second starts), ten-saved "
                             "(nine pages reopened from pages.dat), minimal (a minimal page, "
                             "first start), returning (a minimal page, from the engine profile "
                             "an earlier run left), idle-handoff (Pomelo only: five second "
                             "starts, each with the first copy idle); default one,ten")
    parser.add_argument("--warmup", type=int, default=1,
                        help="unrecorded runs per program and case first (1)")
    parser.add_argument("--timeout", type=float, default=90.0,
                        help="seconds a run may take to report every onload (90)")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds after the last onload before memory is read (2)")
    parser.add_argument("--display", help="use this X display instead of a private Xvfb")
    parser.add_argument("--json", help="write every run's figures to this file")
    parser.add_argument("--first-start", action="store_true",
                        help="start Pomelo every time from the minimal settings file, as on the "
                             "very first start (writes back every missing key)")
    parser.add_argument("--favorites",
                        help="a Favorites folder copied into every Pomelo run's home (make one "
                             "with favorites_benchmark --write-folder DIR)")
    parser.add_argument("--trace", action="store_true",
                        help="have Pomelo write its start stages and print their times")
    args = parser.parse_args()

    cases = [case.strip() for case in args.cases.split(",") if case.strip()]
    for case in cases:
        if case not in PAGES_IN_CASE:
            parser.error(f"unknown case {case!r}")
    programs = []
    for name, path in (("Pomelo", args.pomelo), ("bare_engine", args.bare)):
        if path == "-":
            continue
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            parser.error(f"{name}: no program at {path}")
        programs.append(name)
    if not programs:
        parser.error("nothing to measure")
    args.pomelo, args.bare = os.path.abspath(args.pomelo), os.path.abspath(args.bare)

    xvfb = None
    display = args.display
    if display is None:
        xvfb, display = start_xvfb()
    server = PageServer()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    bench = Bench(args, server, display)
    if "Pomelo" in programs and not args.first_start:
        bench.prime_settings()
    if "returning" in cases:
        for program in programs:
            bench.prime_profile(program)
    results = []
    print(f"pages on 127.0.0.1:{server.port}, display {display}, "
          f"{args.runs} runs of {', '.join(programs)} for {', '.join(cases)}; "
          f"load average {load_average()}", flush=True)
    try:
        for case in cases:
            for index in range(-args.warmup, args.runs):
                for program in programs:
                    if case in POMELO_ONLY_CASES and program != "Pomelo":
                        continue
                    result = bench.run(program, case)
                    label = "warm-up" if index < 0 else f"run {index + 1}"
                    print(f"{case:<10}{program:<13}{label:<9}{describe(result)}", flush=True)
                    if not result["ok"]:
                        for line in result.get("log_tail", []):
                            print(f"    | {line}")
                    if index >= 0:
                        result["run"] = index + 1
                        results.append(result)
    finally:
        server.shutdown()
        for home in bench.profiles.values():
            shutil.rmtree(os.path.dirname(home), ignore_errors=True)
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()

    print(summary(results, programs, cases, args.runs))
    if args.trace:
        print(trace_summary(results, cases))
    print(f"load average at the end {load_average()} on {os.cpu_count()} processors")
    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)
    return 0 if all(r["ok"] for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
