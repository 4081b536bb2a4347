#!/usr/bin/env bash
# Configures and builds one build tree:
#   scripts/build.sh DIR [--target NAME]... [cmake options...]
# Without --target everything of the tree is built.
set -euo pipefail
dir=$1
shift
targets=()
while [ $# -gt 1 ] && [ "$1" = --target ]; do
  targets+=(--target "$2")
  shift 2
done
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$top/$dir" --parallel "$(nproc)" "${targets[@]}"
