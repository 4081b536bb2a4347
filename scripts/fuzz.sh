#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them one after another:
# scripts/fuzz.sh [SECONDS [TARGET...]]   (default 300 s each; targets
# parser and graphfile). Each target grows its corpus in fuzz/corpus-TARGET,
# started from its seeds; what it finds is left in fuzz/ as crash-*, leak-*
# or timeout-* files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parser graphfile)

CC=clang CXX=clang++ "$top/scripts/build.sh" build-fuzz \
  -DZMT_CORE_ONLY=ON -DZMT_FUZZ=ON -DZMT_BENCH=OFF -DZMT_SANITIZE=ON

for target in "${targets[@]}"; do
  options=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="$top/fuzz/")
  case $target in
    parser)
      seeds=$top/fuzz/seeds
      options+=(-max_len=4096) ;;
    graphfile)
      # A time file of 5000 points is about 10 KB.
      seeds=$top/fuzz/seeds-graphfile
      options+=(-max_len=16384 -dict="$top/fuzz/graphfile.dict") ;;
    *)
      echo "unknown fuzz target: $target" >&2
      exit 2 ;;
  esac
  corpus=$top/fuzz/corpus-$target
  mkdir -p "$corpus"
  cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$target for $seconds s"
  "$top/build-fuzz/fuzz/fuzz_$target" "${options[@]}" "$corpus"
done
