#!/bin/sh
# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a package's build record: the commit, the packages' date, the
# compiler and every Debian package installed where it was built, so that
# anyone can build it again where the same versions are and compare.
#   buildrecord.sh FILE COMPILER   (run by the install step)
set -eu
file=$1
compiler=$2
cd "$(dirname "$0")/.."
. tools/release.sh
{
    echo "Perforon $perforon_version"
    if in_clone; then
        echo "Commit: $(git -c safe.directory='*' rev-parse HEAD)"
    else
        echo "Commit: keiner, aus dem Quellarchiv gebaut"
    fi
    echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH"
    echo "Compiler: $("$compiler" --version | head -n 1)"
    echo "Debian-Pakete, wo gebaut wurde:"
    dpkg-query -W -f='  ${Package}:${Architecture} ${Version}\n' | LC_ALL=C sort
} >"$file"
