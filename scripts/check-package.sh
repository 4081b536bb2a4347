#!/usr/bin/env bash
# Builds the Debian package from the tree (scripts/package.sh), lists it,
# checks it with lintian, unpacks it into a temporary folder and tries what
# it holds there without a display: the three programs' help and version,
# zmt-cli airtime, the completion, the desktop entry, the AppStream data and
# the manual pages. scripts/check-package.sh [DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deb=$("$top/scripts/package.sh" "$@" | tail -n 1)
version=$(dpkg-deb --field "$deb" Version)

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}
# expect DESCRIPTION EXPECTED COMMAND...: the command's standard output.
expect() {
  local what=$1 expected=$2 got
  shift 2
  got=$("$@" 2>&1) || {
    fail "$what: exit status $?: $got"
    return
  }
  [[ $got == "$expected" ]] || fail "$what: '$got', not '$expected'"
}

echo "== $(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Depends Suggests
listing=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in bin/zmt-terminal bin/zmt-cli bin/zmt-sim \
  share/man/man1/zmt-terminal.1.gz share/man/man1/zmt-cli.1.gz share/man/man1/zmt-sim.1.gz \
  share/bash-completion/completions/zmt-cli share/applications/org.example.zmt_terminal.desktop \
  share/metainfo/org.example.zmt_terminal.metainfo.xml \
  share/icons/hicolor/scalable/apps/zmt-terminal.svg share/icons/hicolor/48x48/apps/zmt-terminal.png \
  share/zmt-terminal/zmt-terminal.ini share/doc/zmt-terminal/copyright \
  share/doc/zmt-terminal/changelog.gz; do
  grep -qx "./usr/$path" <<<"$listing" || fail "the package lacks /usr/$path"
done

# Warnings and notes are shown; an error fails. Root is told on every run
# that root should not run lintian.
if ! report=$(lintian --fail-on error "$deb" 2>&1); then
  fail "lintian finds errors"
fi
grep -v '^running with root privileges' <<<"$report" || true

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
bin=$root/usr/bin
# A program that wanted a window system would fail here.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

for program in zmt-terminal zmt-cli zmt-sim; do
  expect "$program --version" "$program $version" "$bin/$program" --version
  "$bin/$program" --help | grep -q '^Usage: ' || fail "$program --help shows no usage"
done
"$bin/zmt-cli" scan --help | grep -q '^Usage: zmt-cli scan ' || fail "zmt-cli scan --help"
expect "zmt-cli airtime" "send_ms=157549 total_ms=158749" \
  "$bin/zmt-cli" airtime --mode lora --sf 12 --size 236

# The completion, as bash runs it at a Tab.
completion=$(PATH=$bin:$PATH bash -c '
  source "$1"
  complete_line() {
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
    _zmt_cli 2>/dev/null; echo "${COMPREPLY[*]}"
  }
  complete -p zmt-cli
  complete_line zmt-cli sc
  complete_line zmt-cli scan --sw
  complete_line zmt-cli airtime --mode ""' _ "$root/usr/share/bash-completion/completions/zmt-cli")
expect "completion" $'complete -F _zmt_cli zmt-cli\nscan\n--sweeps\nlora fsk' echo "$completion"

desktop-file-validate "$root/usr/share/applications/org.example.zmt_terminal.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic --explain \
  "$root/usr/share/metainfo/org.example.zmt_terminal.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done

if ((failures)); then
  echo "check-package: $failures failed" >&2
  exit 1
fi
echo "check-package: $(basename "$deb") built, listed, unpacked and tried"
