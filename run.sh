#!/usr/bin/env bash
# Installs what is missing, builds, and starts the terminal on the built-in
# virtual module: pick the model, press "VIRTUAL Port" and watch the exchange.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
scripts/build.sh build
exec build/src/app/zmt-terminal --port VIRTUAL "$@"
