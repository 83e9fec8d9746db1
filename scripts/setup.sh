#!/usr/bin/env bash
# Shared set-up for ./play and ./test: installs the Debian packages that are
# missing, then configures and builds one build folder.
#   scripts/setup.sh <release|test>
# ORBALUNE_JOBS caps the parallel build jobs (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libpng-dev zlib1g-dev libvorbis-dev libogg-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libgl1-mesa-dri xvfb xauth
  fonts-dejavu-core fonts-dejavu-extra fonts-ipafont-gothic
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=${ORBALUNE_JOBS:-$(nproc 2>/dev/null || echo 2)}
case "$kind" in
  release)
    # Only the game and its generated data folder (with the tools that make
    # it): the suites and benchmarks stay configured but are built on demand.
    build="$root/build/release"
    targets=(--target orbalune sample_data)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBALUNE_SANITIZE=OFF -DORBALUNE_PCH=ON
    ;;
  test)
    build="$root/build/test"
    targets=()
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBALUNE_SANITIZE=ON -DORBALUNE_PACK_DATA=ON
    ;;
  *)
    echo "usage: $0 release|test" >&2
    exit 2
    ;;
esac
cmake --build "$build" -j "$jobs" "${targets[@]}"
