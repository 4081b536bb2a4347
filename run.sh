#!/usr/bin/env bash
# Installs what is missing, builds the terminal (optimised, and nothing it
# does not run) and starts it on the built-in virtual module: pick the model,
# press "VIRTUAL Port" and watch the exchange.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
scripts/build.sh build --target zmt-terminal -DCMAKE_BUILD_TYPE=Release -DZMT_BENCH=OFF
exec build/src/app/zmt-terminal --port VIRTUAL "$@"
