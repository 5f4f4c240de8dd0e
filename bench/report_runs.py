#!/usr/bin/env python3
"""What the report's repeated-run detection costs: the text report over N
distinct runs (in files of at most 2 million lines, under the reader's size
bound), its own peak resident memory (/usr/bin/time's %M, the program's
alone) and its time, against mawk summing one column of the same files
without removing repeated lines. The two run in turns, ROUNDS times each (the
first of each pair alternating), after one untimed run of each that brings the
files into the page cache; it prints the medians, the median of the pairs'
time ratios with its quartiles, the machine's load, and the bytes a distinct
run costs between the smallest and the largest N.

    bench/report_runs.py [--rounds=ROUNDS] [PROGRAM] [N...]
                         (7 rounds; build/torvane2; 1000000 10000000)
"""
import datetime
import os
import statistics
import subprocess
import sys
import tempfile
import time

HEADER = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n"
PER_FILE = 2_000_000
START = datetime.date(2000, 1, 1)


def write_runs(folder, count):
    """`count` distinct runs: 30 pupils, one run a second from 1 January 2000
    on, every one at its own time of the calendar."""
    paths = []
    for first in range(0, count, PER_FILE):
        path = os.path.join(folder, f"runs-{first // PER_FILE:03d}.csv")
        with open(path, "w", encoding="utf-8") as out:
            out.write(HEADER)
            day_text, day_of = "", -1
            for n in range(first, min(count, first + PER_FILE)):
                day, second = divmod(n, 86400)
                if day != day_of:
                    day_text, day_of = (START + datetime.timedelta(days=day)).isoformat(), day
                stamp = f"{day_text}T{second // 3600:02d}:{second // 60 % 60:02d}:{second % 60:02d}"
                out.write(f"{stamp},{stamp}+01:00,Alumno {n % 30},logica-{1 + n % 7},PRUEBAS LÓGICAS,Dominós,"
                          f"3,{n % 4},0,60\n")
        paths.append(path)
    return paths


def measured(command):
    """Seconds and peak resident kilobytes of the command alone."""
    started = time.monotonic()
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=False)
    elapsed = time.monotonic() - started
    return elapsed, int(result.stderr.strip().splitlines()[-1])


def quartiles(values):
    low, middle, high = statistics.quantiles(values, n=4, method="inclusive")
    return low, middle, high


def main():
    arguments = sys.argv[1:]
    rounds = 7
    if arguments and arguments[0].startswith("--rounds="):
        rounds = max(1, int(arguments.pop(0).split("=", 1)[1]))
    program = arguments[0] if arguments else "build/torvane2"
    sizes = [int(n) for n in arguments[1:]] or [1_000_000, 10_000_000]
    print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())} on {os.cpu_count()} cores")
    rows = []
    with tempfile.TemporaryDirectory(prefix="torvane2-runs-") as folder:
        for count in sizes:
            paths = write_runs(folder, count)
            report = [program, "--informe", *paths]
            awk = ["mawk", "-F,", "{ s += $8 } END { print s }", *paths]
            measured(report)
            measured(awk)
            report_times, awk_times, report_kbs, awk_kbs, ratios = [], [], [], [], []
            for turn in range(rounds):
                if turn % 2 == 0:
                    (report_time, report_kb), (awk_time, awk_kb) = measured(report), measured(awk)
                else:
                    (awk_time, awk_kb), (report_time, report_kb) = measured(awk), measured(report)
                report_times.append(report_time)
                awk_times.append(awk_time)
                report_kbs.append(report_kb)
                awk_kbs.append(awk_kb)
                ratios.append(report_time / awk_time)
            report_kb, awk_kb = statistics.median(report_kbs), statistics.median(awk_kbs)
            report_time, awk_time = statistics.median(report_times), statistics.median(awk_times)
            low, middle, high = quartiles(ratios) if rounds > 1 else (ratios[0],) * 3
            rows.append((count, report_kb))
            print(f"{count:>10} runs: report {report_kb / 1024:7.1f} MB {report_time:6.2f} s; "
                  f"mawk {awk_kb / 1024:5.1f} MB {awk_time:6.2f} s "
                  f"({report_kb / awk_kb:.1f}x the memory, {middle:.2f}x the time, "
                  f"quartiles {low:.2f}-{high:.2f}, {rounds} pairs)")
            for path in paths:
                os.remove(path)
    if len(rows) > 1:
        (n0, kb0), (n1, kb1) = rows[0], rows[-1]
        print(f"each distinct run: {(kb1 - kb0) * 1024 / (n1 - n0):.1f} bytes")
    print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
