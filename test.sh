#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest:
# first the whole project, then the window-free core under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
jobs=$(nproc)

scripts/build.sh build -DZMT_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs"

scripts/build.sh build-asan -DZMT_WERROR=ON -DZMT_CORE_ONLY=ON -DZMT_SANITIZE=ON -DZMT_BENCH=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
