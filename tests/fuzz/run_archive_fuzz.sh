#!/usr/bin/env bash
# Builds the archive fuzzer with clang (libFuzzer, ASan, UBSan) apart from the
# main g++ build, makes a seed corpus with the packer and fuzzes for a bounded
# time. A crash or a sanitizer report fails the run; its crash file is left in
# the folder the script was started from.
#   run_archive_fuzz.sh SOURCE_DIR WORK_DIR PACKER [SECONDS]
set -euo pipefail
src=$1
work=$2
packer=$3
seconds=${4:-30}

if ! command -v clang++ >/dev/null; then
  echo "archive fuzz: clang++ is missing (scripts/setup.sh installs clang and libclang-rt-14-dev)" >&2
  exit 1
fi
mkdir -p "$work/obj"
bin="$work/archive_fuzz"
sources=("$src"/archive/*.cpp "$src"/platform/file_*.cpp "$src/tests/fuzz/archive_fuzz.cpp")
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src")

# Rebuild when any source or header is newer than the program.
stale=0
[ -x "$bin" ] || stale=1
for f in "${sources[@]}" "$src"/archive/*.h "$src"/platform/*.h; do
  [ "$f" -nt "$bin" ] && stale=1
done
if [ "$stale" = 1 ]; then
  echo "archive fuzz: building"
  export CLANG_FLAGS="${flags[*]}" OBJ="$work/obj"
  printf '%s\n' "${sources[@]}" |
    xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} sh -c 'clang++ $CLANG_FLAGS -c "$1" -o "$OBJ/$(basename "$1" .cpp).o"' _ {}
  clang++ "${flags[@]}" "$work"/obj/*.o -o "$bin"
fi

# Seeds: one small data tree packed in every version, code page and key form.
seeds="$work/seeds"
rm -rf "$seeds" && mkdir -p "$seeds/data/sub"
printf 'line one\r\nline two\nend' >"$seeds/data/a.txt"
head -c 3000 /dev/zero | tr '\0' 'b' >"$seeds/data/sub/b.txt"
printf '1,2,3\r\n' >"$seeds/data/sub/c.csv"
for v in 0 1 2 3 4; do "$packer" --version "$v" --key quvesta "$seeds/data" "$seeds/v$v.dat" >/dev/null; done
"$packer" --codepage 949 --key quvesta "$seeds/data" "$seeds/cp949.dat" >/dev/null
"$packer" --compress-all --key quvesta "$seeds/data" "$seeds/all.dat" >/dev/null
"$packer" --alternative-key "$seeds/data" "$seeds/alternative.dat" >/dev/null
rm -rf "$seeds/data"

# The target works in a temporary folder removed however the run ends; crash
# files land in the folder the script was started from.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orbalune_archive_fuzz_XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$work/corpus"
ORBALUNE_FUZZ_DIR="$scratch" "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
  "$work/corpus" "$seeds"
