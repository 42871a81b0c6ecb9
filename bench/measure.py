# SPDX-License-Identifier: MIT
"""What the benchmark scripts beside this file share: the check for the
tools they need, where sortlist is built for them and how, and how a run's
instructions and peak memory are counted.

A run is given as a function run(command) that starts the command (a list)
on the benchmark's input, waits for it and exits the script with a message
when it fails, so that each script keeps its own way of feeding the program.

Run as a script, `measure.py NAME TOOL...` does the tool check for NAME, a
script of another language (bench/run_all).
"""
import contextlib
import glob
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(SOURCE, "build", "bench-release")
SORTLIST = os.path.join(BUILD, "sortlist")
# The same dialogue in plain C, which reads with scanf, named from the source
# tree's root: built plainly, linked statically, and hardened as sortlist is.
C_SOURCE = "bench/c_floor.c"
C_FLOOR = os.path.join(BUILD, "c_floor")
C_HARDENED = os.path.join(BUILD, "c_floor_hardened")

# The hardening of the program (cmake/program_build.cmake), given to the
# hardened C program too; build_c() checks that the program was compiled so.
HARDENING = ["-fPIE", "-fstack-protector-strong", "-fstack-clash-protection",
             "-fcf-protection=full", "-U_FORTIFY_SOURCE", "-D_FORTIFY_SOURCE=3"]
HARDENED_LINK = ["-static-pie", "-Wl,-z,relro,-z,now"]

# Each tool the scripts use, with the Debian package that brings it: commands,
# looked up on PATH or at their path, and the CMake packages of the builds,
# known by their config file.
COMMANDS = {"cmake": "cmake", "ninja": "ninja-build", "g++": "g++", "gcc": "gcc",
            "git": "git", "valgrind": "valgrind", "strace": "strace", "/usr/bin/time": "time",
            "setarch": "util-linux", "strip": "binutils", "hyperfine": "hyperfine",
            "env": "coreutils", "cat": "coreutils"}
CMAKE_PACKAGES = {"benchmark": "libbenchmark-dev", "GTest": "libgtest-dev"}
# What build() and build_c() run.
BUILD_TOOLS = ["cmake", "ninja", "g++", "gcc"]


def installed(tool):
    if tool in CMAKE_PACKAGES:
        return any(glob.glob(f"/usr/{where}/cmake/{tool}/{tool}Config.cmake")
                   for where in ("lib", "lib/*", "lib64", "share"))
    return shutil.which(tool) is not None


def require(script, tools):
    """Exits, with one line that names every tool of `tools` that is missing
    and the Debian packages that bring them, unless all are there."""
    missing = [tool for tool in dict.fromkeys(tools) if not installed(tool)]
    if missing:
        packages = " ".join(dict.fromkeys(COMMANDS.get(tool) or CMAKE_PACKAGES[tool]
                                          for tool in missing))
        sys.exit(f"{script}: missing {', '.join(missing)}; install with: "
                 f"apt-get install -y --no-install-recommends {packages}")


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
    source = os.path.join(SOURCE, C_SOURCE)
    subprocess.run(compile_c + ["-static", "-o", C_FLOOR, source], check=True)
    subprocess.run(compile_c + HARDENING + HARDENED_LINK + ["-o", C_HARDENED, source],
                   check=True)


def compile_command(source_file):
    """The compiler's command line for a source file of the build, as a list."""
    with open(os.path.join(BUILD, "compile_commands.json")) as commands:
        return next(c["command"].split() for c in json.load(commands)
                    if c["file"].endswith(source_file))


@contextlib.contextmanager
def fixed_command(tool, program):
    """The command that runs `program` under `tool` (a command as a list) in
    the same environment on every machine, for the counts: an empty one (env
    -i), in a directory whose name is as long everywhere,
    /tmp/sortlist-run-XXXXXXXX, which holds a copy of the program and is
    removed afterwards; the program is started as ./NAME. The C library's
    start-up reads the whole environment and the program's own path
    (/proc/self/exe), and the lengths of the environment, of the program's
    name and of the directory (valgrind's Debian wrapper passes it on as
    PWD) move the strings on the stack: with the user's own environment and
    source tree, callgrind's count of a run varies by thousands of
    instructions from one user to the next."""
    with tempfile.TemporaryDirectory(prefix="sortlist-run-", dir="/tmp") as place:
        name = os.path.basename(program)
        shutil.copy2(program, os.path.join(place, name))
        yield ["env", "-i", f"--chdir={place}", shutil.which(tool[0]), *tool[1:], f"./{name}"]


def instructions(program, run, scratch, collect=None):
    """User-mode instructions of a run of `program` (callgrind, in the fixed
    environment of fixed_command()); with `collect` (a function's name as
    callgrind shows it) only those inside that function's calls."""
    out = os.path.join(os.path.abspath(scratch), "callgrind.out")
    tool = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"]
    if collect:
        tool.append(f"--toggle-collect={collect}")
    with fixed_command(tool, program) as command:
        run(command)
    with open(out) as profile:
        for line in profile:
            if line.startswith(("totals:", "summary:")):
                return int(line.split()[1])
    sys.exit(f"no instruction total in the callgrind profile of {program}")


def peak_memory_kib(program, run, scratch, runs):
    """The median over `runs` runs of the peak resident memory, in KiB
    (/usr/bin/time -v, in the fixed environment of fixed_command()).
    Address-space randomisation is off: for a PIE it moves the heap and makes
    the peak vary by up to 100 KiB from run to run."""
    out = os.path.join(os.path.abspath(scratch), "time.out")
    peaks = []
    for _ in range(runs):
        with fixed_command(["setarch", "-R", "/usr/bin/time", "-v", "-o", out],
                           program) as command:
            run(command)
        with open(out) as report:
            peaks.append(int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                                       report.read()).group(1)))
    return statistics.median(peaks)


def median_and_quartiles(values):
    """The median of `values` and their first and third quartiles, as
    (median, (first, third)): the spread with which a time is given."""
    first, _, third = statistics.quantiles(values, n=4)
    return statistics.median(values), (first, third)


def write_json(path, figures):
    """Writes the figures of a script for bench/write_report."""
    with open(path, "w") as out:
        json.dump(figures, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: measure.py NAME TOOL...")
    require(sys.argv[1], sys.argv[2:])
