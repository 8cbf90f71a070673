#!/bin/bash
# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian 13 build root as a new machine meets it, and what holds when a
# command runs in it:
#   - inroot.sh --mounted refuses to run outside the namespaces inroot.sh
#     makes, and leaves the machine's mounts as they were;
#   - the root is not made where Debian's keyring cannot vouch for the
#     archive;
#   - the root takes Debian 13's security updates;
#   - a making of the root killed midway leaves no mount on the machine;
#   - the root is upgraded once a run;
#   - a failed download of Qt's newest source stops the build, and only a
#     version gone from the mirror gives way to the next older (apt stands
#     in for the archive here);
#   - the SPDX documents' check fails on an older SPDX version and on a
#     document that does not describe Perforon;
#   - nothing a command starts in the root runs on once the command ends,
#     nor once inroot.sh itself is killed.
# On a machine that has a cache folder already (it has built Perforon
# before), all of this runs in a cache folder that does not exist yet, and
# so does the set-up a new machine goes through for the Windows and browser
# builds, up to configuring Qt: a step, folder or package that a machine
# with a cache has and a new one lacks fails here. On a new machine the
# builds that follow go through all of it anyway, in the real cache.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=${PERFORON_CACHE:-$HOME/.cache/perforon}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "$cache" ]; then
    export PERFORON_CACHE=$work/new-machine/cache
    echo "build root: as on a new machine, in $PERFORON_CACHE"
fi
fail() {
    echo "build root: $*"
    exit 1
}
# Waits up to a minute for a command to succeed.
await() {
    local n=0
    until "$@"; do
        n=$((n + 1))
        [ $n -le 600 ] || return 1
        sleep 0.1
    done
}

echo "== --mounted outside its namespaces"
# A mount of the check's own, shared, to watch: a stray make-rprivate of /
# in the machine's namespace would make it private, where / and every
# other mount may be private already.
watch=$work/watch
mkdir "$watch"
mount -t tmpfs -o size=64k perforon-watch "$watch"
trap 'umount "$watch" 2>/dev/null || true; rm -rf "$work"' EXIT
mount --make-shared "$watch"
outer=$(readlink /proc/self/ns/mnt)
for how in "directly" "first in a PID namespace" "first in a PID namespace, told the machine's mounts are its own"; do
    case $how in
    directly) command=(tools/inroot.sh --mounted true) ;;
    "first in a PID namespace") command=(unshare --pid --fork tools/inroot.sh --mounted true) ;;
    *) command=(env PERFORON_OUTER_MOUNTS="$outer" unshare --pid --fork tools/inroot.sh --mounted true) ;;
    esac
    if "${command[@]}" 2>"$work/refusal"; then
        fail "--mounted ran $how"
    fi
    grep -q 'runs only in the namespaces' "$work/refusal" || fail "--mounted $how: $(cat "$work/refusal")"
    echo "refused $how"
done
[ "$(findmnt -no PROPAGATION "$watch")" = shared ] || fail "the machine's mounts were made private"
umount "$watch"

echo "== the root from nothing"
tools/inroot.sh true
tools/inroot.sh sh -c 'apt-get update -qq && apt-cache policy' >"$work/policy"
grep -q 'trixie-security/main' "$work/policy" || fail "the root takes no security updates"
echo "its sources: $(grep -o 'n=trixie[a-z-]*' "$work/policy" | sort -u | cut -c3- | tr '\n' ' ')"

echo "== a root whose making is killed"
# Killed once mmdebstrap has mounted /proc in the root it makes, as its own
# processes see it, the making leaves no mount on the machine.
setsid sh -c 'echo $$ >"$1/maker"; exec env PERFORON_ROOT="$1/killed-root" tools/inroot.sh true' - "$work" \
    >/dev/null 2>&1 &
n=0
until grep -qs " $work/killed-root.new/proc " /proc/[0-9]*/mountinfo; do
    n=$((n + 1))
    [ $n -le 3000 ] || fail "mmdebstrap did not mount /proc in the root it makes within 5 minutes"
    sleep 0.1
done
kill -TERM -- -"$(cat "$work/maker")"
wait 2>/dev/null || true
left=$(findmnt -rno TARGET | grep "^$work/killed-root" || true)
[ -z "$left" ] || fail "a killed making of the root left mounts on the machine: $left"
rm -rf "$work/killed-root.new" || fail "the root that was being made cannot be removed"
echo "killed while mmdebstrap had /proc mounted in the root it made: no mount left on the machine"

echo "== one upgrade a run"
# apt stands in: two set-ups in one run bring the root up to date once.
upgrades=$(tools/inroot.sh env PERFORON_RUN="buildroot-check-$$" bash -c '
    set -euo pipefail
    . tools/qtsource.sh
    apt-get() { echo "apt-get $*" >>/tmp/apt.log; }
    update_root >/dev/null
    update_root >/dev/null
    grep -c " upgrade " /tmp/apt.log')
[ "$upgrades" = 1 ] || fail "two set-ups in one run upgraded the root $upgrades times"
echo "two set-ups in one run: one upgrade"

echo "== Qt's source that cannot be fetched"
# apt stands in for the archive: its index names two versions of qt6-base,
# the newer fails to download as given ($1), the older downloads. Only a
# version gone from the mirror (404) gives way to the older; any other
# failure stops.
fetch_newest_failing() {
    env PERFORON_IN_ROOT=1 FAILURE="$1" bash -c '
        set -euo pipefail
        . tools/qtsource.sh
        cache=$(mktemp -d)
        apt-cache() { printf "Version: %s\n" 6.8.2+dfsg-9 6.8.2+dfsg-9+deb13u2; }
        apt-get() {
            if [ "${*: -1}" = qt6-base=6.8.2+dfsg-9+deb13u2 ]; then
                echo "$FAILURE" >&2
                return 100
            fi
        }
        fetch_source qt6-base'
}
if fetch_newest_failing "E: Could not connect to deb.debian.org:80, connection timed out" >"$work/fetch" 2>&1; then
    fail "a failed download of the newest qt6-base took an older one: $(tail -n 1 "$work/fetch")"
fi
grep -q 'fetching the source package qt6-base .* failed' "$work/fetch" || fail "$(tail -n 5 "$work/fetch")"
echo "a failed download stops: $(grep -m1 'fetching the source package' "$work/fetch")"
fetch_newest_failing "E: Failed to fetch http://deb.debian.org/debian/pool/main/q/qt6-base/x.dsc  404  Not Found" \
    >"$work/fetch" 2>&1 || fail "a newest qt6-base gone from the mirror stopped the build: $(tail -n 5 "$work/fetch")"
grep -q 'is gone from the mirror; taking the next older version' "$work/fetch" || fail "$(tail -n 5 "$work/fetch")"
echo "a version gone from the mirror gives way: $(tail -n 1 "$work/fetch")"

echo "== a keyring that does not vouch for Debian 13"
if PERFORON_KEYRING=/usr/share/keyrings/debian-archive-removed-keys.gpg PERFORON_ROOT=$work/unverified-root \
    tools/inroot.sh true >"$work/unverified" 2>&1; then
    fail "a root was made with Debian's removed keys"
fi
grep -Eq 'NO_PUBKEY|not signed|signatures couldn.t be verified' "$work/unverified" || fail "$(tail -n 5 "$work/unverified")"
[ -e "$work/unverified-root" ] && fail "an unverified root was left behind"
echo "refused: $(grep -Em1 'NO_PUBKEY|not signed|signatures' "$work/unverified")"

echo "== what a command leaves running"
marker() { pgrep -f "^sleep $1\$" >/dev/null; }
gone() { ! marker "$1"; }
tools/inroot.sh sh -c 'sleep 86401 & setsid sh -c "sleep 86402 & :"; exit 0'
marker 86401 || marker 86402 && fail "what the command left running runs on"
tools/inroot.sh sh -c 'sleep 86403 & wait' &
inroot=$!
await marker 86403 || fail "the command did not start"
{ kill -9 "$inroot" && wait "$inroot"; } 2>/dev/null || true
await gone 86403 || fail "with inroot.sh killed, what it ran runs on"
echo "nothing runs on: neither what a command left behind nor what a killed inroot.sh ran"

if [ "${PERFORON_CACHE:-$cache}" != "$cache" ]; then
    echo "== the Windows and browser builds' set-up, as on a new machine"
    tools/windows.sh configure
    tools/web.sh configure
fi
echo "== the SPDX documents' check"
# A document as the packages' own, then one that says SPDX 2.2 and one that
# describes another package: only the first passes.
tools/inroot.sh bash -c '
    set -euo pipefail
    . tools/qtsource.sh
    tools/setup.sh "${release_packages[@]}" >/dev/null
    folder=$(mktemp -d)
    mkdir "$folder/Lizenzen"
    document() {
        printf "%s" "{\"spdxVersion\": \"$1\", \"dataLicense\": \"CC0-1.0\", \"SPDXID\": \"SPDXRef-DOCUMENT\",
            \"name\": \"check\", \"documentNamespace\": \"urn:uuid:0c8d8b70-5b0e-4f4c-9d3e-6e8f3c7a1b2d\",
            \"creationInfo\": {\"created\": \"2026-01-01T00:00:00Z\", \"creators\": [\"Tool: buildroot.sh\"]},
            \"packages\": [{\"SPDXID\": \"SPDXRef-Package-$2\", \"name\": \"$2\", \"downloadLocation\": \"NOASSERTION\",
                          \"filesAnalyzed\": false}],
            \"relationships\": [{\"spdxElementId\": \"SPDXRef-DOCUMENT\", \"relationshipType\": \"DESCRIBES\",
                               \"relatedSpdxElement\": \"SPDXRef-Package-$2\"}]}" >"$folder/Lizenzen/perforon.spdx.json"
    }
    document SPDX-2.3 Perforon
    validate_spdx "$folder"
    for wrong in "SPDX-2.2 Perforon" "SPDX-2.3 Other"; do
        document $wrong
        if validate_spdx "$folder" 2>/dev/null; then
            echo "build root: the SPDX check passed a document of $wrong"
            exit 1
        fi
    done
    echo "refused: a document that says SPDX 2.2, and one that describes another package"'
echo "build root: all checks passed"
