#!/usr/bin/env bash
# Checks the tracked C++ sources against .clang-format and runs clang-tidy
# (.clang-tidy) over the translation units of the compile database under
# src/, apps/, backend/ and bench/, both in parallel; the tests get the format
# check only (a test file costs clang-tidy as much as a source file; the
# tests were a quarter of its time). Exits non-zero on any finding.
# clang-tidy cannot read gcc's precompiled headers, so it works from a
# compile database of its own, configured (never built) without them.
# Usage: scripts/lint.sh [lint-database-dir, default build-lint]
set -euo pipefail
cd "$(dirname "$0")/.."
LINT_DIR=${1:-build-lint}
JOBS=${LINT_JOBS:-$(nproc)}
start=$(date +%s)
status=0
python3 scripts/check-layers.py || status=1

# Formatting: every tracked C++ file, a batch per job.
echo "clang-format: checking tracked sources"
if ! git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' |
  xargs -0 -r -n 40 -P "$JOBS" clang-format --dry-run --Werror; then
  echo "clang-format: files differ from the house style (clang-format -i FILE)" >&2
  status=1
fi

# Configured every time (seconds), so that new files are in it.
cmake -S . -B "$LINT_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null

runner=""
for candidate in run-clang-tidy run-clang-tidy-14 /usr/lib/llvm-14/share/clang/run-clang-tidy.py; do
  if command -v "$candidate" >/dev/null 2>&1; then
    runner=$candidate
    break
  fi
done
if [ -z "$runner" ]; then
  echo "clang-tidy: run-clang-tidy not found (install clang-tidy)" >&2
  exit 2
fi

# The runner takes a regular expression over the files' absolute paths.
root=$(pwd | sed 's/[][\\.^$*+?(){}|]/\\&/g')
tidied="^$root/(src|apps|backend|bench)/"
units=$(grep '"file"' "$LINT_DIR/compile_commands.json" | sed 's/.*"file": *"//; s/".*//' | grep -cE "$tidied" || true)
echo "clang-tidy: $units translation units under src/, apps/, backend/, bench/; $JOBS jobs"
# WarningsAsErrors makes every finding fail its file; the grep also catches
# a finding should that setting ever be loosened.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
tidy_ok=1
"$runner" -p "$LINT_DIR" -j "$JOBS" -quiet "$tidied" >"$log" 2>&1 || tidy_ok=0
if [ "$tidy_ok" -eq 0 ] || grep -qE '(warning|error): ' "$log"; then
  # The runner colours its output even into a file.
  sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^[0-9]+ warnings? generated\.$' >&2 || true
  status=1
fi

elapsed=$(($(date +%s) - start))
if [ "$status" -eq 0 ]; then
  echo "lint: clean in ${elapsed}s"
else
  echo "lint: findings above (${elapsed}s)" >&2
fi
exit "$status"
