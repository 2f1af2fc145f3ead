#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds. Usage: scripts/setup.sh [build-dir [cmake options...]]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift || true

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  nlohmann-json3-dev libcpp-httplib-dev libcurl4-openssl-dev libssl-dev
  libsqlite3-dev libicu-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libspdlog-dev libfmt-dev libcli11-dev libglm-dev libbox2d-dev libbullet-dev
  libpng-dev libjpeg-dev libboost-dev clang-format clang-tidy lld python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  echo "Installing: ${missing[*]}"
  if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Without these, ccache cannot cache a file compiled with a precompiled
  # header. The variable replaces the configured value, so keep that too.
  sloppiness=${CCACHE_SLOPPINESS:-$(ccache --get-config sloppiness 2>/dev/null || true)}
  export CCACHE_SLOPPINESS="${sloppiness:+$sloppiness,}pch_defines,time_macros"
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
cmake --build "$BUILD_DIR" -j "$(nproc)"
