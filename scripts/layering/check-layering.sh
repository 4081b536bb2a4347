#!/usr/bin/env bash
# Checks every #include under a source folder against the layering table:
#   check-layering.sh SRC_DIR TABLE QT_INCLUDE_DIR
# Prints one line per include that crosses a boundary (file:line, what it
# includes, what its row may use) and exits 1 if there is any. A file of the
# project is found however the include names it: "core/CHPlan.h" and
# <core/CHPlan.h> from the source folder, "../core/CHPlan.h" or a name beside
# the including file from that file's folder, as the compiler finds it. A
# name the table forbids outside some rows is reported where it is used.
set -euo pipefail
src=${1:?usage: check-layering.sh SRC_DIR TABLE QT_INCLUDE_DIR}
table=${2:?usage: check-layering.sh SRC_DIR TABLE QT_INCLUDE_DIR}
qt=${3:?usage: check-layering.sh SRC_DIR TABLE QT_INCLUDE_DIR}
src=$(cd "$src" && pwd)
table=$(cd "$(dirname "$table")" && pwd)/$(basename "$table")

# Which Qt module each Qt header belongs to: "QtWidgets QWidget" per line.
qt_headers=$(mktemp)
trap 'rm -f "$qt_headers"' EXIT
for dir in "$qt"/Qt*/; do
  module=$(basename "$dir")
  find "$dir" -maxdepth 1 -type f -printf "$module %f\n"
done >"$qt_headers"

files=$(cd "$src" && find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | LC_ALL=C sort)
[ -n "$files" ] || { echo "check-layering: no sources under $src"; exit 1; }

cd "$src"
# shellcheck disable=SC2086
awk -v table="$table" -v qtlist="$qt_headers" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
# The deepest row whose folder holds the path, or "" when none does.
function rowOf(path,    best, r) {
    best = ""
    for (r in isRow)
        if ((index(path, r "/") == 1) && length(r) > length(best))
            best = r
    return best
}
function listed(list, item,    n, parts, i) {
    n = split(list, parts, " ")
    for (i = 1; i <= n; ++i)
        if (parts[i] == item)
            return 1
    return 0
}
function externMatch(list, header,    n, parts, i) {
    n = split(list, parts, " ")
    for (i = 1; i <= n; ++i) {
        if (parts[i] == header) return 1
        if (parts[i] ~ /\/$/ && index(header, parts[i]) == 1) return 1
    }
    return 0
}
# The path with "." and "dir/.." taken out; a path that leaves the source
# folder keeps its leading "../".
function normalized(path,    n, parts, out, depth, i, result) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && depth > 0 && out[depth] != "..") { --depth; continue }
        out[++depth] = parts[i]
    }
    result = ""
    for (i = 1; i <= depth; ++i)
        result = result (i > 1 ? "/" : "") out[i]
    return result
}
function folderOf(path) {
    return index(path, "/") ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : ""
}
# Where the compiler finds the header: a quoted name first beside the
# including file (always so for "./" and "../"), then, like an angled one,
# in the source folder.
function resolved(header, quoted, file,    beside) {
    if (quoted) {
        beside = normalized(folderOf(file) "/" header)
        if ((beside in isFile) || header ~ /^\.\.?\//)
            return beside
    }
    return normalized(header)
}
function report(what, why) {
    printf "%s:%d: includes %s; %s\n", FILENAME, FNR, what, why
    ++violations
}
BEGIN {
    while ((getline line < table) > 0) {
        sub(/#.*/, "", line)
        line = trim(line)
        if (line == "") continue
        word = line; sub(/[ \t].*/, "", word)
        rest = trim(substr(line, length(word) + 1))
        if (word == "row") { row = rest; isRow[row] = 1; continue }
        if (word == "forbid" && row == "") {
            n = split(rest, parts, " ")
            for (i = 1; i <= n && parts[i] != "except"; ++i)
                forbidden[parts[i]] = ""
            for (++i; i <= n; ++i)
                for (name in forbidden)
                    if (!(name in forbiddenDone))
                        forbidden[name] = trim(forbidden[name] " " parts[i])
            for (name in forbidden)
                forbiddenDone[name] = 1
            continue
        }
        if (row == "") { print "check-layering: " table ": entry before the first row"; exit 2 }
        if (word == "uses") uses[row] = trim(uses[row] " " rest)
        else if (word == "qt") qtOf[row] = trim(qtOf[row] " " rest)
        else if (word == "extern") { externOf[row] = trim(externOf[row] " " rest); allExtern = allExtern " " rest }
        else { print "check-layering: " table ": unknown entry " word; exit 2 }
    }
    for (i = 1; i < ARGC; ++i)
        isFile[ARGV[i]] = 1
    while ((getline line < qtlist) > 0) {
        split(line, parts, " ")
        moduleOf[parts[2]] = moduleOf[parts[2]] " " substr(parts[1], 3)
        isQtModule[substr(parts[1], 3)] = 1
    }
}
FNR == 1 {
    fileRow = rowOf(FILENAME)
    if (fileRow == "")
        { printf "%s: belongs to no row of the layering table\n", FILENAME; ++violations }
}
# Forbidden names, in the code of a line (not in a comment behind it).
fileRow != "" && !/^[ \t]*(\/\/|\*)/ {
    code = $0
    sub(/\/\/.*/, "", code)
    for (name in forbidden)
        if (!listed(forbidden[name], fileRow) && match(code, "(^|[^A-Za-z0-9_])" name "([^A-Za-z0-9_]|$)")) {
            printf "%s:%d: uses %s; only rows %s may\n", FILENAME, FNR, name, forbidden[name]
            ++violations
        }
}
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
    if (fileRow == "") next
    spec = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", spec)
    quoted = substr(spec, 1, 1) == "\""
    header = substr(spec, 2)
    sub(/[">].*/, "", header)

    if (externMatch(allExtern, header)) {
        if (!externMatch(externOf[fileRow], header))
            report("<" header ">", "row " fileRow " may not use that library")
        next
    }
    written = quoted ? "\"" header "\"" : "<" header ">"
    path = resolved(header, quoted, FILENAME)
    if (path ~ /^\.\.\//) {
        report(written, "that file lies outside the source folder, in no row")
        next
    }
    target = rowOf(path)
    if (target != "") {
        if (target == fileRow || listed(uses[fileRow], target) || listed(uses[fileRow], path)) next
        report(written " (" (path == header ? "" : path ", ") "row " target ")", "row " fileRow " may use: " (uses[fileRow] == "" ? "nothing of the project" : uses[fileRow]))
        next
    }
    # A Qt header: <QWidget>, <QtWidgets/QWidget> or <QtWidgets>.
    name = header
    modules = ""
    if (match(name, /^Qt[A-Za-z]+\//)) {
        modules = substr(name, 3, RLENGTH - 3)
        name = substr(name, RLENGTH + 1)
    } else if ((substr(name, 3) in isQtModule) && substr(name, 1, 2) == "Qt") {
        modules = substr(name, 3)
    } else if (name in moduleOf) {
        modules = moduleOf[name]
    } else {
        next
    }
    n = split(modules, mods, " ")
    for (i = 1; i <= n; ++i)
        if (listed(qtOf[fileRow], mods[i])) next
    report("<" header "> (Qt " trim(modules) ")", "row " fileRow " may use Qt " qtOf[fileRow])
}
END { exit violations > 0 ? 1 : 0 }
' $files
