"""Checks that the guides name only what exists: every command of ours they show, every
option they give it, and every file of the source tree they point to.

The guides are README.md and docs/*.md. Commands and options are read from code spans and
the lines of code blocks; an option given to one of our programs must be one its --help
lists (a script's or a bench program's must appear in its source), an option on its own
must be one of some program of ours, and a path into the tree or a link must exist.

Usage: docs_check.py SOURCE_DIR PROGRAM...   (nukaporu, nukaporu-web and the tools with --help)
"""

import glob
import os
import re
import shlex
import subprocess
import sys

SOURCE, PROGRAMS = sys.argv[1], sys.argv[2:]

# Options of other people's programs that the guides mention on their own.
FOREIGN_OPTIONS = {
    "--benchmark_filter": "Google Benchmark",
    "--no-install-recommends": "apt",
}
# The folders of the tree a guide may point into, and the library folders named without src/.
TREE_PREFIXES = ("src/", "tests/", "scripts/", "bench/", "data/", "cmake/", "tools/", "docs/",
                 ".ci/")
LIBRARY_PREFIXES = ("core/", "sheet/", "app/", "web/", "cli/")
TREE_FILES = {"LICENSE", "README.md", ".clang-format", "CMakeLists.txt"}
# Whatever runs a command line without being it.
WRAPPERS = {"sudo", "time", "exec", "env", "xvfb-run"}

problems = []


def help_options(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([program, "--help"], capture_output=True, text=True, env=env,
                         timeout=120)
    options = set(re.findall(r"(?<![\w-])(--?[A-Za-z][\w-]*)", out.stdout))
    if "--help" not in options:
        sys.exit(f"{program} --help printed no options:\n{out.stdout}{out.stderr}")
    return options


OPTIONS = {os.path.basename(program): help_options(program) for program in PROGRAMS}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def is_build_folder(path):
    return os.path.basename(path).startswith("build") or os.path.exists(
        os.path.join(path, "CMakeCache.txt"))


def tree_files(top):
    """The files under top that belong to the tree: no symbolic link is followed or read (one
    to a folder above would walk without end), and build folders and hidden folders (.git)
    are left out, whatever they hold."""
    found = []
    for folder, subfolders, files in os.walk(top):
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and not os.path.islink(os.path.join(folder, d))
            and not is_build_folder(os.path.join(folder, d)))
        found += [os.path.join(folder, f) for f in sorted(files)
                  if not os.path.islink(os.path.join(folder, f))]
    return found


def cmake_text():
    files = [f for f in tree_files(SOURCE) if os.path.basename(f) == "CMakeLists.txt"]
    files += [f for f in tree_files(os.path.join(SOURCE, "cmake")) if f.endswith(".cmake")]
    return "\n".join(read(f) for f in files)


CMAKE = cmake_text()
TARGETS = set(re.findall(r"add_(?:executable|library)\(\s*([\w.-]+)", CMAKE))


def source_of(target):
    """The source file a bench program or tool of ours is built from."""
    for folder in ("bench", "tools"):
        path = os.path.join(SOURCE, folder, target + ".cpp")
        if os.path.exists(path):
            return path
    return None


def in_tree(path):
    """The file or folder of the tree a guide's path names, or None."""
    path = path.rstrip("/.,:")
    full = os.path.join(SOURCE, path)
    if os.path.exists(full):
        return full
    # "core/commandlineoptions" names a header and its source; a pattern names its matches.
    found = sorted(glob.glob(full if any(c in path for c in "*?") else full + ".*"))
    return found[0] if found else None


def exists_in_tree(path):
    return in_tree(path) is not None


def source_text(path):
    found = in_tree(path)
    return read(found) if found and os.path.isfile(found) else ""


def check_path(where, token):
    token = token.strip("'\"()")
    if token.startswith(LIBRARY_PREFIXES):
        token = "src/" + token
    if token.startswith(TREE_PREFIXES) or token in TREE_FILES:
        if not exists_in_tree(token):
            problems.append(f"{where}: names {token}, which the source tree does not have")


def check_options(where, program, options, allowed=None, text=None):
    for option in options:
        name = option.split("=", 1)[0]
        if allowed is not None and name in allowed:
            continue
        if text is not None and re.search(re.escape(name) + r"(?![\w-])", text):
            continue
        problems.append(f"{where}: {program} has no option {name}")


def words(line):
    try:
        return shlex.split(line, comments=False, posix=True)
    except ValueError:
        return line.split()


def check_command(where, tokens):
    for token in tokens:
        check_path(where, token)
    while tokens and (tokens[0] in WRAPPERS or re.match(r"^[A-Z_]+=", tokens[0])):
        tokens = tokens[1:]
    if not tokens:
        return
    program, args = tokens[0], tokens[1:]
    options = [a for a in args if re.match(r"^--?[A-Za-z]", a)]
    name = os.path.basename(program)
    if name in ("bash", "sh", "python3") and args and not args[0].startswith("-"):
        script = args[0]
        if exists_in_tree(script):
            check_options(where, script, options, text=source_text(script))
        else:
            problems.append(f"{where}: runs {script}, which the source tree does not have")
        return
    if program.startswith(("scripts/", "tests/")) and exists_in_tree(program):
        check_options(where, program, options, text=source_text(program))
        return
    if name.endswith(".exe"):
        name = name[: -len(".exe")]
    if name in OPTIONS:
        check_options(where, name, options, allowed=OPTIONS[name])
        return
    if program.endswith("/"):
        return  # a folder named, not a program run
    if "/" in program and program.startswith("build"):
        if name not in TARGETS:
            problems.append(f"{where}: runs {program}, but the build makes no {name}")
            return
    if name in TARGETS and source_of(name):
        check_options(where, name, options, text=read(source_of(name)))
    # Anything else (cmake, ctest, apt, systemctl ...) is someone else's program.


def check_lone_options(where, tokens):
    known = set().union(*OPTIONS.values())
    for option in tokens:
        if not re.match(r"^--?[A-Za-z]", option):
            continue
        name = option.split("=", 1)[0]
        if name.startswith("-D"):
            variable = name[2:]
            if not re.search(r"\b" + re.escape(variable) + r"\b", CMAKE) and not \
                    variable.startswith("CMAKE_") and variable != "BUILD_TESTING":
                problems.append(f"{where}: no CMake setting {variable}")
        elif name not in known and name not in FOREIGN_OPTIONS and not any(
                re.search(re.escape(name) + r"(?![\w-])", read(s))
                for s in glob.glob(os.path.join(SOURCE, "scripts", "*.sh"))):
            problems.append(f"{where}: {name} is an option of no program of ours")


def check_snippet(where, snippet):
    snippet = re.sub(r"(^|\s)#.*$", "", snippet).strip()
    if not snippet:
        return
    for part in re.split(r"&&|\|\||[|;()]", snippet):
        tokens = words(part.strip())
        if not tokens:
            continue
        if tokens[0].startswith("-"):
            check_lone_options(where, tokens)
            for token in tokens:
                check_path(where, token)
        else:
            check_command(where, tokens)


def check_prose(path, where, text):
    """A paragraph: its code spans (which may run over a line's end) and its links."""
    for span in re.findall(r"`([^`]+)`", text):
        check_snippet(where, span.replace("\n", " "))
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            continue
        target = target.split("#", 1)[0]
        if not os.path.exists(os.path.join(os.path.dirname(path), target)):
            problems.append(f"{where}: links to {target}, which is not there")


def check_guide(path):
    relative = os.path.relpath(path, SOURCE)
    in_block = False
    paragraph, start = [], 0
    for number, line in enumerate(read(path).splitlines() + [""], 1):
        if in_block and not line.lstrip().startswith("```"):
            check_snippet(f"{relative}:{number}", line)
            continue
        if line.lstrip().startswith("```") or not line.strip():
            if paragraph:
                check_prose(path, f"{relative}:{start}", "\n".join(paragraph))
                paragraph = []
            if line.lstrip().startswith("```"):
                in_block = not in_block
            continue
        if not paragraph:
            start = number
        paragraph.append(line)


def kind_count():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    nukaporu = next(p for p in PROGRAMS if os.path.basename(p) == "nukaporu")
    out = subprocess.run([nukaporu, "--list-kinds"], capture_output=True, text=True, env=env,
                         timeout=120)
    # The kinds' lines start with their year; the 百ます grids listed after them are no kinds.
    return len([line for line in out.stdout.splitlines() if line.split("\t")[0].isdigit()])


# "68 kinds" in a guide is the program's count (the benchmarks' tables keep the count they
# measured).
KINDS = kind_count()


def check_kind_count(path):
    if os.path.basename(path) == "benchmarks.md":
        return
    for number, line in enumerate(read(path).splitlines(), 1):
        for said in re.findall(r"(?<![\d.])(\d+) (?:kinds\b|種類の問題)", line):
            if int(said) != KINDS and int(said) > 9:
                problems.append(f"{os.path.relpath(path, SOURCE)}:{number}: says {said} kinds, "
                                f"nukaporu --list-kinds lists {KINDS}")


guides = [os.path.join(SOURCE, "README.md")] + sorted(glob.glob(os.path.join(SOURCE, "docs",
                                                                             "*.md")))
for guide in guides:
    check_guide(guide)
    check_kind_count(guide)
# Every picture of the guides is one the screenshot script makes, so that it stays true.
maker = read(os.path.join(SOURCE, "scripts", "screenshots.sh"))
for picture in sorted(glob.glob(os.path.join(SOURCE, "docs", "screenshots", "*.png"))):
    name = os.path.splitext(os.path.basename(picture))[0]
    made = re.search(r"(?<![\w-])" + re.escape(name) + r"(?![\w-])", maker)
    paired = name.rsplit("-", 1)
    if not made and not (len(paired) == 2 and paired[1] in ("line", "columns") and re.search(
            r"^" + re.escape(paired[0]) + r" \d", maker, re.M)):
        problems.append(f"docs/screenshots/{name}.png is not made by scripts/screenshots.sh")
if problems:
    print("\n".join(problems))
    sys.exit(1)
print(f"docs_check: {len(guides)} guides name only what exists")
