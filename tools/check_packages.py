#!/usr/bin/python3
"""Checks that a build reads, links and runs only files of the packages tools/setup.sh installs.

A header, library or program of a package that is merely present on this machine builds and
passes here and fails on a fresh one. For each build tree given this reads
  - the headers of every object (ninja's own record, ninja -t deps),
  - the CMake files the configuration read (the inputs of build.ninja),
  - the programs of every build command and the libraries of every link command,
  - the shared libraries the built executables and modules load (ldd),
and adds the programs the tests start. Each system file must belong to a package listed in
tools/packages/*.txt, to one of their dependencies (recursively; recommends do not count), or
to an essential package. It fails naming each other file and its package.

Usage: check_packages.py [--lists FILE...] --tree DIR [--tree DIR...]
A tree that has not been built (no build.ninja) is skipped.
"""
import argparse
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DPKG_INFO = "/var/lib/dpkg/info"
# Files below these belong to the system; everything else is the project's (sources, build
# trees, the SQLCipher amalgamation in the cache folder).
SYSTEM_PREFIXES = ("/usr/", "/lib", "/bin/", "/sbin/", "/etc/", "/opt/")
# Programs the tests and their scripts start by name (tests/, host/win32/wine/, tests/fuzz/).
TEST_PROGRAMS = [
    "sh", "bash", "setsid", "timeout",
    "dbus-run-session", "gnome-keyring-daemon",
    "openssl", "pdftotext", "pdfinfo",
    "Xvfb", "wine", "wineserver", "wineboot",
    "cmake", "ninja", "clang++",
]
SHOWN = 3
SHELL_WORDS = {":", "cd", "exit", "true", "false", "test", "[", "export", "set", "exec", "env"}


def run(args, check=True):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check and result.returncode != 0:
        sys.exit(f"check_packages: {' '.join(args[:3])} failed: {result.stderr.strip()}")
    return result.stdout


def listed_packages(lists):
    names = []
    for path in lists:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    names.append(line)
    return sorted(set(names))


def closure(names):
    """The listed packages with everything they depend on, and the essential packages."""
    essential = [line.split()[0] for line in
                 run(["dpkg-query", "-W", "-f", "${Package} ${Essential}\n"]).splitlines()
                 if line.endswith(" yes")]
    out = run(["apt-cache", "depends", "--recurse", "--installed", "--no-recommends",
               "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
               "--no-enhances"] + names + essential, check=False)
    return {line.strip().split(":")[0] for line in out.splitlines()
            if line and not line[0].isspace()}


def package_files(packages):
    files = set()
    for path in glob.glob(os.path.join(DPKG_INFO, "*.list")):
        name = os.path.basename(path)[:-len(".list")].split(":")[0]
        if name in packages:
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                files.update(line.rstrip("\n") for line in f)
    return files


def usr_merged(path):
    """The same file under the other half of the /usr merge."""
    for short in ("/bin/", "/sbin/", "/lib/", "/lib32/", "/lib64/", "/libx32/"):
        if path.startswith(short):
            return "/usr" + path
        if path.startswith("/usr" + short):
            return path[len("/usr"):]
    return None


def spellings(path):
    """The names under which a package may list this file: as given, without .. parts, with
    its folder resolved, fully resolved (alternatives, symlinks), each on both sides of /usr."""
    names = [path, os.path.normpath(path),
             os.path.join(os.path.realpath(os.path.dirname(path)), os.path.basename(path)),
             os.path.realpath(path)]
    names += [m for m in map(usr_merged, names) if m]
    return list(dict.fromkeys(names))


def is_system(path):
    return os.path.isabs(path) and path.startswith(SYSTEM_PREFIXES)


def ninja(tree, *tool):
    return run(["ninja", "-C", tree, "-t", *tool])


def headers(tree):
    return {line.strip() for line in ninja(tree, "deps").splitlines()
            if line.startswith("    /")}


def configure_inputs(tree):
    return {line.strip().lstrip("| ").strip() for line in ninja(tree, "query", "build.ninja").splitlines()
            if line.startswith("    ")}


def launchers(tree):
    """Compiler launchers come from the developer's environment (a cache), not from the project."""
    found = set()
    try:
        with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                m = re.match(r"CMAKE_\w+_(?:COMPILER|LINKER)_LAUNCHER(?::\w+)?=(.+)", line.strip())
                if m:
                    found.update(shlex.split(m.group(1).replace(";", " ")))
    except FileNotFoundError:
        pass
    return found


search_dirs_cache = {}


def compiler_search_dirs(compiler):
    if compiler not in search_dirs_cache:
        out = run([compiler, "-print-search-dirs"], check=False)
        dirs = []
        for line in out.splitlines():
            if line.startswith("libraries: ="):
                dirs = [os.path.normpath(d) for d in line[len("libraries: ="):].split(":") if d]
        search_dirs_cache[compiler] = dirs
    return search_dirs_cache[compiler]


def find_library(name, dirs, static):
    if name.startswith(":"):
        candidates = [name[1:]]
    else:
        shared = [f"lib{name}.so", f"lib{name}.dll.a", f"{name}.dll.a"]
        archive = [f"lib{name}.a", f"{name}.lib", f"lib{name}.lib"]
        candidates = archive + shared if static else shared + archive
    for d in dirs:
        for c in candidates:
            path = os.path.join(d, c)
            if os.path.exists(path):
                return path
    return None


def commands(tree):
    """Programs run by the build commands, the libraries of the link commands and their outputs."""
    programs, libraries, outputs, unresolved = set(), set(), set(), set()
    skip = launchers(tree)
    for command in ninja(tree, "commands").splitlines():
        for segment in re.split(r"&&|\|\||;|\|", command):
            words = segment.split()
            while words and (re.match(r"^\w+=", words[0]) or words[0] in skip):
                words = words[1:]
            if words and words[0] not in SHELL_WORDS:
                programs.add(words[0].strip("\"'"))
            if len(words) < 2 or " -o " not in segment or " -c " in segment:
                continue
            if not re.search(r"(^|/)(c\+\+|g\+\+|gcc|cc|clang\+\+|clang|[\w-]*-g\+\+[\w-]*)$", words[0]):
                continue
            args = shlex.split(segment)
            args = args[args.index(words[0]):]
            lib_dirs = [a[2:] for a in args if a.startswith("-L") and len(a) > 2]
            dirs = [os.path.join(tree, d) for d in lib_dirs] + compiler_search_dirs(args[0])
            static = "-static" in args
            for i, a in enumerate(args):
                if a == "-o" and i + 1 < len(args):
                    outputs.add(os.path.join(tree, args[i + 1]))
                elif a.startswith("-l") and len(a) > 2:
                    path = find_library(a[2:], dirs, static)
                    if path:
                        libraries.add(path)
                    else:
                        unresolved.add(a)
                elif os.path.isabs(a) and re.search(r"\.(so(\.[\d.]+)?|a|o)$", a):
                    libraries.add(a)
    resolved = set()
    for p in programs:
        found = p if os.path.isabs(p) else shutil.which(p)
        if found:
            resolved.add(found)
    return resolved, libraries, outputs, unresolved


def loaded_libraries(files):
    elf = []
    for path in sorted(files):
        try:
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    elf.append(path)
        except OSError:
            pass
    if not elf:
        return set()
    out = run(["ldd"] + elf, check=False)
    return {m.group(1) for m in re.finditer(r"=> (/\S+) \(0x", out)} | \
        {m.group(1) for m in re.finditer(r"^\s+(/\S+) \(0x", out, re.M)}


def owners(paths):
    """dpkg's owner of each path (of the first of its spellings that one owns), or None."""
    names = {path: spellings(path) for path in paths}
    every = sorted({n for ns in names.values() for n in ns})
    owned = {}
    if every:
        out = subprocess.run(["dpkg", "-S"] + every, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True).stdout
        for line in out.splitlines():
            if line.startswith("diversion "):
                continue
            pkgs, _, name = line.partition(": ")
            owned[name.strip()] = ", ".join(p.strip().split(":")[0] for p in pkgs.split(","))
    return {path: next((owned[n] for n in ns if n in owned), None) for path, ns in names.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lists", nargs="+", default=sorted(glob.glob(os.path.join(HERE, "packages", "*.txt"))))
    parser.add_argument("--tree", action="append", default=[], required=True)
    options = parser.parse_args()

    packages = closure(listed_packages(options.lists))
    known = package_files(packages)

    found = {}  # system file -> what reached it
    problems = []

    def add(paths, kind):
        for p in paths:
            if is_system(p):
                found.setdefault(p, kind)

    trees = [t for t in options.tree if os.path.exists(os.path.join(t, "build.ninja"))]
    for tree in options.tree:
        if tree not in trees:
            print(f"{tree}: not built, skipped")
    for tree in trees:
        add(headers(tree), "header")
        add(configure_inputs(tree), "CMake file")
        programs, libraries, outputs, unresolved = commands(tree)
        add(programs, "build program")
        add(libraries, "linked library")
        add(loaded_libraries(outputs), "loaded library")
        problems += [f"{tree}: the linker finds no {flag}" for flag in sorted(unresolved)]
    for name in TEST_PROGRAMS:
        path = shutil.which(name)
        if path:
            add([path], "test program")
        else:
            problems.append(f"{name}: a program the tests start, not installed")

    # A few files of each package are enough to find it; the count says how many there are.
    kinds = ["header", "CMake file", "linked library", "loaded library", "build program", "test program"]
    outside = sorted((p for p in found if not any(s in known for s in spellings(p))),
                     key=lambda p: (kinds.index(found[p]), p))
    by_package = {}
    for path, owner in owners(outside).items():
        by_package.setdefault(owner, []).append(path)
    for owner, paths in sorted(by_package.items(), key=lambda item: item[0] or ""):
        what = f"package {owner}, which tools/packages/ does not install" if owner else "no Debian package"
        problems += [f"{path}: {found[path]} of {what}" for path in paths[:SHOWN]]
        if len(paths) > SHOWN:
            problems.append(f"... and {len(paths) - SHOWN} more files of {what}")

    print(f"{len(found)} system files used by {len(trees)} build tree(s) and the tests, "
          f"{len(packages)} packages installed by the setup")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
