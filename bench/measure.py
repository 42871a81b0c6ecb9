# SPDX-License-Identifier: MIT
"""What the benchmark scripts beside this file share: where sortlist is
built for them and how, and how a run's instructions and peak memory are
counted.

A run is given as a function run(command) that starts the command (a list)
on the benchmark's input, waits for it and exits the script with a message
when it fails, so that each script keeps its own way of feeding the program.
"""
import json
import os
import re
import statistics
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(SOURCE, "build", "bench-release")
SORTLIST = os.path.join(BUILD, "sortlist")


def build():
    """sortlist as README's run command builds it (the release preset: -O3,
    hardened, a static PIE), in a build directory of its own."""
    subprocess.run(["cmake", "--preset", "release", "-B", BUILD], cwd=SOURCE, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j2", "--target", "sortlist"], cwd=SOURCE,
                   check=True, stdout=subprocess.DEVNULL)


def compile_command(source_file):
    """The compiler's command line for a source file of the build, as a list."""
    with open(os.path.join(BUILD, "compile_commands.json")) as commands:
        return next(c["command"].split() for c in json.load(commands)
                    if c["file"].endswith(source_file))


def instructions(program, run, scratch, collect=None):
    """User-mode instructions of a run of `program` (callgrind); with
    `collect` (a function's name as callgrind shows it) only those inside
    that function's calls."""
    out = os.path.join(scratch, "callgrind.out")
    command = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"]
    if collect:
        command.append(f"--toggle-collect={collect}")
    run(command + [program])
    with open(out) as profile:
        for line in profile:
            if line.startswith(("totals:", "summary:")):
                return int(line.split()[1])
    sys.exit(f"no instruction total in the callgrind profile of {program}")


def peak_memory_kib(program, run, scratch, runs):
    """The median over `runs` runs of the peak resident memory, in KiB
    (/usr/bin/time -v). Address-space randomisation is off: for a PIE it
    moves the heap and makes the peak vary by up to 100 KiB from run to run."""
    out = os.path.join(scratch, "time.out")
    peaks = []
    for _ in range(runs):
        run(["setarch", "-R", "/usr/bin/time", "-v", "-o", out, program])
        with open(out) as report:
            peaks.append(int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                                       report.read()).group(1)))
    return statistics.median(peaks)


def write_json(path, figures):
    """Writes the figures of a script for bench/write_report."""
    with open(path, "w") as out:
        json.dump(figures, out, indent=2)
        out.write("\n")
