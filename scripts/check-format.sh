#!/usr/bin/env bash
# Fails when a line changed since the written style was introduced (the commit that added
# .clang-format) differs from what clang-format makes of it; untouched older code is never
# reformatted. Usage: check-format.sh [BASE]. This is `git clang-format --diff BASE HEAD`
# with rename detection, so a moved file is checked only on the lines that changed.
# clang-format versions lay lines out differently: with another version than the one the
# style was written for, the check is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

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

base=${1:-$(git log --diff-filter=A --format=%H -1 -- .clang-format)}
if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "check-format: no base commit in this checkout's history; skipped"
  exit 0
fi

# "path first:last" for every added or changed line range of a C/C++ file, base to HEAD.
ranges=$(git diff -M -U0 --no-color --diff-filter=AMR "$base" HEAD -- \
    '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' |
  awk '/^\+\+\+ b\// { file = substr($0, 7); next }
       /^@@/ { split($3, a, ","); first = substr(a[1], 2); n = (a[2] == "" ? 1 : a[2]);
               if (n > 0) print file, first ":" first + n - 1 }')

failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for file in $(echo "$ranges" | awk 'NF { print $1 }' | sort -u); do
  lines=()
  while read -r f r; do
    [ "$f" = "$file" ] && lines+=(--lines="$r")
  done <<< "$ranges"
  git show "HEAD:$file" > "$tmp/before"
  clang-format --assume-filename="$file" "${lines[@]}" < "$tmp/before" > "$tmp/after"
  if ! diff -u --label "a/$file" --label "b/$file" "$tmp/before" "$tmp/after"; then
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "check-format: the lines above differ from the written style (fix: git clang-format ${base:0:10})"
  exit 1
fi
echo "check-format: lines changed since ${base:0:10} are formatted"
