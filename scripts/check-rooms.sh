#!/usr/bin/env bash
# Checks the rooms of the sources: each includes only itself and the rooms below it,
#   app/ -> launch/ -> aircraft/ -> backup/ -> settings/ -> platform/,
# and only app/ includes a header of Qt Widgets (the list is read from the installed Qt's
# QtWidgets folder; the few names there that only lead to a Qt Gui header do not count). Each
# include out of place is named as file:line, and the check fails. It reads the text alone,
# without a build, and takes well under a second. tests/ may include any room.
#   bash scripts/check-rooms.sh           # the repository's src/
#   bash scripts/check-rooms.sh /tmp/src  # a copy of it
set -euo pipefail
if [ $# -gt 0 ]; then
    root="$1"
else
    cd "$(dirname "$0")/.."
    root=src
fi
if [ ! -d "$root" ]; then
    echo "check-rooms: no source folder \"$root\"" >&2
    exit 2
fi

# Qt's header folder, as Qt's tools report it; else where Debian and most systems put it.
headers=""
for tool in qtpaths6 qmake6; do
    if [ -z "$headers" ] && command -v "$tool" >/dev/null; then
        if [ "$tool" = qtpaths6 ]; then
            headers="$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || true)"
        else
            headers="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)"
        fi
    fi
done
if [ -z "$headers" ] || [ ! -d "$headers/QtWidgets" ]; then
    for candidate in /usr/include/*/qt6 /usr/include/qt6; do
        if [ -d "$candidate/QtWidgets" ]; then
            headers="$candidate"
            break
        fi
    done
fi
if [ -z "$headers" ] || [ ! -d "$headers/QtWidgets" ]; then
    echo "check-rooms: Qt Widgets' headers are nowhere to be found (qtpaths6 or /usr/include/*/qt6/QtWidgets)" >&2
    exit 2
fi

widgets="$(mktemp)"
trap 'rm -f "$widgets"' EXIT
for header in "$headers"/QtWidgets/*; do
    name="${header##*/}"
    [ -f "$header" ] || continue
    # Qt 6 moved a few classes (QAction, QShortcut, QFileSystemModel...) to Gui; the Widgets
    # folder keeps only a header leading there.
    if [ ! -e "$headers/QtGui/$name" ] && [ ! -e "$headers/QtCore/$name" ]; then
        echo "$name"
    fi
done >"$widgets"
if [ ! -s "$widgets" ]; then
    echo "check-rooms: no headers in $headers/QtWidgets" >&2
    exit 2
fi

mapfile -d '' sources < <(find "$root" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
    -o -name '*.cxx' -o -name '*.c' -o -name '*.inl' \) -print0 | sort -z)
[ ${#sources[@]} -gt 0 ] || exit 0

# Each room's floor: a room may include the rooms of its floor and below.
awk -v root="${root%/}" -v widgetsList="$widgets" '
BEGIN {
    floors["platform"] = 0; floors["settings"] = 1; floors["backup"] = 2
    floors["aircraft"] = 3; floors["launch"] = 4; floors["app"] = 5
    while ((getline name < widgetsList) > 0)
        widget[name] = 1
    close(widgetsList)
    out = 0
}
FNR == 1 {
    # The file as a path under the source folder: its room is its first folder.
    file = substr(FILENAME, length(root) + 2)
    folder = file
    sub(/\/[^\/]*$/, "", folder)
    if (folder == file)
        folder = ""
    room = file
    sub(/\/.*$/, "", room)
    if (!(room in floors) || index(file, "/") == 0)
        room = ""
    inComment = 0
}
{
    line = $0
    # What a block comment hides is no include.
    if (inComment) {
        if (index(line, "*/") == 0)
            next
        line = substr(line, index(line, "*/") + 2)
        inComment = 0
    }
    while (match(line, /\/\*/)) {
        rest = substr(line, RSTART + 2)
        if (index(rest, "*/") == 0) {
            line = substr(line, 1, RSTART - 1)
            inComment = 1
            break
        }
        line = substr(line, 1, RSTART - 1) " " substr(rest, index(rest, "*/") + 2)
    }
    if (!match(line, /^[ \t]*#[ \t]*include[ \t]*["<][^">]*[">]/))
        next
    directive = substr(line, RSTART, RLENGTH)
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", directive)
    included = substr(directive, 2, length(directive) - 2)

    # "../x/y.h" and "./y.h" name a path from the including file; "x/y.h" one from src/.
    target = included
    if (substr(target, 1, 1) == ".")
        target = Resolved(folder, target)
    first = target
    sub(/\/.*$/, "", first)
    if (room != "" && (first in floors) && index(target, "/") > 0 && floors[first] > floors[room]) {
        print FILENAME ":" FNR ": #include " directive ": " first "/ is above " room "/, which includes only the rooms below it"
        ++out
    }
    if (room != "app" && (substr(included, 1, 10) == "QtWidgets/" || included in widget)) {
        print FILENAME ":" FNR ": #include " directive ": Qt Widgets, which only app/ includes"
        ++out
    }
}
END {
    if (out > 0) {
        print out " include(s) out of their room; see scripts/check-rooms.sh" > "/dev/stderr"
        exit 1
    }
}

# path as seen from folder, with "." and ".." taken away.
function Resolved(folder, path,    parts, count, i, n, kept) {
    count = split((folder == "" ? "" : folder "/") path, parts, "/")
    n = 0
    for (i = 1; i <= count; ++i) {
        if (parts[i] == "" || parts[i] == ".")
            continue
        if (parts[i] == "..") {
            if (n > 0)
                --n
            continue
        }
        kept[++n] = parts[i]
    }
    path = ""
    for (i = 1; i <= n; ++i)
        path = path (i > 1 ? "/" : "") kept[i]
    return path
}
' "${sources[@]}"
