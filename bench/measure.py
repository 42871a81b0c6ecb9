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
# The same dialogue in plain C (bench/c_floor.c), which reads with scanf:
# built plainly, linked statically, and hardened as sortlist is.
C_FLOOR = os.path.join(BUILD, "c_floor")
C_HARDENED = os.path.join(BUILD, "c_floor_hardened")

# The hardening of the program (cmake/program_build.cmake), given to the
# hardened C program too; build_c() checks that the program was compiled so.
HARDENING = ["-fPIE", "-fstack-protector-strong", "-fstack-clash-protection",
             "-fcf-protection=full", "-U_FORTIFY_SOURCE", "-D_FORTIFY_SOURCE=3"]
HARDENED_LINK = ["-static-pie", "-Wl,-z,relro,-z,now"]


def build():
    """sortlist as README's run command builds it (the release preset: -O3,
    hardened, a static PIE), in a build directory of its own."""
    subprocess.run(["cmake", "--preset", "release", "-B", BUILD], cwd=SOURCE, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j2", "--target", "sortlist"], cwd=SOURCE,
                   check=True, stdout=subprocess.DEVNULL)


def build_c():
    """The C dialogue, twice, with the release preset's optimisation (CMake's
    Release: -O3 -DNDEBUG): plainly and statically linked, and hardened as
    sortlist, which build() must have built first, was compiled."""
    main = compile_command("console/main.cpp")
    if any(flag not in main for flag in HARDENING):
        sys.exit(f"sortlist was not compiled with all of {' '.join(HARDENING)}")
    compile_c = [os.environ.get("CC", "gcc"), "-std=c99", "-Wall", "-Wextra", "-Wpedantic",
                 "-O3", "-DNDEBUG"]
    source = os.path.join(SOURCE, "bench", "c_floor.c")
    subprocess.run(compile_c + ["-static", "-o", C_FLOOR, source], check=True)
    subprocess.run(compile_c + HARDENING + HARDENED_LINK + ["-o", C_HARDENED, source],
                   check=True)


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
