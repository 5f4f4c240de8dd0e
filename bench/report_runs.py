#!/usr/bin/env python3
"""What the report's repeated-run detection costs: the text report over N
distinct runs (in files of at most 2 million lines, under the reader's size
bound), its own peak resident memory (/usr/bin/time's %M, the program's
alone) and its time, against mawk summing one column of the same files
without removing repeated lines. It prints the bytes a distinct run costs
between the smallest and the largest N.

    bench/report_runs.py [PROGRAM] [N...]    (build/torvane2; 1000000 10000000)
"""
import os
import subprocess
import sys
import tempfile
import time

HEADER = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n"
PER_FILE = 2_000_000


def write_runs(folder, count):
    """`count` distinct runs: 30 pupils, one run a second."""
    paths = []
    for first in range(0, count, PER_FILE):
        path = os.path.join(folder, f"runs-{first // PER_FILE:03d}.csv")
        with open(path, "w", encoding="utf-8") as out:
            out.write(HEADER)
            for n in range(first, min(count, first + PER_FILE)):
                day, second = divmod(n, 86400)
                stamp = f"{2000 + day // 365:04d}-{1 + day % 365 // 31:02d}-{1 + day % 31 % 28:02d}T" \
                        f"{second // 3600:02d}:{second // 60 % 60:02d}:{second % 60:02d}"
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


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/torvane2"
    sizes = [int(n) for n in sys.argv[2:]] or [1_000_000, 10_000_000]
    rows = []
    with tempfile.TemporaryDirectory(prefix="torvane2-runs-") as folder:
        for count in sizes:
            paths = write_runs(folder, count)
            report_time, report_kb = measured([program, "--informe", *paths])
            awk_time, awk_kb = measured(["mawk", "-F,", "{ s += $8 } END { print s }", *paths])
            rows.append((count, report_kb, report_time, awk_time))
            print(f"{count:>10} runs: report {report_kb / 1024:7.1f} MB {report_time:6.2f} s; "
                  f"mawk {awk_kb / 1024:5.1f} MB {awk_time:6.2f} s "
                  f"({report_kb / awk_kb:.1f}x the memory, {report_time / awk_time:.2f}x the time)")
            for path in paths:
                os.remove(path)
    if len(rows) > 1:
        (n0, kb0, _, _), (n1, kb1, _, _) = rows[0], rows[-1]
        print(f"each distinct run: {(kb1 - kb0) * 1024 / (n1 - n0):.1f} bytes")


if __name__ == "__main__":
    main()
