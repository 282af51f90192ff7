#!/usr/bin/env bash
# scripts/check-rooms.sh on copies of src/: it passes on the sources as they are, and fails,
# naming the file, the line and the include, on each include planted out of its room.
#   bash tests/scripts/tst_checkrooms.sh <repository>
set -uo pipefail
repository="${1:?the repository folder}"
check="$repository/scripts/check-rooms.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# Copies src/ afresh, appends text to file (under src/) and runs the check on the copy.
# Prints the check's output; returns its exit status.
CheckWith() {
    local file="$1" text="$2"
    rm -rf "$work/src"
    mkdir "$work/src"
    cp -RL "$repository/src/." "$work/src/"  # the files themselves, never a link to the sources
    if [ -n "$file" ]; then
        printf '%b\n' "$text" >>"$work/src/$file"
    fi
    bash "$check" "$work/src" 2>&1
}

Fail() {
    echo "FAIL: $1"
    failed=1
}

output="$(CheckWith "" "")"
status=$?
if [ $status -ne 0 ]; then
    Fail "the sources as they are: exit $status"
    echo "$output"
fi

# The file, what is planted at its end, and what the check says: the include's line (the one
# after the file's last) and its text, or "pass" where nothing is out of place.
# shellcheck disable=SC2016
cases=(
    'platform/QtPlatform.cpp|#include "app/MainWindow.h"|#include "app/MainWindow.h": app/ is above platform/'
    'platform/PathRules.h|#include "settings/IniFile.h"|#include "settings/IniFile.h": settings/ is above platform/'
    'settings/IniFile.h|#include "backup/Backups.h"|#include "backup/Backups.h": backup/ is above settings/'
    'backup/Backups.cpp|#include "aircraft/Register.h"|#include "aircraft/Register.h": aircraft/ is above backup/'
    'aircraft/Register.cpp|#  include "launch/OpenFiles.h"|#include "launch/OpenFiles.h": launch/ is above aircraft/'
    'launch/OpenFiles.cpp|#include <app/MainWindow.h>|#include <app/MainWindow.h>: app/ is above launch/'
    'platform/FileBytes.cpp|#include "../app/StartUp.h"|#include "../app/StartUp.h": app/ is above platform/'
    'launch/OpenFiles.cpp|#include <QWidget>|#include <QWidget>: Qt Widgets'
    'platform/Display.cpp|#include <QFileDialog>|#include <QFileDialog>: Qt Widgets'
    'aircraft/Register.h|#include <QtWidgets/QComboBox>|#include <QtWidgets/QComboBox>: Qt Widgets'
    'settings/IniFile.cpp|#include <QApplication>|#include <QApplication>: Qt Widgets'
    'backup/Backups.h|#include <QtWidgets>|#include <QtWidgets>: Qt Widgets'
    'app/StartUp.cpp|#include "launch/OpenFiles.h"\n#include "platform/PathRules.h"\n#include <QFileDialog>|pass'
    'app/controls/FileDialogs.cpp|#include <QtWidgets/QTreeView>|pass'
    'launch/OpenFiles.cpp|#include "aircraft/Register.h"\n#include "launch/StartPrograms.h"\n#include "../launch/OpenFolders.h"|pass'
    'platform/Display.cpp|#include <QScreen>\n#include <QFileSystemModel>\n#include <qaction.h>|pass'
    'platform/Display.cpp|// #include "app/MainWindow.h"\n/* #include <QWidget>\n#include "launch/OpenFiles.h" */|pass'
)
for row in "${cases[@]}"; do
    IFS='|' read -r file planted expected <<<"$row"
    line=$(($(wc -l <"$repository/src/$file") + 1))
    output="$(CheckWith "$file" "$planted")"
    status=$?
    if [ "$expected" = pass ]; then
        if [ $status -ne 0 ]; then
            Fail "$file with $planted: exit $status, expected 0"
            echo "$output"
        fi
        continue
    fi
    if [ $status -ne 1 ]; then
        Fail "$file with $planted: exit $status, expected 1"
    fi
    if ! grep -qF "$work/src/$file:$line: $expected" <<<"$output"; then
        Fail "$file with $planted: no \"$work/src/$file:$line: $expected\" in"
        echo "$output"
    fi
    if [ "$(grep -c ': #include ' <<<"$output")" -ne 1 ]; then
        Fail "$file with $planted: more than the planted include named"
        echo "$output"
    fi
done

if [ $failed -ne 0 ]; then
    exit 1
fi
echo "check-rooms: the sources pass; ${#cases[@]} planted cases each judged as expected"
