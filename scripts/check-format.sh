#!/usr/bin/env bash
# Fails when a line changed since the written style was introduced (the commit that added
# .clang-format) differs from what clang-format makes of it; untouched older code is never
# reformatted. Usage: check-format.sh [BASE]. This is `git clang-format --diff BASE HEAD`
# with rename detection, so a moved file is checked only on the lines that changed. It reads
# HEAD's files, not the working tree.
# clang-format versions lay lines out differently: with another version than the one the
# style was written for, the check is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: check-format.sh [-h | --help] [BASE]"
  echo "Checks the C/C++ lines changed from BASE to HEAD against the written style (clang-format 14);"
  echo "BASE defaults to the commit that added .clang-format."
}
case "$#:${1:-}" in
  0: | 1:[!-]*) ;;
  1:-h | 1:--help) usage; exit 0 ;;
  *) echo "check-format: unknown argument '$*'" >&2; usage >&2; exit 2 ;;
esac
# A base given by name must be a commit; the default one may be missing from a shallow clone.
if [ $# -eq 1 ] && ! git cat-file -e "$1^{commit}" 2>/dev/null; then
  echo "check-format: '$1' is no commit of this checkout" >&2
  usage >&2
  exit 2
fi

want=14
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed; skipped"
  exit 0
fi
have=$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [ "$have" != "$want" ]; then
  echo "check-format: clang-format $have is not $want, for which the style is written; skipped"
  exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

base=${1:-$(git log --diff-filter=A --format=%H -1 -- .clang-format)}
if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "check-format: no base commit in this checkout's history; skipped"
  exit 0
fi

# HEAD's copy of every changed C/C++ file, base to HEAD, with the style files of their folders.
git diff -M --name-only --diff-filter=AMR "$base" HEAD -- \
    '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' > "$tmp/changed"
mkdir "$tmp/tree"
if [ -s "$tmp/changed" ]; then
  { git ls-files -- .clang-format "*/.clang-format"; cat "$tmp/changed"; } | xargs git archive HEAD | tar -x -C "$tmp/tree"
fi

# A file added since the base is checked whole; starting clang-format costs more than
# formatting a file, so these go many to a call.
git diff --name-only --diff-filter=A "$base" HEAD -- \
    '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' > "$tmp/added"
(cd "$tmp/tree" && xargs -r -n 40 -P "$(nproc)" clang-format --dry-run --Werror < "$tmp/added" \
  2> "$tmp/added.log") || true
for file in $(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' "$tmp/added.log" | sort -u); do
  (cd "$tmp/tree" && clang-format "$file" | diff -u --label "a/$file" --label "b/$file" "$file" -) || true
  echo "$file" >> "$tmp/failed"
done
if [ ! -e "$tmp/failed" ] && grep -q . "$tmp/added.log"; then
  cat "$tmp/added.log"
  touch "$tmp/failed"
fi

# Every other changed file, on its changed line ranges only: the path, then a
# --lines=first:last for each added or changed range of it.
git diff -M -U0 --no-color --diff-filter=MR "$base" HEAD -- \
    '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' |
  awk '/^\+\+\+ b\// { if (file != "" && args != "") print file args; file = substr($0, 7); args = ""; next }
       /^@@/ { split($3, a, ","); first = substr(a[1], 2); n = (a[2] == "" ? 1 : a[2]);
               if (n > 0) args = args " --lines=" first ":" first + n - 1 }
       END { if (file != "" && args != "") print file args }' > "$tmp/ranges"
check_one() {
  local file=$1; shift
  clang-format "$@" "$file" | diff -u --label "a/$file" --label "b/$file" "$file" - || echo "$file" >> "$tmp/failed"
}
export -f check_one
export tmp
(cd "$tmp/tree" && xargs -r -P "$(nproc)" -L 1 bash -c 'check_one "$@"' _ < "$tmp/ranges")

if [ -e "$tmp/failed" ]; then
  # Named files only: given no files, git clang-format also lays out every other file changed
  # since the base, the pack's JSON and files only moved included.
  echo "check-format: the lines above differ from the written style (fix:" \
    "git clang-format ${base:0:10} -- $(sort -u "$tmp/failed" | tr '\n' ' '))"
  exit 1
fi
echo "check-format: lines changed since ${base:0:10} are formatted"
