#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the parser fuzzer:
# scripts/fuzz.sh [SECONDS]   (default 300)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
CC=clang CXX=clang++ "$top/scripts/build.sh" build-fuzz \
  -DZMT_CORE_ONLY=ON -DZMT_FUZZ=ON -DZMT_BENCH=OFF -DZMT_SANITIZE=ON
corpus="$top/fuzz/corpus-parser"
mkdir -p "$corpus"
cp -n "$top"/fuzz/seeds/* "$corpus"/ 2>/dev/null || true
cd "$top/build-fuzz"
./fuzz/fuzz_parser -max_total_time="$seconds" -timeout=10 -max_len=4096 "$corpus"
