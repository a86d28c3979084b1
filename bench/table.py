#!/usr/bin/python3
"""Runs the benchmarks of a release build and prints one table: each figure
beside its baseline and the ratio. Called by scripts/bench.

    bench/table.py BUILD_DIR [--quick]

Every ratio is taken from figures measured side by side in this one run;
times are medians of several runs. Only the standard library is used.
"""

import fcntl
import json
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

build = os.path.abspath(sys.argv[1])
quick = "--quick" in sys.argv
# --only=reports,switch: those parts alone (the names of the functions below)
only = [a.split("=", 1)[1].split(",") for a in sys.argv if a.startswith("--only=")]
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
bin_dir = os.path.join(build, "bin")
rows = []  # (group, figure, value, unit, baseline name, baseline value, goal)


def add(group, figure, value, unit, base_name, base_value, goal=""):
    rows.append((group, figure, value, unit, base_name, base_value, goal))


def google_bench(exe, *args):
    """The results of a Google Benchmark program, by name."""
    out = subprocess.run([exe, "--benchmark_format=json", *args], check=True,
                         capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def per_call(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale  # microseconds


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def timed(argv, runs, stdin=None, stdout=subprocess.DEVNULL, before=None, cwd=None):
    """Median wall time in seconds of runs of argv."""
    times = []
    for _ in range(runs):
        if before:
            before()
        inp = open(stdin, "rb") if stdin else subprocess.DEVNULL
        start = time.perf_counter()
        subprocess.run(argv, stdin=inp, stdout=stdout, stderr=subprocess.DEVNULL,
                       check=True, cwd=cwd)
        times.append(time.perf_counter() - start)
        if stdin:
            inp.close()
    return statistics.median(times)


def keyed():
    min_time = "0.1" if quick else "0.3"
    r = google_bench(os.path.join(bin_dir, "keyed_bench"), "--benchmark_min_time=" + min_time)
    for keys in (10000, 100000, 1000000):
        k = str(keys)
        for layer, raw, what in (("Layer_FindExact", "Raw_FindExact", "find exact"),
                                 ("Layer_FindNotBelow", "Raw_FindNotBelow", "find not below")):
            add("keyed " + k, what, per_call(r[layer + "/" + k]), "us", "raw SQLite",
                per_call(r[raw + "/" + k]))
        nxt = per_call(r["Layer_NextScan/" + k])
        add("keyed " + k, "next, run of calls", nxt, "us", "raw seek, own read",
            per_call(r["Raw_NextScan/" + k]), "<= 2 us")
        add("keyed " + k, "next, run of calls", nxt, "us", "raw seek in one read",
            per_call(r["Raw_NextInOneRead/" + k]), "<= 1.5x")
    def named(prefix):  # a fixed number of iterations adds its own suffix
        return next(b for n, b in r.items() if n.startswith(prefix))

    add("keyed 100000", "single add", per_call(named("Layer_Add/100000")) / 1e3, "ms",
        "raw SQLite", per_call(named("Raw_Add/100000")) / 1e3)


def trum():
    """trum dump and load of 1M keys against the sqlite3 command-line tool."""
    if not shutil.which("sqlite3"):
        raise RuntimeError("no sqlite3 command to compare with")
    n = 100000 if quick else 1000000
    runs = 3
    work = tempfile.mkdtemp(prefix="trum-bench-")
    try:
        keys = ["C%07d%s" % (i, "".join(chr(65 + (i * 7 + j * 13) % 26) for j in range(40)))
                for i in range(n)]
        sorted_file = os.path.join(work, "sorted.txt")
        random_file = os.path.join(work, "random.txt")
        with open(sorted_file, "w") as f:
            f.write("\n".join(sorted(keys)) + "\n")
        shuffled = keys[:]
        import random
        random.Random(1).shuffle(shuffled)
        with open(random_file, "w") as f:
            f.write("\n".join(shuffled) + "\n")
        with open(os.path.join(work, "random.csv"), "w") as f:
            f.write("".join(k + ",1\n" for k in shuffled))
        t = os.path.join(bin_dir, "trum")
        idx = os.path.join(work, "K.IDX")
        db = os.path.join(work, "plain.db")

        def fresh_index():
            subprocess.run([t, "create", idx, "60"], check=True, cwd=work)

        def fresh_db():
            if os.path.exists(db):
                os.remove(db)
            subprocess.run(["sqlite3", db, "PRAGMA page_size=4096; PRAGMA journal_mode=DELETE;"
                            "CREATE TABLE t(k BLOB NOT NULL PRIMARY KEY, rec INTEGER NOT NULL)"
                            " WITHOUT ROWID;"], check=True, stdout=subprocess.DEVNULL)

        load_sorted = timed([t, "load", idx, sorted_file], runs, before=fresh_index, cwd=work)
        load_random = timed([t, "load", idx, random_file], runs, before=fresh_index, cwd=work)
        cli_import = timed(["sqlite3", "-cmd", "PRAGMA synchronous=FULL", db,
                            ".import --csv random.csv t"], runs, before=fresh_db, cwd=work)
        label = "trum %dk keys" % (n // 1000)
        add(label, "load, random order", load_random, "s", "load, sorted", load_sorted,
            "<= 1.3x")
        add(label, "load, random order", load_random, "s", "sqlite3 .import", cli_import,
            "<= 1.2x")
        dump = timed([t, "dump", idx], runs, cwd=work)
        select_keys = timed(["sqlite3", idx, "SELECT k FROM trum_keys"], runs, cwd=work)
        add(label, "dump", dump, "s", "sqlite3 SELECT", select_keys, "<= 2x")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def reports():
    # Short repetitions of every benchmark in a random order, and the median
    # of each: the machine's drift (other work, the file system writing out
    # what the runs before wrote) then weighs on a figure and its baseline
    # alike.
    r = google_bench(os.path.join(bin_dir, "rptmake_bench"),
                     "--benchmark_min_time=" + ("0.1" if quick else "0.3"),
                     "--benchmark_repetitions=" + ("3" if quick else "9"),
                     "--benchmark_enable_random_interleaving=true",
                     "--benchmark_report_aggregates_only=true")
    r = {name[:-len("_median")]: b for name, b in r.items() if name.endswith("_median")}
    for lines in (1000, 5000, 32000):
        k = "/%d/real_time" % lines
        make = ms(r["Rptmake" + k])
        group = "RPTMAKE %dk lines" % (lines // 1000)
        add(group, "whole run", make, "ms", "plain writer", ms(r["PlainWriter" + k]),
            "<= 1.5x" if lines < 32000 else "")
        add(group, "whole run", make, "ms", "cat", ms(r["Cat" + k]),
            "<= 3x" if lines == 32000 else "")
        add(group, "rptgen", ms(r["Rptgen" + k]), "ms", "RPTMAKE alone", make, "<= 1.5x")
        peak = r["Rptgen" + k]["peak_kb"] / 1024
        output = r["Rptgen" + k]["output_bytes"] / 1048576
        add(group, "rptgen peak memory", peak, "MB", "its output", output, "<= 2x")
        add(group, "rptgen peak memory", peak, "MB",
            "RPTMAKE alone's peak", r["Rptmake" + k]["peak_kb"] / 1024)
        # What rptgen needs beyond the generation itself, which grows with
        # the report: the fixed footprint of a program with the engine in it
        # is most of the figures above at small sizes.
        add(group, "rptgen peak over RPTMAKE's",
            peak - r["Rptmake" + k]["peak_kb"] / 1024, "MB", "its output", output)
    startup = ms(r["RptmakeStartUp/real_time"])
    empty = ms(r["EmptyProcess/real_time"])
    add("RPTMAKE", "start-up, no report", startup, "ms", "empty process", empty)
    add("RPTMAKE", "fixed start-up (difference)", startup - empty, "ms", "", 0, "<= 2 ms")


def instructions():
    """RPTMAKE's instructions counted by callgrind: steady where times are not
    (a loaded machine), per run of each report size and of the start-up."""
    if not shutil.which("valgrind"):
        raise RuntimeError("no valgrind to count instructions with")
    work = tempfile.mkdtemp(prefix="rptmake-instructions-")
    try:
        def count(dir_name, lines, startup=False):
            d = os.path.join(work, dir_name)
            subprocess.run([os.path.join(bin_dir, "rptmake_bench"), "--make-report", d,
                            str(lines)], check=True)
            if startup:  # no report, run mode 4: what every run costs
                os.remove(os.path.join(d, "DATA", "MAXREP.RD"))
                ctx = os.path.join(d, "GENCTX.DAT")
                with open(ctx) as f:
                    text = f.read().replace("RunMode=1", "RunMode=4")
                with open(ctx, "w") as f:
                    f.write(text)
            out = os.path.join(d, "callgrind.out")
            subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                            os.path.join(bin_dir, "RPTMAKE")], cwd=d, check=True,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            with open(out) as f:
                for line in f:
                    if line.startswith("summary:") or line.startswith("totals:"):
                        return int(line.split()[1])
            raise RuntimeError("no instruction count from callgrind")

        startup = count("startup", 10, startup=True)
        add("RPTMAKE instructions", "start-up, no report", startup / 1e6, "M", "", 0)
        for lines in ((5000,) if quick else (1000, 5000, 32000)):
            add("RPTMAKE instructions", "run, %dk lines" % (lines // 1000),
                count(str(lines), lines) / 1e6, "M", "start-up, no report", startup / 1e6)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def designtext():
    r = google_bench(os.path.join(bin_dir, "designtext_bench"))
    add("designtext 100k fields", "export", ms(r["BM_DesigntextExport/real_time"]), "ms",
        "trum dump", ms(r["BM_TrumDump/real_time"]), "<= 2x")
    add("designtext 100k fields", "import", ms(r["BM_DesigntextImport/real_time"]), "ms",
        "trum create + load", ms(r["BM_TrumCreateAndLoad/real_time"]), "<= 2x")


def presenter():
    r = google_bench(os.path.join(build, "bench", "presenter_bench"))
    for term in ("xterm-256color", "screen", "vt100"):
        for what, name in (("typed character", "TypedCharacter"), ("full repaint", "FullRepaint")):
            ours = r[name + "/" + term]["bytes"]
            curses = r.get("Minimal" + name + "/" + term)
            # The goals are set for xterm-256color. On a monochrome terminal
            # the fewest count leaves out the attribute controls the cells
            # need (reverse, bold), so it is a floor, not a target.
            goal_term = term == "xterm-256color"
            if curses:
                add("presenter " + term, what + " (bytes)", ours, "B", "minimal ncursesw",
                    curses["bytes"], "<= 16 B" if goal_term and what == "typed character" else "")
            fewest = r.get("Fewest" + name + "/" + term)
            if fewest:
                add("presenter " + term, what + " (bytes)", ours, "B", "fewest possible",
                    fewest["bytes"], "<= 1.1x" if goal_term and what == "full repaint" else "")


def switch():
    """Switching programs through the menu: from the key that chooses the
    next program to that program's first screen, on a pseudo-terminal."""
    work = tempfile.mkdtemp(prefix="switch-bench-")
    try:
        # A demo directory, as scripts/demo makes it.
        for f in ("FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"):
            shutil.copy(os.path.join(source, "demo", f), work)
        os.makedirs(os.path.join(work, "DATA"), exist_ok=True)
        subprocess.run([os.path.join(source, "demo", "build-data.sh"), bin_dir, work], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times = []
        left_screen = 0
        for _ in range(5 if quick else 15):
            seconds, left = one_switch(work)
            times.append(seconds)
            left_screen += left
        add("switching", "menu to next program's screen", statistics.median(times) * 1e3,
            "ms", "", 0, "< 10 ms")
        add("switching", "alternate screen left (times)", left_screen, "", "", 0, "0")
    finally:
        shutil.rmtree(work, ignore_errors=True)


class Screen:
    """What a terminal of 80 x 25 shows, from the bytes the presenter sends:
    it moves the cursor with cup and writes text, and skips cells that are
    already right, so a text is found on the screen, not in the bytes."""

    def __init__(self):
        self.cells = [[" "] * 80 for _ in range(25)]
        self.row = self.col = 0
        self.pending = b""

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        i = 0
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                end = self._escape_end(data, i)
                if end is None:  # cut off: wait for the rest
                    self.pending = data[i:]
                    return
                self._escape(data[i:end])
                i = end
            elif b == 0x0D:
                self.col = 0
                i += 1
            elif b == 0x0A:
                self.row = min(self.row + 1, 24)
                i += 1
            elif b < 0x20:
                i += 1
            else:
                n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                if i + n > len(data):
                    self.pending = data[i:]
                    return
                if self.col < 80:
                    self.cells[self.row][self.col] = data[i:i + n].decode("utf-8", "replace")
                self.col += 1
                i += n

    @staticmethod
    def _escape_end(data, i):
        if i + 1 >= len(data):
            return None
        if data[i + 1] == 0x5B:  # CSI: parameters, then a final byte
            j = i + 2
            while j < len(data) and not 0x40 <= data[j] <= 0x7E:
                j += 1
            return j + 1 if j < len(data) else None
        if data[i + 1] in b"()":  # character set: one more byte
            return i + 3 if i + 2 < len(data) else None
        return i + 2

    def _escape(self, seq):
        if not seq.startswith(b"\x1b[") or seq.startswith(b"\x1b[?"):
            return
        final = chr(seq[-1])
        params = [int(p) if p else 0 for p in seq[2:-1].split(b";")] if len(seq) > 3 else []
        if final == "H":
            self.row = min(max((params[0] if params else 1) - 1, 0), 24)
            self.col = min(max((params[1] if len(params) > 1 else 1) - 1, 0), 79)
        elif final == "J" and params and params[0] == 2:
            self.cells = [[" "] * 80 for _ in range(25)]

    def shows(self, text):
        return any(text in "".join(line) for line in self.cells)

    def text(self):
        return "\n".join("".join(line).rstrip() for line in self.cells).strip("\n")


def read_until(fd, screen, text, seconds, log=None):
    """Feeds the screen until it shows text; what it showed when the time ran
    out or the program ended is raised."""
    deadline = time.perf_counter() + seconds
    while not screen.shows(text):
        left = deadline - time.perf_counter()
        ready = select.select([fd], [], [], left)[0] if left > 0 else []
        if not ready:
            raise RuntimeError("no %r on the screen within %g s; it shows:\n%s" %
                               (text, seconds, screen.text()))
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            raise RuntimeError("the program ended before %r was on the screen; it shows:\n%s" %
                               (text, screen.text()))
        if log is not None:
            log.append(chunk)
        screen.feed(chunk)


def one_switch(work):
    """The seconds from J on the menu to the library's first screen, and
    whether the terminal was taken off the alternate screen meanwhile."""
    env = dict(os.environ, TERM="xterm-256color")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.execve(os.path.join(bin_dir, "FORMPNT"), [os.path.join(bin_dir, "FORMPNT")], env)
    try:
        screen = Screen()
        read_until(fd, screen, "SCREEN LAYOUTS", 10)
        # Escape leaves the first screen for the menu; then J for the library.
        os.write(fd, b"\x1b")
        read_until(fd, screen, "End Session", 10)
        time.sleep(0.3)  # let the menu settle, then drain
        while select.select([fd], [], [], 0)[0]:
            chunk = os.read(fd, 65536)
            if not chunk:
                raise RuntimeError("FORMPNT ended on the menu")
            screen.feed(chunk)
        log = []
        start = time.perf_counter()
        os.write(fd, b"j")
        read_until(fd, screen, "STATEMENT LIBRARY", 5, log)
        seconds = time.perf_counter() - start
        return seconds, b"".join(log).count(b"\x1b[?1049l")
    finally:
        try:
            os.kill(pid, 9)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
        os.close(fd)


def show():
    print("%-22s %-30s %12s   %-22s %12s %8s  %s" %
          ("", "figure", "value", "baseline", "value", "ratio", "goal"))
    last = None
    for group, figure, value, unit, base_name, base_value, goal in rows:
        if group != last:
            print()
            last = group
        ratio = "%.2f" % (value / base_value) if base_value else ""
        base = "%.3g %s" % (base_value, unit) if base_name else ""
        print("%-22s %-30s %12s   %-22s %12s %8s  %s" %
              (group, figure, "%.3g %s" % (value, unit), base_name, base, ratio, goal))


failures = []
for part in (keyed, trum, reports, instructions, designtext, presenter, switch):
    if only and part.__name__ not in only[0]:
        continue
    before = len(rows)
    try:
        part()
        if len(rows) == before:
            failures.append((part.__name__, "it measured nothing"))
    except Exception as e:  # one part failing still shows the others
        failures.append((part.__name__, "%s: %s" % (type(e).__name__, e)))
show()
if failures:
    print()
    for name, why in failures:
        print("bench: %s gave no row: %s" % (name, why))
    sys.exit(1)
