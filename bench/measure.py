# SPDX-License-Identifier: MIT
"""What the benchmark scripts beside this file share: the check for the
tools they need, where sortlist is built for them and how, and how a run's
instructions and peak memory are counted.

A run is given as a function run(command) that starts the command (a list)
on the benchmark's input, waits for it and exits the script with a message
when it fails, so that each script keeps its own way of feeding the program.
What a run must write is a Case: the example's input and dialogue, which
stand in tests/example/, or an input a script holds with what it must write
for it. check() holds a run against its case and says what differs, naming
the file, or the script and line, that holds what was expected.

Run as a script, `measure.py NAME TOOL...` does the tool check for NAME, a
script of another language (bench/run_all).
"""
import collections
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

# The example's input and the dialogue the program writes for it, and the
# same for an input whose values equal ones already in the list, named from
# the source tree's root.
EXAMPLE = "tests/example"
EXAMPLE_FILES = (("input.txt", "dialogue.txt"), ("equal_input.txt", "equal_dialogue.txt"))

# A run's input and what it must write for it, each with where it stands: a
# file, or a script and line.
Case = collections.namedtuple("Case", "given given_from expected expected_from")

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


def read_source(path):
    """The bytes of a file of the source tree, named from its root; exits,
    naming it, when it cannot be read."""
    try:
        with open(os.path.join(SOURCE, path), "rb") as source:
            return source.read()
    except OSError as error:
        sys.exit(f"{path}: {error.strerror}")


def examples():
    """The example and the equal-values example, as Cases: each input with
    the dialogue it must give, exit status 0 and nothing on standard error."""
    return [Case(read_source(f"{EXAMPLE}/{given}"), f"{EXAMPLE}/{given}",
                 read_source(f"{EXAMPLE}/{expected}"), f"{EXAMPLE}/{expected}")
            for given, expected in EXAMPLE_FILES]


def where(script, start):
    """"SCRIPT line N": the first line of the script (a path from the source
    tree's root) that begins with `start` behind its indentation, where a
    script holds a fact."""
    with open(os.path.join(SOURCE, script)) as text:
        for number, line in enumerate(text, 1):
            if line.lstrip().startswith(start):
                return f"{script} line {number}"
    sys.exit(f"{script}: no line begins with {start!r}")


def shown_lines(output):
    """The lines of an output, each with its end shown as in cat -A: "$"
    for LF, "^M$" for CR LF, nothing for a last line without one."""
    text = output.decode(errors="backslashreplace")
    return [line.replace("\r", "^M") + ("$" if ended else "")
            for line, ended in ((line.rstrip("\n"), line.endswith("\n"))
                                for line in text.splitlines(keepends=True))]


def first_difference(case, output):
    """The first line at which `output` differs from what the case expects:
    that line of each, the expected one at its file and line, line ends
    shown as $."""
    expected, written = shown_lines(case.expected), shown_lines(output)
    number = next((number for number, (want, got) in
                   enumerate(zip(expected + [None], written + [None]), 1) if want != got), None)
    if number is None:
        return "in bytes that show alike"
    want = expected[number - 1] if number <= len(expected) else "(nothing: it ends before)"
    got = written[number - 1] if number <= len(written) else "(nothing: it ended before)"
    return (f"from line {number}:\n  {case.expected_from} line {number}: {want}\n"
            f"  written, line {number}: {got}")


def check(what, case, returncode, stdout, stderr):
    """None when a run of `what` (the program, named as a failure should
    name it) on the case's input wrote what the case expects, with exit
    status 0 and nothing on standard error; else what differed, naming the
    input and where what was expected stands."""
    problems = []
    if returncode != 0:
        problems.append(f"killed by signal {-returncode}" if returncode < 0
                        else f"exit status {returncode}")
    if stderr:
        problems.append(f"standard error {stderr[:300]!r}")
    if stdout != case.expected:
        problems.append(f"its output is not {case.expected_from}, "
                        + first_difference(case, stdout))
    if not problems:
        return None
    return f"{what}, given {case.given_from}: " + "; ".join(problems)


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
    # Quiet, so that valgrind writes nothing of its own on standard error.
    tool = ["valgrind", "--quiet", "--tool=callgrind", f"--callgrind-out-file={out}"]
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
