#!/bin/sh
# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as it starts on a desktop whose theme is dark: every text the
# window draws in the system's text colour is dark on its light window, as
# main() settles the colours before it makes the window.
#   startcolours.sh PROGRAM WORKDIR   (DISPLAY and the desktop's theme set)
set -eu
program=$1
work=$2
mkdir -p "$work"
shot=$work/start.png

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --class perforon | head -n 1)

# The texts in the system's colour, as name and place in the window:
# left, top, width, height.
texts="StaticText7 320 16 143 18
StaticText1 200 128 55 17
Eingabe-Box 24 56 56 13"
window_at="6 6" # inside the panel's bevel

# Grey level from 0 (black) to 1 (white): the darkest of a part, and one pixel.
darkest() { convert "$shot" -crop "$3x$4+$1+$2" +repage -colorspace Gray -format '%[fx:minima]' info:; }
grey() { convert "$shot" -crop "1x1+$1+$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }

# Waits up to 20 s for the window's first paint: the input box's navy
# shows at its right end.
n=0
until import -window "$window" "$shot" 2>/dev/null &&
    [ "$(convert "$shot" -format '%[pixel:p{870,90}]' info:)" = "srgb(0,0,128)" ]; do
    n=$((n + 1))
    [ "$n" -lt 200 ] || { echo "the window was not painted within 20 s"; exit 1; }
    sleep 0.1
done

status=0
background=$(grey $window_at)
awk -v g="$background" 'BEGIN { exit !(g >= 0.6) }' || { echo "the window is dark: $background"; status=1; }
echo "$texts" | while read -r name left top width height; do
    ink=$(darkest "$left" "$top" "$width" "$height")
    if awk -v i="$ink" 'BEGIN { exit !(i <= 0.4) }'; then
        echo "$name: darkest $ink on the window's $background"
    else
        echo "$name is light on the light window: darkest $ink on $background"
        exit 1
    fi
done || status=1
exit "$status"
