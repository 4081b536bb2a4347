#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format: scripts/check-format.sh [TOP]
# Lists the files that do not and exits 1; exits 77 (skipped) without clang-format.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (scripts/setup-deps.sh installs it): format not checked"
  exit 77
fi
cd "$top"
mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
# One run over all files; its complaints start with the file's name.
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  printf '%s\n' "$report" | grep -o '^[^:]*\.\(h\|cpp\):' | sort -u | sed 's/:$//' |
    sed 's/^/not formatted (clang-format -i FILE): /'
  exit 1
fi
echo "${#files[@]} files formatted"
