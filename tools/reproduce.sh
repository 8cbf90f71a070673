#!/bin/sh
# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the packages named (deb, windows, web; all three where none is
# named) a second time, from a fresh clone of the commit in another folder
# and over the same cached Qt, and compares each file that their SHA256SUMS
# lists with the first build's, byte for byte. Where one differs, diffoscope
# says why, and the check fails. Run after the first build of each:
# tools/package.sh, tools/windows.sh, tools/web.sh.
set -eu
cd "$(dirname "$0")/.."
again=build-ci/again
# A clone left from an earlier run is built again only if it holds this
# commit, unchanged; else a fresh one.
if [ ! -d "$again/.git" ] || [ "$(git -C "$again" rev-parse HEAD)" != "$(git rev-parse HEAD)" ] ||
    [ -n "$(git -C "$again" status --porcelain --untracked-files=no)" ]; then
    rm -rf "$again"
    mkdir -p build-ci
    git clone -q --no-local . "$again"
fi
differ=""
for kind in ${*:-deb windows web}; do
    case $kind in
    deb) dir=build-deb script=tools/package.sh ;;
    windows) dir=build-win64 script=tools/windows.sh ;;
    web) dir=build-wasm script=tools/web.sh ;;
    *) echo "tools/reproduce.sh: no package $kind" >&2; exit 2 ;;
    esac
    (cd "$again" && "$script" pack >/dev/null)
    while read -r _ name; do
        if cmp -s "$dir/$name" "$again/$dir/$name"; then
            echo "the same in both builds: $dir/$name"
        else
            differ="$differ $dir/$name"
        fi
    done <"$dir/SHA256SUMS"
done
[ -z "$differ" ] && exit 0
tools/setup.sh diffoscope-minimal
for name in $differ; do
    echo "== $name differs between $PWD and $PWD/$again:"
    diffoscope --text - "$name" "$again/$name" | head -n 200 || true
done
exit 1
