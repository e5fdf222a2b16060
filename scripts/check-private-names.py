#!/usr/bin/env python3
"""Lists names private to a source (anonymous namespaces, file-level statics) that two sources
of one library, or of one test binary, both declare.

The sanitizer build compiles each library in batches of sources, and which sources share a
batch changes whenever a file is added, so two private helpers of the same name clash there
sooner or later even when today's batches keep them apart. A test binary's sources are compiled
as one batch. Run from the repository root; exits 1 and prints each clash when there is one.
"""
import argparse
import os
import re
import sys

LIBRARIES = ["engine", "Classes", "realtime", "online"]
# Test folders that are not binaries of their own; the fuzz regression binary also compiles the
# fuzz targets.
TEST_SKIP = ("tests/harness", "tests/data")
TEST_EXTRA = {"tests/fuzz": ["fuzz/targets"]}
# GoogleTest's macros read as declarations of these names.
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P"}

IDENT = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {
    "const", "constexpr", "static", "inline", "volatile", "unsigned", "signed", "long", "short",
    "int", "char", "bool", "float", "double", "void", "auto", "struct", "class", "enum", "union",
    "typename", "template", "extern", "thread_local", "mutable", "std", "operator", "final",
    "override", "noexcept", "return", "explicit", "virtual", "friend", "using", "namespace",
    "typedef", "decltype", "sizeof", "alignas", "nullptr", "true", "false", "this", "static_assert",
}


def strip(text):
    """Source text with comments, string and character literals and preprocessor lines blanked."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
            else:
                out.append(c)
                i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""' if c == '"' else "0")
        elif c == "#" and (i == 0 or text[text.rfind("\n", 0, i) + 1:i].strip() == ""):
            # A preprocessor line, with its continuations.
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    j = n
                    break
                if text[k - 1] == "\\":
                    j = k + 1
                    continue
                j = k
                break
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(statement):
    """The name a file-level declaration or definition introduces, or None."""
    s = " ".join(statement.split())
    m = re.match(r"^(?:template\s*<.*?>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+([A-Za-z_]\w*)", s)
    if m:
        return m.group(1)
    m = re.match(r"^using\s+([A-Za-z_]\w*)\s*=", s)
    if m:
        return m.group(1)
    m = re.match(r"^typedef\b.*?([A-Za-z_]\w*)$", s)
    if m:
        return m.group(1)
    if s.startswith(("using ", "namespace ", "extern ")):
        return None
    # A function: the name before the first parenthesis (not an operator).
    paren = s.find("(")
    assign = s.find("=")
    if paren >= 0 and (assign < 0 or paren < assign):
        head = s[:paren].rstrip()
        if "operator" in head.split()[-1:] or re.search(r"operator\s*\S*$", head):
            return None
        m = re.search(r"([A-Za-z_]\w*)$", head)
        if m and m.group(1) not in KEYWORDS and "::" not in head[-len(m.group(1)) - 2:]:
            return m.group(1)
        return None
    # A variable: the last name before "=", "{", "[" or the end.
    cut = len(s)
    for ch in "={[":
        k = s.find(ch)
        if 0 <= k < cut:
            cut = k
    head = s[:cut].rstrip()
    m = re.search(r"([A-Za-z_]\w*)$", head)
    if m and m.group(1) not in KEYWORDS and len(head.split()) >= 2:
        return m.group(1)
    return None


def private_names(path):
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    names = []
    stack = []  # "anon", "ns" or "other"
    start = 0
    i, n = 0, len(text)

    def at_file_level():
        return all(k != "other" for k in stack)

    def take(statement):
        if not at_file_level():
            return
        s = statement.strip()
        private = "anon" in stack or re.match(r"^(?:inline\s+|constexpr\s+|const\s+)*static\b", s)
        if not private:
            return
        name = declared_name(re.sub(r"^(?:static|inline|constexpr)\s+", "", s))
        if name:
            # Two aliases of one type under one name are one declaration, even in one batch.
            alias = re.match(r"^(typedef|using)\b", s)
            names.append((name, " ".join(s.split()) if alias else None))

    while i < n:
        c = text[i]
        if c == "{":
            statement = text[start:i]
            m = re.search(r"(?:^|[;}\s])namespace\s*([A-Za-z_][\w:]*)?\s*$", statement)
            if m and at_file_level():
                stack.append("ns" if m.group(1) else "anon")
            else:
                take(statement)
                stack.append("other")
            start = i + 1
        elif c == "}":
            if stack:
                stack.pop()
            start = i + 1
        elif c == ";":
            take(text[start:i])
            start = i + 1
        i += 1
    return names


def sources(root, folder, recursive):
    """The C and C++ sources below (or, not recursive, in) folder, relative to root."""
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        for f in sorted(files):
            if f.endswith((".cpp", ".c")):
                yield os.path.relpath(os.path.join(dirpath, f), root)
        if not recursive:
            dirs.clear()


def groups(root):
    """(name, sources) of every library and every test binary."""
    for lib in LIBRARIES:
        yield lib, list(sources(root, lib, True))
    for dirpath, _, files in sorted(os.walk(os.path.join(root, "tests"))):
        folder = os.path.relpath(dirpath, root)
        if folder.startswith(TEST_SKIP) or not any(f.endswith(".cpp") for f in files):
            continue
        srcs = list(sources(root, folder, False))
        for extra in TEST_EXTRA.get(folder, []):
            srcs += sources(root, extra, False)
        yield folder, srcs


def main():
    root = os.getcwd()
    clashes = []
    for group, paths_of_group in groups(root):
        seen = {}
        for path in paths_of_group:
            for name, alias in set(private_names(path)):
                if name in TEST_MACROS:
                    continue
                seen.setdefault(name, []).append((path, alias))
        for name, entries in sorted(seen.items()):
            paths = sorted({path for path, _ in entries})
            aliases = {alias for _, alias in entries}
            if len(paths) > 1 and not (len(aliases) == 1 and None not in aliases):
                clashes.append((group, name, paths))
    for group, name, paths in clashes:
        print(f"{group}: private name '{name}' in {', '.join(paths)}")
    if clashes:
        print(f"{len(clashes)} private name(s) declared by more than one source of a library or test binary: "
              "the batched build can put them in one translation unit; rename all but one, or share one helper")
        return 1
    return 0


if __name__ == "__main__":
    argparse.ArgumentParser(prog="check-private-names.py", description=__doc__.split("\n\n")[0].replace("\n", " "),
                            epilog="Run from the repository root; exit code 1 when a name clashes.").parse_args()
    sys.exit(main())
