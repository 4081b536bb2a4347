#!/usr/bin/env bash
# Builds the Debian package from the tree: scripts/package.sh [DIR]
# (DIR defaults to build-package). A Release build of the three programs
# with Debian's hardening flags, no debug information and no tests or
# benchmarks, then `cpack -G DEB`; the package's path is the last line
# printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/${1:-build-package}
"$top/scripts/setup-deps.sh"

# The last commit's time stamps the changelog, the AppStream release and the
# manual pages, so the same tree gives the same package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)
  export SOURCE_DATE_EPOCH
fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Debian's flags without -g: the package carries no debug information.
cxxflags=$(dpkg-buildflags --get CXXFLAGS | sed -E 's/(^| )-g( |$)/ /')
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZMT_PACKAGE=ON -DZMT_TESTS=OFF -DZMT_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$cppflags $cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
echo "$dir/zmt-terminal_${version}_$(dpkg --print-architecture).deb"
