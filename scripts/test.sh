#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec ctest --test-dir build --no-tests=error --output-on-failure -j "$(nproc)"
