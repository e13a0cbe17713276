#!/usr/bin/env python3
"""The project's lint: clang-tidy over every translation unit and the
clang-format check over every source file we write.

  lint.py tidy --build DIR [--jobs N] [--budget SECONDS]
  lint.py format-check
  lint.py format

clang-tidy is slow (a test file with its test framework takes seconds), so a
translation unit found clean is remembered under a key made of everything that
can change the answer: the tool's version, .clang-tidy, the compile command
and the contents of the file and of every header it included (taken from the
build's dependency records, so `tidy` wants a finished build). The memory
lives outside the checkout (GLIMMORA_LINT_CACHE, default
~/.cache/glimmora-lint) so a fresh clone on the same machine starts warm.
Units still unchecked when the time budget runs out are named and left for
the next run; a finding always fails the run.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Our own code; everything else (system and package headers) is not linted.
SOURCE_DIRS = ("game", "engine", "hosts", "tests", "tools", "bench", "fuzz")
SOURCE_SUFFIXES = (".cpp", ".h")
TIDY = "clang-tidy-14"
FORMAT = "clang-format-14"


def own_sources():
    """Every C++ file of ours that git knows about, sorted."""
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--", *SOURCE_DIRS],
                            check=True, capture_output=True, text=True).stdout
    return sorted(f for f in listed.split("\0") if f.endswith(SOURCE_SUFFIXES))


def is_own(path):
    rel = os.path.relpath(path, ROOT)
    return rel.split(os.sep, 1)[0] in SOURCE_DIRS and rel.endswith(SOURCE_SUFFIXES)


# --- format ---

def run_format(check):
    files = own_sources()
    args = [FORMAT, "--dry-run", "--Werror"] if check else [FORMAT, "-i"]
    batches = [files[i:i + 40] for i in range(0, len(files), 40)]
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for result in pool.map(lambda batch: subprocess.run(args + batch, cwd=ROOT, capture_output=True,
                                                            text=True), batches):
            if result.returncode != 0:
                failed = True
                sys.stdout.write(result.stdout + result.stderr)
    if check:
        print(f"format: {len(files)} files, {'differences found (make format fixes them)' if failed else 'clean'}")
    return 1 if failed else 0


# --- tidy ---

def output_of(command):
    words = shlex.split(command)
    return words[words.index("-o") + 1] if "-o" in words else None


def dependencies(build):
    """Object file (as the build names it) -> the files it was compiled from."""
    try:
        text = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True,
                              text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}  # not a Ninja build: nothing is remembered, every unit is checked
    deps, current = {}, None
    for line in text.splitlines():
        if line and not line[0].isspace():
            target, _, state = line.partition(":")
            current = None if "STALE" in state else target
            if current is not None:
                deps[current] = []
        elif line.strip() and current is not None:
            deps[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def last_touched():
    """Our file -> the time of the latest of the last 1000 commits that changed it."""
    log = subprocess.run(["git", "-C", ROOT, "log", "-n", "1000", "--format=@%ct", "--name-only", "--", *SOURCE_DIRS],
                         capture_output=True, text=True).stdout
    touched, when = {}, 0
    for line in log.splitlines():
        if line.startswith("@"):
            when = int(line[1:])
        elif line:
            touched.setdefault(line, when)
    return touched


class Hasher:
    def __init__(self):
        self.known = {}

    def file(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.sha256(f.read()).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def unit_key(entry, files, hasher, salt):
    h = hashlib.sha256(salt.encode())
    h.update(entry["directory"].encode() + b"\0" + entry["command"].encode() + b"\0")
    for path in sorted(set(files)):
        h.update(path.encode() + b"\0" + hasher.file(path).encode() + b"\0")
    return h.hexdigest()


def run_tidy(build, jobs, budget, cache):
    build = os.path.abspath(build)
    with open(os.path.join(build, "compile_commands.json")) as f:
        database = json.load(f)
    # One command per file: a file built into several targets is linted once.
    units, seen = [], set()
    for entry in database:
        if entry["file"] not in seen and is_own(entry["file"]):
            seen.add(entry["file"])
            units.append(entry)
    lint_dir = os.path.join(build, "lint")
    os.makedirs(lint_dir, exist_ok=True)
    with open(os.path.join(lint_dir, "compile_commands.json"), "w") as f:
        json.dump(units, f, indent=1)

    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy")) as f:
        # Its comments do not change an answer; its checks and options do.
        salt = version + "".join(line for line in f if not line.lstrip().startswith("#"))
    deps = dependencies(build)
    hasher = Hasher()
    os.makedirs(cache, exist_ok=True)
    timings_path = os.path.join(cache, "timings.json")
    try:
        with open(timings_path) as f:
            timings = json.load(f)
    except (OSError, ValueError):
        timings = {}

    todo, remembered, objects = [], 0, {}
    for entry in units:
        obj = objects[entry["file"]] = output_of(entry["command"])
        files = deps.get(obj) if obj else None
        key = unit_key(entry, files, hasher, salt) if files else None
        if key and os.path.exists(os.path.join(cache, key)):
            remembered += 1
        else:
            todo.append((entry["file"], key))
    # Newest code first, so a run cut short by the budget has looked at what
    # was just written: a unit's age is that of the latest commit touching it
    # or one of our headers it includes. Among equals, the longest first.
    touched = last_touched()
    def newest(unit):
        path, _ = unit
        files = [path] + [f for f in deps.get(objects[path], []) if is_own(f)]
        return max(touched.get(os.path.relpath(f, ROOT), 0) for f in files)
    todo.sort(key=lambda unit: (-newest(unit), -timings.get(os.path.relpath(unit[0], ROOT), 0)))

    started = time.monotonic()
    findings, left = {}, []

    def lint(unit):
        path, key = unit
        if time.monotonic() - started > budget:
            left.append(path)
            return
        begun = time.monotonic()
        result = subprocess.run([TIDY, "-p", lint_dir, "--quiet", "--warnings-as-errors=*", path],
                                cwd=ROOT, capture_output=True, text=True)
        timings[os.path.relpath(path, ROOT)] = round(time.monotonic() - begun, 2)
        if result.returncode == 0:
            if key:
                open(os.path.join(cache, key), "w").close()
        else:
            findings[path] = result.stdout + result.stderr

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(lint, todo))
    # Several checkouts may share the memory: the file is replaced whole.
    with open(f"{timings_path}.{os.getpid()}", "w") as f:
        json.dump(timings, f, indent=0, sort_keys=True)
    os.replace(f"{timings_path}.{os.getpid()}", timings_path)

    # A header's finding shows in every unit that includes it: each is told once.
    told = set()
    for path in sorted(findings):
        for block in re.split(r"\n(?=\S)", findings[path].strip()):
            if block.startswith(("Suppressed", "Use -header-filter", "Error while processing")):
                continue
            if re.search(r"\d+ (warnings?|errors?) generated", block) or block in told:
                continue
            told.add(block)
            print(block)
    checked = len(todo) - len(left)
    print(f"tidy: {len(units)} translation units: {remembered} clean before, {checked} checked now "
          f"in {time.monotonic() - started:.0f} s, {len(findings)} with findings")
    if left:
        names = sorted(os.path.relpath(path, ROOT) for path in left)
        more = f" and {len(names) - 20} more" if len(names) > 20 else ""
        print(f"tidy: the {budget:.0f} s budget ran out; {len(left)} units are left for the next run: "
              f"{', '.join(names[:20])}{more}")
    return 1 if findings else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["tidy", "format-check", "format"])
    parser.add_argument("--build", default="build", help="the build folder with compile_commands.json")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--budget", type=float, default=240, help="seconds after which no unit is started")
    parser.add_argument("--cache", default=os.environ.get("GLIMMORA_LINT_CACHE",
                                                          os.path.expanduser("~/.cache/glimmora-lint")))
    args = parser.parse_args()
    if args.what == "tidy":
        return run_tidy(args.build, args.jobs, args.budget, args.cache)
    return run_format(check=args.what == "format-check")


if __name__ == "__main__":
    sys.exit(main())
