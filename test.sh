#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest:
# first the whole project, then the window-free core under
# AddressSanitizer and UndefinedBehaviorSanitizer. Both trees build with
# light optimisation and assertions on, which keeps a two-core run short.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
jobs=$(nproc)

scripts/build.sh build-test -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS=-O1 -DZMT_WERROR=ON -DZMT_BENCH=OFF
ctest --test-dir build-test --output-on-failure --parallel "$jobs"

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1 -g" -DZMT_WERROR=ON \
  -DZMT_CORE_ONLY=ON -DZMT_SANITIZE=ON -DZMT_BENCH=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
