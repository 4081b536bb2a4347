#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest. One
# tree holds everything (the window, the tools, the benchmarks) under
# AddressSanitizer and UndefinedBehaviorSanitizer with warnings as errors and
# assertions on; it builds without optimisation, which keeps a two-core run
# short.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
jobs=$(nproc)

scripts/build.sh build-test -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS=-O0 -DZMT_WERROR=ON \
  -DZMT_SANITIZE=ON
ctest --test-dir build-test --output-on-failure --parallel "$jobs"
