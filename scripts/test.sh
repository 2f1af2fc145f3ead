#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test, once
# as built and once more under the address and undefined-behaviour
# sanitizers; in between, the sources are checked against the house style
# and clang-tidy (scripts/lint.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
ctest --test-dir build --no-tests=error --output-on-failure -j "$(nproc)"
scripts/lint.sh
scripts/setup.sh build-sanitize -DTREKVALE_SANITIZE=ON -DTREKVALE_BENCHMARKS=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec ctest --test-dir build-sanitize --no-tests=error --output-on-failure -j "$(nproc)"
