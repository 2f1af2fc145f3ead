#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it against the
# embedded test backend. Arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build >&2
exec build/apps/trekvale/trekvale "$@"
