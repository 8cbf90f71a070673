#!/bin/sh
# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every package a second time, from a fresh clone of the commit in
# another folder and over the same cached Qt, and compares each file that
# SHA256SUMS lists in build-deb/, build-win64/ and build-wasm/ with the first
# build's, byte for byte. Where one differs, diffoscope says why, and the
# check fails. Run after tools/package.sh, tools/windows.sh and tools/web.sh.
set -eu
cd "$(dirname "$0")/.."
again=build-ci/again
rm -rf "$again"
mkdir -p build-ci
git clone -q --no-local . "$again"
(cd "$again" && tools/package.sh pack >/dev/null && tools/windows.sh pack >/dev/null && tools/web.sh pack >/dev/null)
differ=""
for dir in build-deb build-win64 build-wasm; do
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
