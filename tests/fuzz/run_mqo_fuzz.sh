#!/usr/bin/env bash
# Builds the .mqo fuzzer (reading a model and building its geometry) with
# clang (libFuzzer, ASan, UBSan) apart from the main g++ build, seeds it with
# small hand-written models and fuzzes for a bounded time. A crash or a sanitizer report fails the run.
#   run_mqo_fuzz.sh SOURCE_DIR WORK_DIR [SECONDS]
set -euo pipefail
src=$1
work=$2
seconds=${3:-20}

if ! command -v clang++ >/dev/null; then
  echo "mqo fuzz: clang++ is missing (scripts/setup.sh installs clang and libclang-rt-14-dev)" >&2
  exit 1
fi
mkdir -p "$work"
bin="$work/mqo_fuzz"
sources=("$src/platform/model_mqo.cpp" "$src/platform/model_geometry.cpp" "$src/tests/fuzz/mqo_fuzz.cpp")
if [ ! -x "$bin" ] || [ -n "$(find "${sources[@]}" "$src/platform/model_mqo.h" "$src/platform/model_geometry.h" "$src/platform/graphics3d.h" "$src/platform/graphics.h" -newer "$bin")" ]; then
  echo "mqo fuzz: building"
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src" \
    "${sources[@]}" -o "$bin"
fi

seeds="$work/seeds"
rm -rf "$seeds" && mkdir -p "$seeds"
head='Metasequoia Document\nFormat Text Ver 1.0\n\n'
printf "${head}"'Scene {\n\tpos 0 0 1500\n\tdirlights 1 {\n\t\tlight {\n\t\t\tdir 0.4 0.4 0.8\n\t\t}\n\t}\n}\nEof\n' >"$seeds/scene.mqo"
printf "${head}"'Material 2 {\n\t"a" shader(3) col(1.000 0.500 0.250 1.000) dif(0.800)\n\t"b" col(1 1 1 1) tex("t.png")\n}\nEof\n' >"$seeds/materials.mqo"
printf "${head}"'Object "q" {\n\tvisible 15\n\tfacet 59.5\n\tvertex 4 {\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\t}\n\tface 2 {\n\t\t3 V(0 1 2) M(0) UV(0 0 1 0 1 1)\n\t\t4 V(0 1 2 3) M(1) UV(0 0 1 0 1 1 0 1)\n\t}\n}\nEof\n' >"$seeds/quad.mqo"
# A fan of faces around one vertex, and faces that name one vertex twice.
printf "${head}"'Object "f" {\n\tfacet 80\n\tvertex 5 {\n\t\t0 0 0\n\t\t1 0 1\n\t\t0 1 1\n\t\t-1 0 1\n\t\t0 -1 -1\n\t}\n\tface 5 {\n\t\t3 V(0 1 2)\n\t\t3 V(0 2 3)\n\t\t3 V(0 3 4)\n\t\t3 V(0 4 1)\n\t\t4 V(0 0 1 2)\n\t}\n}\nEof\n' >"$seeds/fan.mqo"

mkdir -p "$work/corpus"
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
  "$work/corpus" "$seeds"
