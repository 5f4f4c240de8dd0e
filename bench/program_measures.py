#!/usr/bin/env python3
"""Starts the built program in a pseudo-terminal with each kind of sound
output, working or broken, and prints when the first frame's first byte came
and when that frame was complete (its last byte, before the pause that
follows it), the memory
resident while it waits, and how soon Ctrl-C ended it; then pastes 1, 2 and
4 MB at the title's prompt and prints how long the program took to read them
(linear in the input: twice the bytes, about twice the time).

Then, in interleaved pairs, the program and a plain ncursesw program that
draws the same frames up to the title (bench/ncurses_title, given the frames
renderer_bench --title-frames wrote): each one's resident memory once the
title is drawn, with no sound device, and its start to its first byte.

And the bytes the program sends at a pty for the benchmark's whole session
(the keys renderer_bench --session-keys wrote, typed one by one as the
program waits), on each terminal the benchmark compares: the same bytes as
the benchmark counts, and a bell for each tone no sound device plays.

With --title-only, only the comparison at the title (for a binary built
another way, such as the Debian package's /usr/bin/torvane2).

Usage: bench/program_measures.py [--title-only] build/torvane2 [build/bench/ncurses_title FRAMES [KEYS]]
"""
import fcntl
import os
import pty
import select
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import time

TITLE_ONLY = sys.argv[1:2] == ["--title-only"]
ARGUMENTS = sys.argv[2:] if TITLE_ONLY else sys.argv[1:]
PROGRAM = ARGUMENTS[0] if ARGUMENTS else "build/torvane2"
NCURSES_TITLE = ARGUMENTS[1:3] if len(ARGUMENTS) > 2 else None
SESSION_KEYS = ARGUMENTS[3] if len(ARGUMENTS) > 3 and not TITLE_ONLY else None
IDLE_AFTER_S = 4.5  # the title is built and waits for "c"


def measure(label, variables, prepare=None):
    folder = tempfile.mkdtemp(prefix="torvane-measure-")
    held = prepare(folder) if prepare else None
    environment = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "HOME": folder}
    environment.update({name: value.replace("{folder}", folder) for name, value in variables.items()})
    started = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        os.execve(PROGRAM, [PROGRAM], environment)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    output = b""
    first_frame = None  # the first byte of the first frame (the terminal taken)
    frame_done = None   # its last byte: the first frame complete, before the pause that follows it
    last_byte = None
    while time.monotonic() - started < IDLE_AFTER_S:
        ready, _, _ = select.select([master], [], [], 0.01)
        now = time.monotonic()
        if ready:
            output += os.read(master, 65536)
            last_byte = now
            if first_frame is None and b"\x1b[?1049h" in output:
                first_frame = now - started
        elif first_frame is not None and frame_done is None and last_byte is not None and now - last_byte > 0.02:
            frame_done = last_byte - started
    with open(f"/proc/{pid}/status") as status:
        resident = next(line.split()[1] for line in status if line.startswith("VmRSS"))
    os.write(master, b"\x03")
    interrupted = time.monotonic()
    while True:
        ready, _, _ = select.select([master], [], [], 0.005)
        try:
            if ready:
                os.read(master, 65536)
        except OSError:
            pass
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
    ended = time.monotonic() - interrupted
    first = f"{first_frame * 1000:.0f} ms" if first_frame is not None else "never"
    done = f"{frame_done * 1000:.0f} ms" if frame_done is not None else "never"
    print(f"{label:42s} {first:>8s} {done:>8s} {int(resident) / 1024:7.1f} MB {ended * 1000:6.0f} ms"
          f"   exit {os.waitstatus_to_exitcode(status)}")
    del held


def measure_paste(megabytes):
    environment = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin",
                   "PULSE_SERVER": "unix:/nonexistent"}
    started = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        os.execve(PROGRAM, [PROGRAM], environment)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    while time.monotonic() - started < IDLE_AFTER_S:
        if select.select([master], [], [], 0.01)[0]:
            os.read(master, 65536)
    # Keys other than "c" only redraw the prompt; the "c" at the end opens the
    # main menu once every byte before it has been read.
    payload = memoryview(b"x" * (megabytes << 20) + b"c")
    output = b""
    pasted = time.monotonic()
    while b"Ejercicios" not in output and time.monotonic() - pasted < 120:
        readable, writable, _ = select.select([master], [master] if payload else [], [], 0.05)
        if readable:
            output = (output + os.read(master, 65536))[-4096:]
        if writable and payload:
            payload = payload[os.write(master, payload[:65536]):]
    elapsed = time.monotonic() - pasted
    os.kill(pid, 15)
    os.waitpid(pid, 0)
    shown = f"{elapsed * 1000:.0f} ms" if b"Ejercicios" in output else "not read in 120 s"
    print(f"{megabytes} MB pasted at the title's prompt, read in {shown}")


def silent_server(folder):
    os.makedirs(folder + "/pulse")
    server = socket.socket(socket.AF_UNIX)
    server.bind(folder + "/pulse/native")
    server.listen(16)
    return server


def fifo_device(folder, reader):
    os.mkfifo(folder + "/device")
    with open(folder + "/asound.conf", "w") as conf:
        conf.write('pcm.!default { type file slave.pcm { type null } file "%s/device" format "raw" }\n' % folder)
    if reader:
        held = os.open(folder + "/device", os.O_RDONLY | os.O_NONBLOCK)
        fcntl.fcntl(held, 1031, 4096)  # F_SETPIPE_SZ: one page, full after a few ms of sound
        return held
    return None


if not TITLE_ONLY:
    print(f"{'sound output':42s} {'1st byte':>8s} {'1st frame':>8s} {'resident':>10s} {'Ctrl-C':>9s}")
    measure("none (no server, no device)", {"PULSE_SERVER": "unix:{folder}/none"})
    measure("PulseAudio server that never answers", {"XDG_RUNTIME_DIR": "{folder}"}, silent_server)
    measure("the same, named in PULSE_SERVER", {"PULSE_SERVER": "unix:{folder}/pulse/native"}, silent_server)
    measure("ALSA device that blocks on open", {"ALSA_CONFIG_PATH": "{folder}/asound.conf",
                                                "PULSE_SERVER": "unix:{folder}/none"},
            lambda folder: fifo_device(folder, False))
    measure("ALSA device that stops taking sound", {"ALSA_CONFIG_PATH": "{folder}/asound.conf",
                                                    "PULSE_SERVER": "unix:{folder}/none"},
            lambda folder: fifo_device(folder, True))

    print()
    for size in (1, 2, 4):
        measure_paste(size)


def peak_of(command):
    """Runs a command with its output thrown away; its own peak resident memory
    in MB and its time. GNU time reports the peak of the program it starts
    (a child forked from Python would count Python's memory too: ru_maxrss
    keeps the peak from before the exec)."""
    report = tempfile.NamedTemporaryFile(prefix="torvane-peak-", delete=False)
    report.close()
    started = time.monotonic()
    with open(os.devnull, "w") as null:
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command,
                                stdout=null, stderr=null).returncode
    elapsed = time.monotonic() - started
    with open(report.name) as text:
        peak_kb = int(text.read().split()[-1])
    os.remove(report.name)
    return peak_kb / 1024, elapsed, status


def measure_report(lines):
    """The teacher's report over a results file of so many lines, beside a
    one-line awk summary of the same file: peak memory and time."""
    folder = tempfile.mkdtemp(prefix="torvane-report-")
    path = os.path.join(folder, "clase.csv")
    pupils = [f"Alumno {n}" for n in range(25)]
    with open(path, "w") as out:
        out.write("fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n")
        for n in range(lines):
            # Every run at a second of its own: none is a repeated line.
            stamp = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(1796112000 + n))
            out.write(f"{stamp},{stamp}+00:00,{pupils[n % 25]},logica-1,"
                      f"PRUEBAS LÓGICAS,Dominós,3,{n % 7},{n % 3},{60 + n % 100}\n")
    size = os.path.getsize(path) / 1e6
    ours, ours_s, code = peak_of([PROGRAM, "--informe", path])
    awk, awk_s, _ = peak_of(["awk", "-F,", "NR>1{e[$3]+=$8} END{for (p in e) print p, e[p]}", path])
    os.remove(path)
    os.rmdir(folder)
    print(f"--informe over {lines} lines ({size:.0f} MB): peak {ours:.1f} MB in {ours_s:.2f} s (exit {code}); "
          f"awk's one-line sum {awk:.1f} MB in {awk_s:.2f} s: {ours / awk:.2f} times awk's memory")


if not TITLE_ONLY:
    print()
    measure_report(1_000_000)


def at_the_title(command):
    """Starts a command at an 80x25 pseudo-terminal with no sound device and
    empty configuration folders; its first byte (ms from the start), its
    resident memory (MB) once its output has stood still for half a second,
    and where that memory is (resident_parts)."""
    folder = tempfile.mkdtemp(prefix="torvane-title-")
    environment = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "HOME": folder,
                   "XDG_CONFIG_HOME": folder, "XDG_CONFIG_DIRS": folder, "XDG_DATA_HOME": folder,
                   "PULSE_SERVER": "unix:" + folder + "/none"}
    started = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        os.execve(command[0], command, environment)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    first = None
    last = started
    while time.monotonic() - started < 10 and (first is None or time.monotonic() - last < 0.5):
        if select.select([master], [], [], 0.01)[0]:
            try:
                os.read(master, 65536)
            except OSError:
                break
            last = time.monotonic()
            if first is None:
                first = (last - started) * 1000
    with open(f"/proc/{pid}/status") as status:
        resident = int(next(line.split()[1] for line in status if line.startswith("VmRSS"))) / 1024
    parts = resident_parts(pid, command[0])
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    os.rmdir(folder)
    return first, resident, parts


def resident_parts(pid, program):
    """The resident KB of each thing a process has mapped (/proc/PID/smaps):
    the program's own file, each library, the heap, the stack, anonymous
    mappings and the locale's files. The kernel maps a file's pages in runs
    around each one touched (fault-around), so a library the dynamic linker
    relocates is resident over most of its tables even if no function of it
    is called."""
    parts = {}
    name = None
    program = os.path.realpath(program)
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if not fields[0].endswith(":"):  # a mapping's first line: range, mode, offset, device, inode, path
                path = fields[5] if len(fields) > 5 else ""
                if path == program:
                    name = "the program"
                elif path.startswith("/usr/lib/locale/") or "/gconv/" in path:
                    name = "locale data"
                elif path.startswith("/"):
                    name = os.path.basename(path)
                else:
                    name = path or "anonymous"
            elif fields[0] == "Rss:":
                parts[name] = parts.get(name, 0) + int(fields[1])
    return parts


def quartiles(values):
    ordered = sorted(values)
    def at(fraction):
        position = fraction * (len(ordered) - 1)
        low = int(position)
        high = min(low + 1, len(ordered) - 1)
        return ordered[low] + (ordered[high] - ordered[low]) * (position - low)
    return at(0.25), at(0.5), at(0.75)


def compare_with_ncurses(pairs=15):
    """Interleaved pairs, the order within each pair alternating; the medians,
    and the median of the pairs' ratios with its quartiles."""
    ours, theirs = [], []
    for pair in range(pairs):
        runs = [("ours", [PROGRAM]), ("theirs", NCURSES_TITLE)]
        for name, command in runs if pair % 2 == 0 else reversed(runs):
            (ours if name == "ours" else theirs).append(at_the_title(command))
    print(f"At the title, against a plain ncursesw program drawing the same frames "
          f"({pairs} interleaved pairs, no sound device):")
    for index, what, unit in ((1, "resident memory", "MB"), (0, "start to the first byte", "ms")):
        mine = [run[index] for run in ours]
        yardstick = [run[index] for run in theirs]
        ratios = [a / b for a, b in zip(mine, yardstick) if a is not None and b]
        low, middle, high = quartiles(ratios)
        print(f"  {what}: {quartiles(mine)[1]:.1f} {unit} against {quartiles(yardstick)[1]:.1f} {unit}; "
              f"ratio {middle:.2f} (quartiles {low:.2f} to {high:.2f})")
    # The floor: a C++ program that only waits, beside the ncursesw program's
    # own figure, with each kind of C++ runtime.
    for kind in ("shared", "static"):
        floor = os.path.join(os.path.dirname(NCURSES_TITLE[0]), "cxx_waits_" + kind)
        if os.path.exists(floor):
            runs = [at_the_title([floor]) for _ in range(5)]
            resident = quartiles([run[1] for run in runs])[1]
            runtime = "the shared C++ runtime" if kind == "shared" else "the C++ runtime linked in"
            print(f"  a C++ program that only waits, with {runtime}: {resident:.1f} MB "
                  f"(median of 5; {resident / quartiles([run[1] for run in theirs])[1]:.2f} times the ncursesw program)")
    print("  where each one is resident (median KB over its runs):")
    names = {name for run in ours + theirs for name in run[2]}
    def median_of(runs, name):
        return quartiles([run[2].get(name, 0) for run in runs])[1]
    rows = sorted(((median_of(ours, name), median_of(theirs, name), name) for name in names), reverse=True)
    for mine, yardstick, name in rows:
        if mine or yardstick:
            print(f"    {name:32s} {mine:7.0f} {yardstick:7.0f}")


if NCURSES_TITLE:
    print()
    compare_with_ncurses()


def session_at_a_pty(term, keys):
    """The bytes the program sends at an 80x25 pty on TERM=term for a whole
    session: each key typed once the program's output has stood still."""
    folder = tempfile.mkdtemp(prefix="torvane-session-")
    environment = {"TERM": term, "LANG": "C.UTF-8", "PATH": "/usr/bin:/bin", "HOME": folder,
                   "XDG_CONFIG_HOME": folder, "XDG_CONFIG_DIRS": folder, "XDG_DATA_HOME": folder,
                   "PULSE_SERVER": "unix:" + folder + "/none"}
    pid, master = pty.fork()
    if pid == 0:
        os.execve(PROGRAM, [PROGRAM], environment)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    sent = 0

    def drain(still):
        nonlocal sent
        last = time.monotonic()
        while time.monotonic() - last < still:
            if select.select([master], [], [], 0.01)[0]:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    return False
                if not data:
                    return False
                sent += len(data)
                last = time.monotonic()
        return True

    drain(1.5)  # the title's animation
    for key in keys:
        os.write(master, bytes([key]))
        if not drain(0.25):
            break
    drain(0.5)
    _, status = os.waitpid(pid, 0)
    os.close(master)
    os.rmdir(folder)
    return sent, os.waitstatus_to_exitcode(status)


if SESSION_KEYS:
    print()
    print("The benchmark's whole session at a pty, the program's bytes:")
    with open(SESSION_KEYS, "rb") as typed:
        keys = typed.read()
    for term in ("xterm-256color", "tmux-256color", "screen", "xterm-direct", "linux", "vt100"):
        sent, code = session_at_a_pty(term, keys)
        print(f"  TERM={term:15s} {sent} bytes (exit {code})")
