#!/bin/sh
# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Perforon against Debian 13's own Qt 6.8 inside the Debian 13 build
# root (tools/inroot.sh) into build-trixie/, and runs the suites that need
# no display server there.
set -eu
cd "$(dirname "$0")/.."
[ -n "${PERFORON_IN_ROOT:-}" ] || exec tools/inroot.sh "$PWD/tools/debian13.sh" "$@"
cmake -S . -B build-trixie -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-trixie
QT_QPA_PLATFORM=offscreen ctest --test-dir build-trixie --output-on-failure --timeout 300 --label-exclude display
