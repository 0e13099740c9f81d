#!/usr/bin/env python3
"""Crash loop: kills Pomelo again and again at random moments and checks its page lists.

Pages open (second starts hand their addresses over), navigate and close (each page asks the
local server for orders) while Pomelo runs; at a random moment the program gets SIGKILL, also
while the restore question is open and right after it was answered Yes. After every kill:
  - torn: pages.dat or recents.dat is not whole (not code page 936 text, a line that is no
    plausible address, a last line without its CR LF);
  - lost: a page is missing from pages.dat although its load had been saved there at least
    --grace seconds before the kill and it had not been told to close;
  - not offered: the next start did not ask to restore the pages pages.dat lists.
See README.md beside this file.
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from run_benchmark import (CHROMIUM_FLAGS, HANDOFF_SOCKET, kill_run, start_xvfb, tail,
                           wait_for_listener)

POMELO_INI = ("[Pomelo Settings]\r\n"
              "ShowTips=否\r\n"
              "CheckDefault=否\r\n"
              "StartsWithHomePage=否\r\n").encode("gbk")
NOT_PROPERLY_CLOSED = "ProperlyClosed=否\r\n".encode("gbk")
QUESTION_CAPTION = "^Pomelo 6\\.5$"
# Pages open at most at once; a start reopens up to 50, so every saved page comes back.
MAX_OPEN = 10

PAGE_HTML = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>页面 {page} 第 {step} 步</title></head>
<body><h1>页面 {page}，第 {step} 步</h1>
<script>
setInterval(function () {{
  fetch('/order/{page}', {{ cache: 'no-store' }})
    .then(function (reply) {{ return reply.text(); }})
    .then(function (order) {{
      if (order === 'close') window.close();
      else if (order.indexOf('go ') === 0) location.replace(order.slice(3));
    }})
    .catch(function () {{}});
}}, 150);
</script></body></html>
"""


# ---------------------------------------------------------------- pages and their orders

class OrderServer(ThreadingHTTPServer):
    """Serves the pages; each page fetches its next order ("go <address>" or "close")."""
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), PageHandler)
        self.port = self.server_address[1]
        self.lock = threading.Lock()
        self.orders = {}
        self.polled = {}  # page -> when it last asked for its orders
        self.address_pattern = re.compile(
            rb"^http://127\.0\.0\.1:%d/page/(\d+)/(\d+)$" % self.port)

    def handle_error(self, request, client_address):
        # A killed program drops its connections; that is the point here, not a fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)

    def address(self, page, step):
        return f"http://127.0.0.1:{self.port}/page/{page}/{step}"

    def order(self, page, text):
        with self.lock:
            self.orders[page] = text

    def take_order(self, page):
        with self.lock:
            self.polled[page] = time.monotonic()
            return self.orders.pop(page, "")

    def polled_since(self, pages, moment):
        """Whether each of the pages has asked for its orders since the moment."""
        with self.lock:
            return all(self.polled.get(page, 0.0) >= moment for page in pages)

    def forget_orders(self):
        with self.lock:
            self.orders.clear()


class PageHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        parts = self.path.split("/")
        if len(parts) == 4 and parts[1] == "page" and parts[2].isdigit() and parts[3].isdigit():
            body = PAGE_HTML.format(page=parts[2], step=parts[3]).encode()
            self.send_body("text/html; charset=utf-8", body)
        elif len(parts) == 3 and parts[1] == "order" and parts[2].isdigit():
            self.send_body("text/plain", self.server.take_order(int(parts[2])).encode())
        else:
            self.send_error(404)

    def send_body(self, kind, body):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


# ---------------------------------------------------------------- the files

def read_bytes(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except FileNotFoundError:
        return None


def file_lines(data):
    """The lines of a whole file, or None when the file is not whole."""
    if not data:
        return []
    if not data.endswith(b"\r\n"):
        return None
    lines = data[:-2].split(b"\r\n")
    if any(b"\r" in line or b"\n" in line for line in lines):
        return None
    return lines


def problems(name, data, address_pattern):
    """Why a page list is not whole; empty when it is."""
    if data is None:
        return []
    found = []
    try:
        data.decode("gbk")
    except UnicodeDecodeError as error:
        found.append(f"{name}: not code page 936 text ({error.reason} at byte {error.start})")
    lines = file_lines(data)
    if lines is None:
        return found + [f"{name}: a line without CR LF (torn last line?)"]
    if name == "pages.dat":
        addresses = lines
    else:
        if len(lines) % 2:
            found.append(f"{name}: {len(lines)} lines, not whole title and address pairs")
        addresses = lines[1::2]
        if any(not title for title in lines[0::2]):
            found.append(f"{name}: an empty title line")
    bad = [line for line in addresses if not address_pattern.match(line)]
    if bad:
        found.append(f"{name}: {len(bad)} lines are no plausible address, e.g. {bad[0][:80]!r}")
    return found


def saved_pages(data, address_pattern):
    """Page number -> step for every page pages.dat lists (a page may be listed twice)."""
    pages = {}
    for line in file_lines(data or b"") or []:
        match = address_pattern.match(line)
        if match:
            pages[int(match.group(1))] = int(match.group(2))
    return pages


class PagesWatch:
    """Reads pages.dat every few milliseconds and notes when each page first appeared in it."""

    def __init__(self, path, address_pattern):
        self.path = path
        self.address_pattern = address_pattern
        self.lock = threading.Lock()
        self.first_saved = {}
        self.running = True
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.thread.start()

    def watch(self):
        while self.running:
            self.look()
            time.sleep(0.02)

    def look(self):
        now = time.monotonic()
        pages = saved_pages(read_bytes(self.path), self.address_pattern)
        with self.lock:
            for page in pages:
                self.first_saved.setdefault(page, now)

    def saved_before(self, moment):
        with self.lock:
            return {page for page, since in self.first_saved.items() if since <= moment}

    def carry_over(self, pages, moment):
        """After a kill: the pages the file still lists stay saved since they first were."""
        with self.lock:
            self.first_saved = {page: self.first_saved.get(page, moment) for page in pages}

    def stop(self):
        self.running = False
        self.thread.join()


# ---------------------------------------------------------------- the restore question

def question_window(display):
    """The X window of the restore question, when it is on screen."""
    env = {**os.environ, "DISPLAY": display}
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", QUESTION_CAPTION],
                           env=env, capture_output=True, text=True).stdout.split()
    for window in found:
        kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], env=env,
                              capture_output=True, text=True).stdout
        if "_NET_WM_WINDOW_TYPE_DIALOG" in kind:
            return window
    return None


def wait_for_question(display, process, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and process.poll() is None:
        window = question_window(display)
        if window:
            return window
        time.sleep(0.05)
    return None


def answer_yes(display, window):
    """Presses Enter in the question: Yes is its default button.

    A real key press and release in the focused question: sent to the window itself, the
    release fails once the press has closed it, and Enter stays held down for the next start."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"],
                   env={**os.environ, "DISPLAY": display}, capture_output=True)


# ---------------------------------------------------------------- the loop

class CrashLoop:
    def __init__(self, args, server, display):
        self.args = args
        self.server = server
        self.display = display
        self.random = random.Random(args.seed)
        self.root = tempfile.mkdtemp(prefix="pomelo-crash-")
        self.folder = os.path.join(self.root, "app")
        os.makedirs(self.folder)
        self.program = os.path.join(self.folder, "Pomelo")
        shutil.copy2(args.pomelo, self.program)
        with open(os.path.join(self.folder, "pomelo.ini"), "wb") as ini:
            ini.write(POMELO_INI)
        self.pages_path = os.path.join(self.folder, "pages.dat")
        self.recents_path = os.path.join(self.folder, "recents.dat")
        self.token = uuid.uuid4().hex
        self.env = self.environment()
        self.watch = PagesWatch(self.pages_path, server.address_pattern)
        self.next_page = 1
        self.steps = {}  # page -> step it was last sent to
        self.closing = set()  # pages told to close since the last kill
        self.figures = {"kills": 0, "during the question": 0, "right after Yes": 0,
                        "while pages work": 0, "torn": 0, "lost": 0, "not offered": 0,
                        "pages checked": 0, "second starts failed": 0, "handed over": 0,
                        "navigations": 0, "closes": 0, "ended by itself": 0}

    def environment(self):
        env = {key: value for key, value in os.environ.items()
               if key.lower() not in ("http_proxy", "https_proxy", "all_proxy")}
        for key, folder in {"HOME": "home", "XDG_CONFIG_HOME": "home/.config",
                            "XDG_DATA_HOME": "home/.local/share", "XDG_CACHE_HOME": "home/.cache",
                            "XDG_RUNTIME_DIR": "runtime", "TMPDIR": "tmp"}.items():
            path = os.path.join(self.root, folder)
            os.makedirs(path, mode=0o700, exist_ok=True)
            env[key] = path
        env.update({"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                    "QTWEBENGINE_DISABLE_SANDBOX": "1", "QTWEBENGINE_CHROMIUM_FLAGS": CHROMIUM_FLAGS,
                    "no_proxy": "*", "NO_PROXY": "*", "POMELO_BENCH_RUN": self.token})
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def new_page(self):
        page = self.next_page
        self.next_page += 1
        self.steps[page] = 0
        return self.server.address(page, 0)

    def expects_question(self):
        ini = read_bytes(os.path.join(self.folder, "pomelo.ini")) or b""
        listed = saved_pages(read_bytes(self.pages_path), self.server.address_pattern)
        return NOT_PROPERLY_CLOSED in ini and bool(listed)

    def run(self):
        number = 0
        while number < self.args.kills:
            moment = self.one_run()
            if moment is not None:
                number += 1
                self.check(number, moment)
        self.watch.stop()

    def one_run(self):
        """Starts Pomelo, lets pages work, kills it; returns what it was doing."""
        ask = self.expects_question()
        listed = saved_pages(read_bytes(self.pages_path), self.server.address_pattern)
        command = [self.program]
        if not listed or self.random.random() < 0.2:
            command.append(self.new_page())
        started = time.monotonic()
        opening = set(self.steps)
        log_path = os.path.join(self.root, "program.log")
        with open(log_path, "wb") as log:
            process = subprocess.Popen(command, env=self.env, cwd=self.root, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            if ask:
                window = wait_for_question(self.display, process, self.args.timeout)
                if window is None and process.poll() is None:
                    self.figures["not offered"] += 1
                    print(f"  the restore question did not come for {len(listed)} saved pages")
                elif window is not None:
                    choice = self.random.random()
                    if choice < 0.2:
                        # Half the time a second start hands a page over meanwhile: it loads
                        # and saves the page list while the question is still open.
                        if choice < 0.1:
                            self.hand_over(self.new_page())
                        time.sleep(self.random.uniform(0.0, 1.5))
                        return self.kill(process, "during the question")
                    answer_yes(self.display, window)
                    if choice < 0.4:
                        time.sleep(self.random.uniform(0.0, 0.5))
                        return self.kill(process, "right after Yes")
            self.wait_for_pages(process, opening, started)
            self.work(process, time.monotonic() + self.random.uniform(0.3, self.args.max_run))
            if process.poll() is not None:
                # Not a kill: the program could not start or ended by itself (a busy X server
                # refused it, say). Told, and the round is run again.
                self.figures["ended by itself"] += 1
                print(f"  the program ended by itself with {process.returncode}:")
                for line in tail(log_path):
                    print(f"    | {line}")
                return None
            return self.kill(process, "while pages work")
        finally:
            kill_run(process, self.token)

    def wait_for_pages(self, process, pages, started):
        """Until the pages of this start have loaded and ask for orders: the engine's start
        alone takes seconds on a busy machine, and orders given before would never arrive."""
        deadline = time.monotonic() + self.args.timeout
        while time.monotonic() < deadline and process.poll() is None:
            if self.server.polled_since(pages, started):
                return
            time.sleep(0.05)

    def work(self, process, kill_at):
        """Opens, navigates and closes pages at random until the moment of the kill."""
        listener = os.path.join(self.env["XDG_RUNTIME_DIR"], HANDOFF_SOCKET)
        if not wait_for_listener(listener, time.monotonic() + self.args.timeout, process):
            return
        while time.monotonic() < kill_at and process.poll() is None:
            time.sleep(min(max(0.0, kill_at - time.monotonic()), self.random.uniform(0.05, 0.6)))
            if time.monotonic() >= kill_at:
                return
            live = [page for page in self.steps if page not in self.closing]
            choice = self.random.random()
            if len(live) < 2 or (choice < 0.4 and len(live) < MAX_OPEN):
                self.hand_over(self.new_page())
            elif choice < 0.75:
                page = self.random.choice(live)
                self.steps[page] += 1
                self.server.order(page, "go " + self.server.address(page, self.steps[page]))
                self.figures["navigations"] += 1
            else:
                page = self.random.choice(live)
                self.closing.add(page)
                self.server.order(page, "close")
                self.figures["closes"] += 1

    def hand_over(self, address):
        """A second start; the kill never falls while one runs (it would become the first)."""
        try:
            done = subprocess.run([self.program, address], env=self.env, cwd=self.root,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, timeout=10)
            self.figures["handed over"] += 1
            if done.returncode != 0:
                self.figures["second starts failed"] += 1
        except subprocess.TimeoutExpired:
            self.figures["second starts failed"] += 1

    def kill(self, process, moment):
        self.watch.look()
        killed_at = time.monotonic()
        try:
            os.kill(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        self.killed_at = killed_at
        self.figures[moment] += 1
        return moment

    def check(self, number, moment):
        self.figures["kills"] += 1
        pages_data = read_bytes(self.pages_path)
        recents_data = read_bytes(self.recents_path)
        torn = (problems("pages.dat", pages_data, self.server.address_pattern)
                + problems("recents.dat", recents_data, self.server.address_pattern))
        recents = len(file_lines(recents_data or b"") or []) // 2
        listed = saved_pages(pages_data, self.server.address_pattern)
        expected = self.watch.saved_before(self.killed_at - self.args.grace) - self.closing
        lost = sorted(expected - set(listed))
        self.figures["torn"] += len(torn)
        self.figures["lost"] += len(lost)
        self.figures["pages checked"] += len(expected)
        state = "ok" if not torn and not lost else "FAULT"
        print(f"kill {number:3}: {moment:<19} {len(listed):2} pages in pages.dat, "
              f"{len(expected):2} expected, {recents:2} in recents.dat  {state}", flush=True)
        for problem in torn:
            print(f"    torn: {problem}")
        if lost:
            print(f"    lost: pages {lost}")
        # What the file lists now is what the next start offers: the model starts from it.
        self.watch.carry_over(listed, self.killed_at)
        self.steps = dict(listed)
        self.closing = set()
        self.server.forget_orders()

    def clean_up(self):
        shutil.rmtree(self.root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pomelo", help="the Pomelo program (build/src/Pomelo)")
    parser.add_argument("--kills", type=int, default=100, help="how many times to kill it (100)")
    parser.add_argument("--seed", type=int, help="seed of the random choices (a new one each time)")
    parser.add_argument("--grace", type=float, default=1.0,
                        help="seconds a page must have been in pages.dat before a kill to count "
                             "as lost when missing after it (1.0)")
    parser.add_argument("--max-run", type=float, default=8.0,
                        help="longest time pages work before the kill, in seconds (8)")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds to wait for the restore question or the listener (60)")
    parser.add_argument("--display", help="use this X display instead of a private Xvfb")
    parser.add_argument("--keep", action="store_true", help="keep the program folder at the end")
    args = parser.parse_args()
    if not (os.path.isfile(args.pomelo) and os.access(args.pomelo, os.X_OK)):
        parser.error(f"no program at {args.pomelo}")
    for tool in ("xdotool", "xprop"):
        if not shutil.which(tool):
            parser.error(f"{tool} is missing (scripts/install-deps.sh installs it)")
    args.pomelo = os.path.abspath(args.pomelo)
    if args.seed is None:
        args.seed = random.randrange(1 << 30)

    xvfb = None
    display = args.display
    if display is None:
        # -noreset: between two runs no client is connected, and a server that resets then
        # refuses the next program's connection for a moment.
        xvfb, display = start_xvfb(["-noreset"])
    server = OrderServer()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    loop = CrashLoop(args, server, display)
    print(f"{args.kills} kills, seed {args.seed}, pages on 127.0.0.1:{server.port}, "
          f"display {display}, folder {loop.folder}", flush=True)
    try:
        loop.run()
    finally:
        server.shutdown()
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
        if not args.keep:
            loop.clean_up()

    f = loop.figures
    print()
    print(f"kills: {f['kills']} ({f['during the question']} during the restore question, "
          f"{f['right after Yes']} right after Yes, {f['while pages work']} while pages work)")
    print(f"pages handed over: {f['handed over']}, told to navigate: {f['navigations']}, "
          f"told to close: {f['closes']}")
    print(f"torn files: {f['torn']}")
    print(f"lost pages: {f['lost']} of {f['pages checked']} saved at least {args.grace:g} s "
          f"before their kill")
    print(f"restore question missing: {f['not offered']}")
    print(f"second starts that failed: {f['second starts failed']}; starts that ended by "
          f"themselves (not counted as kills): {f['ended by itself']}")
    return 0 if f["torn"] == 0 and f["lost"] == 0 and f["not offered"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
